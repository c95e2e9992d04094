#include "common/picture_validator.h"

#include <QLineEdit>
#include <gtest/gtest.h>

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
