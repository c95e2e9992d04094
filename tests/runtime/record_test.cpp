/*
 * Checks the field and record types generated in the dictionary tables: how assignments cut and
 * round values, how values convert between field types, how text compares, and what clear,
 * copyFrom, equality and find cover. Each test builds its records on the stack and inspects them
 * in memory only.
 */
#include "dictionary/tables.h"

#include <gtest/gtest.h>

using namespace karvento;

TEST(Field, StringKeepsAtMostItsSizeInCharacters) {
    UNIDADES u;
    u.MODELO = "2019X";
    // The assigned text is cut to four characters.
    EXPECT_EQ(u.MODELO.text(), "2019");
    u.POLIZA = "ÁÉÍÓÚñáéíóúÑÁÉÍÓÚñáéíóú";
    // The length is counted in characters, so twenty accented characters are kept, not twenty
    // bytes.
    EXPECT_EQ(u.POLIZA.text(), "ÁÉÍÓÚñáéíóúÑÁÉÍÓÚñáé");
    u.CLAVE = "ab  ";
    // Trailing blanks are not kept, and an all-blank text counts as blank.
    EXPECT_EQ(u.CLAVE.text(), "ab");
    u.CLAVE = "   ";
    EXPECT_TRUE(u.CLAVE.isBlank());
}

TEST(Field, DecimalRoundsHalfAwayAndRefusesOverflow) {
    CARGAS c;
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"1.005", "1.01"}, {"-1.005", "-1.01"}, {"1.004", "1"}, {"12.5", "12.5"}, {"", "0"}};
    for (const Case& k : cases) {
        // Each row rounds half away from zero to two places, and empty input gives zero.
        EXPECT_TRUE(c.LITROS.assign(std::string_view(k.in))) << k.in;
        EXPECT_EQ(c.LITROS.text(), k.out) << k.in;
    }
    c.LITROS = "5";
    EXPECT_FALSE(c.LITROS.assign(std::string_view("12345678.5"))); // DECIMAL(9,2) holds 7 integer digits
    // A refused assignment leaves the previous value in place.
    EXPECT_EQ(c.LITROS.text(), "5");
    EXPECT_TRUE(c.LITROS.assign(std::string_view("9999999.99")));
    c.KILOMETRAJE_ACTUAL = "2.5";
    // Reading a decimal as an integer rounds half away from zero, so 2.5 gives 3.
    EXPECT_EQ(c.KILOMETRAJE_ACTUAL.toInt(), 3);
}

TEST(Field, ConvertsBetweenTypes) {
    PEDIDOS p;
    DATOSPEDIDO d;
    p.FOLIO = 42;
    d.FOLIO = p.FOLIO;
    EXPECT_EQ(d.FOLIO.toInt(), 42);
    // Values of fields from different tables compare equal when their contents do.
    EXPECT_TRUE(d.FOLIO == p.FOLIO);
    GASTOSVIAJE g;
    g.SUBTOTAL = "10.25";
    g.TOTAL = g.SUBTOTAL;
    EXPECT_EQ(g.TOTAL.text(), "10.25");
    p.ENTREGADO = 1;
    // 256 is refused and the field keeps its value.
    EXPECT_FALSE(p.ENTREGADO.assign(std::int64_t{256}));
    EXPECT_EQ(p.ENTREGADO.toInt(), 1);
}

TEST(Field, TextComparesWithTheKeyCollation) {
    UNIDADES a, b;
    a.CLAVE = "abc";
    b.CLAVE = "ABC  ";
    // == follows the key collation, ignoring case and trailing blanks, while sameValue compares
    // the stored texts exactly.
    EXPECT_TRUE(a.CLAVE == b.CLAVE);
    EXPECT_FALSE(a.CLAVE.sameValue(b.CLAVE));
    b.CLAVE = "abd";
    EXPECT_LT(a.CLAVE.compare(b.CLAVE), 0);
}

TEST(Record, ClearCopyAndEqualityIncludeTheMemo) {
    UNIDADES a, b;
    a.CLAVE = "U1";
    a.PRIMA[9] = "100.5";
    a.NOTAS = "note";
    a.FECHA_DE_COMPRA = 80000;
    // copyFrom carries the memo as well, so the records compare equal until the memo differs.
    b.copyFrom(a);
    EXPECT_TRUE(a == b);
    b.NOTAS = "other";
    EXPECT_FALSE(a == b);
    a.clear();
    EXPECT_TRUE(a.CLAVE.isBlank());
    EXPECT_TRUE(a.PRIMA[9].isBlank());
    EXPECT_EQ(a.NOTAS.text(), "");
    // find takes a prefixed name; for an array a 1-based index, so 10 finds element [9].
    EXPECT_EQ(a.find("UNI:PRIMA", 10), &a.PRIMA[9]);
    EXPECT_EQ(a.find("UNI:Notas"), &a.NOTAS);
    // Clearing SEGURO blanks PRIMA[9] and leaves CLAVE as it was.
    b.SEGURO.clear();
    EXPECT_TRUE(b.PRIMA[9].isBlank());
    EXPECT_EQ(b.CLAVE.text(), "U1");
}

TEST(Record, CitiesShareOneLayout) {
    CIUDADES c;
    CIUDADES2 c2;
    c.NOMBRE = "Monterrey";
    // Two record types with the same layout copy field by field.
    c2.copyFrom(c);
    EXPECT_EQ(c2.NOMBRE.text(), "Monterrey");
}
