/*
 * Tests the Products catalogue's price entry. The list is opened through the select call, the form
 * is driven by typing and clicking, and storedPrice reads the record back by its code key to check
 * what was written. The change form must also show the stored price with thousands separators.
 */
#include "trip_catalogue_fixture.h"

namespace karvento {
namespace {

class Products : public TripCatalogueTest {
protected:
    const TripCatalogue& products = catalogueNamed("Products");
    const QString title = "Items";
    // Sets the code, fetches by the code key into the test session's product buffer and returns
    // its first price. A fetch that isn't Benign fails the test with the code named.
    Decimal storedPrice(const char* code) {
        data->PROD.CLAVE = code;
        EXPECT_EQ(data->Access.PRODUCTO.Fetch(data->PROD.KEYCLAVE), Level::Benign) << code;
        return data->PROD.PRECIO_1.decimal();
    }
};

TEST_F(Products, APriceBeyondNineIntegerDigitsIsRefusedInTheEntry) {
    Answer answer;
    callToSelect(products, "", answer);
    click(title, "&Insert");
    const QString form = "New record";
    type(form, "Code:", "P1");
    type(form, "Description:", "Diesel filter");
    type(form, "Description 2:", "For the tractors");
    // Ten integer digits are refused. The focus stays in the entry, and the entry shows the
    // field's value again, 0.00 on a new record.
    type(form, "&Price:", "1234567890");
    QWidget* price = entry(form, "&Price:");
    EXPECT_EQ(QApplication::focusWidget(), price) << "the focus stays in the refused entry";
    EXPECT_EQ(shown(form, "&Price:"), "0.00") << "the field's value shows again";
    // Rounded to two decimals this is 1,000,000,000.00, which has ten integer digits.
    type(form, "&Price:", "999,999,999.995");
    EXPECT_EQ(QApplication::focusWidget(), price) << "rounding would need a tenth digit";
    type(form, "&Price:", "999999999.99");
    EXPECT_NE(QApplication::focusWidget(), price) << "nine digits are taken";
    click(form, "&OK");
    EXPECT_EQ(window(form), nullptr);
    EXPECT_EQ(storedPrice("P1"), *Decimal::parse("999999999.99"));

    click(title, "&Change");
    EXPECT_EQ(shown("Change record", "&Price:"), "999,999,999.99");
    // A negative price with one decimal is stored as -1234.50, and the second description typed at
    // insert survives the change.
    type("Change record", "&Price:", "-1234.5");
    click("Change record", "&OK");
    EXPECT_EQ(storedPrice("P1"), *Decimal::parse("-1234.50"));
    EXPECT_EQ(data->PROD.DESCRIPCION_2.text(), "For the tractors");
    click(title, "&Change");
    EXPECT_EQ(shown("Change record", "&Price:"), "-1,234.50");
    click("Change record", "&Cancel");
    click(title, "&Close");
}

TEST_F(Products, ViewShowsTheFourEntriesReadOnly) {
    add(products, "P1", "Diesel filter");
    Answer answer;
    callToSelect(products, "P1", answer);
    click(title, "&View");
    const QString form = "View record";
    ASSERT_NE(window(form), nullptr);
    for (const char* prompt : {"Code:", "Description:", "Description 2:", "&Price:"}) {
        auto* e = qobject_cast<QLineEdit*>(entry(form, prompt));
        ASSERT_NE(e, nullptr) << prompt;
        EXPECT_TRUE(e->isReadOnly()) << prompt;
    }
    EXPECT_EQ(window(form)->findChild<QTabWidget*>()->tabText(0), "&1) General");
    click(form, "&OK");
    EXPECT_EQ(window(form), nullptr);
    click(title, "&Close");
    EXPECT_EQ(answer.response, RequestCancelled);
}

} // namespace
} // namespace karvento
