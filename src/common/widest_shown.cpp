/*
 * Finds the widest text a picture can show in a given font. `fullestTexts` lists candidates: a
 * date and times with two-digit parts, or, for numbers, signed runs of nines with more digits each
 * time until the picture overflows to '#', plus infinity. `widestShown` replaces every digit with
 * the font's widest digit, measures each candidate, and keeps the widest.
 */
#include "common/widest_shown.h"

#include "runtime/clock_time.h"
#include "runtime/date.h"

#include <limits>
#include <string>
#include <vector>

namespace karvento {

namespace {

// What the picture shows at its fullest: two-digit days, months and hours, every digit place of a number
// taken, then the number too large for it.
std::vector<std::string> fullestTexts(const Picture& picture) {
    std::vector<std::string> texts;
    switch (picture.kind()) {
    case Picture::Kind::Text:
        break;
    case Picture::Kind::Date:
        texts.push_back(picture.format(std::int64_t(dayNumber(2088, 12, 28))));
        break;
    case Picture::Kind::Time:
        for (const int hour : {10, 22})
            texts.push_back(picture.format(std::int64_t(timeOfDay(hour, 58))));
        break;
    case Picture::Kind::Number:
    case Picture::Kind::Pattern: {
        Int128 nines = 0;
        // With 2 places, 9 and 99 are skipped; 999 becomes 9.99, then 99.99, and so on, each one
        // formatted both negative and positive.
        for (int digits = 1; digits <= Decimal::maxDigits; ++digits) {
            nines = nines * 10 + 9;
            if (digits <= picture.places()) continue;
            const Decimal value = Decimal::fromScaled(nines, picture.places());
            texts.push_back(picture.format(-value));
            texts.push_back(picture.format(value));
            // Only the positive text is checked for the overflow '#'.
            if (texts.back().find('#') != std::string::npos) break;
        }
        texts.push_back(picture.format(Decimal::fromDouble(std::numeric_limits<double>::infinity(), 0)));
        break;
    }
    }
    return texts;
}

} // namespace

QString widestShown(const Picture& picture, const QFontMetricsF& metrics) {
    QChar widestDigit = u'0';
    // Among digits of equal width, the lowest digit is kept.
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = digit;
    QString widest;
    qreal widestAdvance = 0;
    for (const std::string& fullest : fullestTexts(picture)) {
        QString text = QString::fromStdString(fullest);
        for (QChar& c : text)
            if (c.isDigit()) c = widestDigit;
        const qreal advance = metrics.horizontalAdvance(text);
        // The comparison is strict, so the first of equally wide texts is kept; with no
        // candidates, the answer is empty.
        if (advance > widestAdvance) {
            widest = text;
            widestAdvance = advance;
        }
    }
    return widest;
}

} // namespace karvento
