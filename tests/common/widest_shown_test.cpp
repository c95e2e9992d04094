#include "common/widest_shown.h"
#include "common/window_look.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace karvento {
namespace {

// Values of every length a number picture may be given, both signs, and one too large for it.
std::vector<Decimal> numbersOfEveryLength() {
    std::vector<Decimal> values{Decimal(0)};
    Int128 nines = 0;
    for (int digits = 1; digits <= 20; ++digits) {
        nines = nines * 10 + 9;
        for (const Int128 mantissa : {nines, (nines + 1) / 9 * 4, (nines + 1) / 10 * 8})
            for (const int places : {0, 2})
                for (const int sign : {1, -1})
                    values.push_back(Decimal::fromScaled(sign * mantissa, places));
    }
    return values;
}

std::vector<std::string> shownBy(const Picture& picture) {
    std::vector<std::string> shown;
    switch (picture.kind()) {
    case Picture::Kind::Date:
        for (std::int32_t day = dayNumber(1899, 12, 1); day <= dayNumber(2100, 1, 31); day += 13)
            shown.push_back(picture.format(std::int64_t(day)));
        shown.push_back(picture.format(std::int64_t(0)));
        break;
    case Picture::Kind::Time:
        for (int minute = 0; minute < 24 * 60; ++minute)
            shown.push_back(picture.format(std::int64_t(timeOfDay(minute / 60, minute % 60))));
        break;
    default:
        for (const Decimal& value : numbersOfEveryLength())
            shown.push_back(picture.format(value));
        break;
    }
    return shown;
}

// No value a picture shows is wider than the widest text it answers for it, which fills the picture's
// width with no blank; a text picture, which shows any text, answers none.
TEST(WidestShown, NoValueShowsWiderThanThePicturesWidest) {
    const QFontMetricsF metrics(windowFont());
    for (const char* written : {"@d6", "@t1", "@t7", "@n10.2", "@n-11.2", "@n-14.2", "@n010", "@n_10",
                                "@n04.0", "@n011.0", "@pPage <<<#p"}) {
        const Picture picture = *Picture::parse(written);
        const QString widest = widestShown(picture, metrics);
        EXPECT_EQ(widest.size(), picture.width()) << written << ": \"" << widest.toStdString() << '"';
        EXPECT_FALSE(widest.contains(u' ') && !picture.isPattern()) << written;
        for (const std::string& shown : shownBy(picture))
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(shown)),
                      metrics.horizontalAdvance(widest))
                << written << ": \"" << shown << "\" wider than \"" << widest.toStdString() << '"';
    }
    EXPECT_EQ(widestShown(*Picture::parse("@s40"), metrics), QString());
}

} // namespace
} // namespace karvento
