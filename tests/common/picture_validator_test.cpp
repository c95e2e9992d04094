/*
 * Checks PictureValidator three ways. With a picture alone, text the picture reads is Acceptable,
 * text it cannot read yet is Intermediate, and text too long for a string picture is Invalid. With
 * a fit callback it also refuses numbers the field cannot hold, and why() words the refusal. Set
 * on a QLineEdit, it decides hasAcceptableInput.
 */
#include "common/picture_validator.h"
#include "dictionary/tables.h"
#include "runtime/field_picture.h"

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
        // Dereferences the parse result, so every picture in the cases must parse; with no parent,
        // the validator lives only for this iteration.
        PictureValidator validator(*Picture::parse(c.picture), nullptr);
        QString input = QString::fromLatin1(c.input);
        int position = 0;
        EXPECT_EQ(validator.validate(input, position), c.state) << c.picture << " " << c.input;
    }
}

// A price entry: its picture shows eleven integer digits, the DECIMAL(11,2) field holds nine.
TEST(PictureValidator, RefusesANumberItsFieldCannotHold) {
    PRODUCTO product;
    const std::optional<Picture> price = Picture::parse("@n-15.2");
    PictureValidator validator(
        *price, nullptr, [&](std::string_view typed) { return fitsTyped(product.PRECIO_1, price, typed); });
    for (const auto& [input, state] :
         std::vector<std::pair<QString, QValidator::State>>{{"999,999,999.99", QValidator::Acceptable},
                                                            {"-999999999.99", QValidator::Acceptable},
                                                            {"1000000000", QValidator::Intermediate},
                                                            {"999999999.995", QValidator::Intermediate},
                                                            {"1,234,567,890", QValidator::Intermediate}}) {
        QString typed = input;
        int position = 0;
        EXPECT_EQ(validator.validate(typed, position), state) << input.toStdString();
    }
    EXPECT_EQ(validator.why("1000000000"), "\"1000000000\" is too large for this field.");
}

TEST(PictureValidator, MakesAnEntryRefuseTextThatDoesNotFit) {
    QLineEdit entry;
    // With the entry as its parent, the validator is deleted along with the entry.
    entry.setValidator(new PictureValidator(*Picture::parse("@n5"), &entry));
    entry.setText("x1");
    // setText does not run the validator; hasAcceptableInput asks it about the text afterwards.
    EXPECT_FALSE(entry.hasAcceptableInput());
    entry.setText("12");
    EXPECT_TRUE(entry.hasAcceptableInput());
}

} // namespace
} // namespace karvento
