#include "common/picture_validator.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace karvento {
namespace {

TEST(PictureValidator, AcceptsWhatThePictureReads) {
    struct Case {
        const char* picture;
        const char* input;
        QValidator::State state;
    };
    const Case cases[] = {
        {"@n-10.2", "1,234.50", QValidator::Acceptable}, {"@n-10.2", "12abc", QValidator::Intermediate},
        {"@d6", "5/3/2007", QValidator::Acceptable},     {"@d6", "5/march", QValidator::Intermediate},
        {"@t1", "9:05", QValidator::Acceptable},         {"@s5", "abcde", QValidator::Acceptable},
        {"@s5", "abcdef", QValidator::Invalid},
    };
    for (const Case& c : cases) {
        PictureValidator validator(*Picture::parse(c.picture), nullptr);
        QString input = QString::fromLatin1(c.input);
        int position = 0;
        EXPECT_EQ(validator.validate(input, position), c.state) << c.picture << " " << c.input;
    }
}

TEST(PictureValidator, RefusesANumberWhatItIsStoredInCannotHold) {
    // The picture shows eleven integer digits; the variable holds three.
    PictureValidator validator(*Picture::parse("@n-15.2"), nullptr,
                               [](const Decimal& number) { return number.fits(5, 2); });
    for (const auto& [input, state] :
         std::vector<std::pair<QString, QValidator::State>>{{"999.99", QValidator::Acceptable},
                                                            {"-999.99", QValidator::Acceptable},
                                                            {"1000", QValidator::Intermediate},
                                                            {"999.995", QValidator::Intermediate},
                                                            {"1,234,567,890", QValidator::Intermediate}}) {
        QString typed = input;
        int position = 0;
        EXPECT_EQ(validator.validate(typed, position), state) << input.toStdString();
    }
}

TEST(PictureValidator, MakesAnEntryRefuseTextThatDoesNotFit) {
    QLineEdit entry;
    entry.setValidator(new PictureValidator(*Picture::parse("@n5"), &entry));
    entry.setText("x1");
    EXPECT_FALSE(entry.hasAcceptableInput());
    entry.setText("12");
    EXPECT_TRUE(entry.hasAcceptableInput());
}

} // namespace
} // namespace karvento
