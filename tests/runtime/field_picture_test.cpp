/*
 * Checks how a record field shows through an optional picture, either for Display or for Entry,
 * and how showValue formats values that belong to no field. storeTyped reads typed text through a
 * picture into a field and stores it only when the text reads and fits. The last test checks that
 * the Entry text of a field stores back without changing the field.
 */
#include "runtime/field_picture.h"

#include <gtest/gtest.h>

using namespace karvento;

namespace {

// One field of each kind a picture can show: strings, a two-place decimal, a long, a date and a
// time.
struct SHOWN : Record {
    static inline const TableInfo info{"SHOWN", "SHW", "SHOWN.DTK"};
    SHOWN()
        : Record(info) {}
    Field NAME{this, "NAME", STRING(20)};
    Field CODE{this, "CODE", STRING(10)};
    Field AMOUNT{this, "AMOUNT", DECIMAL(9, 2)};
    Field COUNT{this, "COUNT", LONG};
    Field DAY{this, "DAY", DATE};
    Field HOUR{this, "HOUR", TIME};
};

// An empty picture text means no picture, so the value is shown in its own plain form.
std::optional<Picture> pictureOf(const char* written) {
    return *written ? Picture::parse(written) : std::nullopt;
}

// Reads a day/month/year text through @d6 and dereferences the result, so it must only be given a
// valid date.
std::int64_t dayOf(const char* typed) {
    return *Picture::parse("@d6")->parseDate(typed);
}

} // namespace

TEST(FieldPicture, ShowsAFieldThroughItsPicture) {
    SHOWN r;
    r.NAME = "Zacatecas Sur";
    r.CODE = "1234.5";
    r.AMOUNT = "1234.5";
    r.COUNT = 42;
    r.DAY = dayOf("5/3/2007");
    r.HOUR = static_cast<std::int64_t>(*Picture::parse("@t1")->parseTime("9:05"));
    struct Case {
        Field& field;
        const char* picture;
        ShownIn where;
        std::string shown;
    } cases[] = {
        {r.NAME, "", ShownIn::Display, "Zacatecas Sur"},
        {r.NAME, "@s5", ShownIn::Display, "Zacat"},
        {r.NAME, "@s5", ShownIn::Entry, "Zacatecas Sur"}, // an entry writes back what it shows
        {r.CODE, "@n10.2", ShownIn::Display, "  1,234.50"},
        {r.CODE, "@n10.2", ShownIn::Entry, "  1,234.50"},
        {r.AMOUNT, "", ShownIn::Display, "1234.5"},
        {r.AMOUNT, "@n10.2", ShownIn::Display, "  1,234.50"},
        {r.AMOUNT, "@n10.2", ShownIn::Entry, "  1,234.50"},
        {r.AMOUNT, "@s4", ShownIn::Display, "1234"},
        {r.AMOUNT, "@s4", ShownIn::Entry, "1234.5"},
        {r.COUNT, "@n010.0", ShownIn::Display, "0000000042"},
        {r.COUNT, "@p<<<#p", ShownIn::Display, "  42"},
        {r.DAY, "@d6", ShownIn::Display, " 5/03/2007"},
        {r.DAY, "@d6", ShownIn::Entry, " 5/03/2007"},
        {r.HOUR, "@t1", ShownIn::Display, " 9:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showField(c.field, pictureOf(c.picture), c.where), c.shown)
            << c.field.index() << " " << c.picture;
}

TEST(FieldPicture, ShowsValuesAsReportsAndBoundEntriesHoldThem) {
    struct Case {
        PictureValue value;
        const char* picture;
        std::string shown;
    } cases[] = {
        {std::string("Norte   "), "", "Norte"},
        {std::string("Norte"), "@s3", "Nor"},
        {std::string("1234.5"), "@n10.2", "  1,234.50"},
        {Decimal(7), "", "7"},
        {*Picture::parse("@n-9.2")->parseNumber("-7.25"), "@n-9.2", "    -7.25"},
        {std::int64_t{42}, "", "42"},
        {dayOf("24/12/2024"), "@d6", "24/12/2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showValue(c.value, pictureOf(c.picture)), c.shown) << c.picture << " " << c.shown;
}

TEST(FieldPicture, StoresWhatThePictureReadsAndKeepsTheFieldOtherwise) {
    SHOWN r;
    struct Case {
        Field& field;
        const char* picture;
        const char* typed;
        bool stored;
        std::string after; // the field's text afterwards
    } cases[] = {
        {r.NAME, "", "Norte", true, "Norte"},
        {r.NAME, "@s5", "Poniente", true, "Poniente"},
        {r.CODE, "@n10.2", "1,234.5", true, "1234.50"}, // the number as read, at the picture's places
        {r.CODE, "@n10.2", "abc", false, "1234.50"},
        {r.AMOUNT, "@n10.2", " 1,234.50", true, "1234.5"},
        {r.AMOUNT, "@n10.2", "abc", false, "1234.5"},
        {r.AMOUNT, "@n-14.2", "12345678", false, "1234.5"}, // DECIMAL(9,2) holds 7 integer digits
        {r.AMOUNT, "@n10.2", "", true, "0"},
        {r.COUNT, "@n_10", "42", true, "42"},
        {r.DAY, "@d6", "24/12/2024", true, std::to_string(dayOf("24/12/2024"))},
        {r.DAY, "@d6", "99/99/", false, std::to_string(dayOf("24/12/2024"))},
        {r.HOUR, "@t1", "17:30", true, std::to_string(*Picture::parse("@t1")->parseTime("17:30"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storeTyped(c.field, pictureOf(c.picture), c.typed), c.stored)
            << c.picture << " " << c.typed;
        EXPECT_EQ(c.field.text(), c.after) << c.picture << " " << c.typed;
    }
}

TEST(FieldPicture, WhatAFieldShowsReadsBackUnchanged) {
    SHOWN r;
    r.AMOUNT = "-1234.56";
    r.DAY = dayOf("29/2/2024");
    r.HOUR = static_cast<std::int64_t>(*Picture::parse("@t1")->parseTime("23:59"));
    // Each pair is a field and a picture whose Entry text must store back unchanged: a negative
    // amount, a leap day and a time.
    const std::pair<Field*, const char*> shown[] = {
        {&r.AMOUNT, "@n-14.2"}, {&r.DAY, "@d6"}, {&r.HOUR, "@t1"}};
    for (const auto& [field, written] : shown) {
        const auto picture = Picture::parse(written);
        const std::string before = field->text();
        ASSERT_TRUE(storeTyped(*field, picture, showField(*field, picture, ShownIn::Entry))) << written;
        EXPECT_EQ(field->text(), before) << written;
    }
}
