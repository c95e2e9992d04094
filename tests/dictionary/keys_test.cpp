/*
 * Checks how table keys compare, order and repeat: codes match regardless of case and trailing
 * blanks, optional keys leave blank records out, some keys accept repeated codes, and two
 * declarations can share one file. The helpers write a vehicle through the table manager and read
 * its codes back in a key's order.
 */
#include "storage_fixture.h"

#include <unistd.h>

using namespace karvento;
using karvento::testing::StorageTest;

namespace {

// Clears the buffer so no earlier record's fields carry over, and answers Insert's code, which is
// nonzero when refused.
int addVehicle(Session& t, const char* code, const char* description = "", const char* agency = "") {
    t.UNI.clear();
    t.UNI.CLAVE = code;
    t.UNI.DESCRIPCION = description;
    t.UNI.AGENCIA = agency;
    return t.Access.UNIDADES.Insert();
}

// Set with a cleared buffer starts at the beginning of the key, so every code in that key's order
// is collected.
std::vector<std::string> readAll(Session& t, const Key& key) {
    std::vector<std::string> out;
    t.UNI.clear();
    t.Access.UNIDADES.Set(key);
    while (t.Access.UNIDADES.Next() == 0)
        out.push_back(t.UNI.CLAVE.text());
    return out;
}

} // namespace

class Keys : public StorageTest {};

TEST_F(Keys, CaseAndTrailingBlanksMakeTheSameCodeAndMessage15NamesTheKey) {
    Session t(dir.string());
    t.Relate.UNIDADES.Open();
    ASSERT_EQ(addVehicle(t, "abc"), 0);
    // Each variant differs from "abc" only in case or trailing blanks, so each is refused with a
    // single box. The box names the key by its label as declared, which the PRODUCTO check shows
    // can be in different case.
    for (const char* same : {"ABC", "abc   ", "Abc"}) {
        boxes.shown.clear();
        EXPECT_NE(addVehicle(t, same), 0) << same;
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "Error Clave Duplicada");
        EXPECT_EQ(boxes.shown[0].text,
                  "Agregar este registro crea una clave duplicada para la clave: UNI:KeyClave");
    }
    t.UNI.clear();
    t.UNI.CLAVE = "ABC ";
    // A lookup with "ABC " finds the record, which keeps "abc" as it was typed.
    EXPECT_EQ(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), 0);
    EXPECT_EQ(t.UNI.CLAVE.text(), "abc");
    t.Relate.PRODUCTO.Open();
    t.PROD.CLAVE = "P1";
    ASSERT_EQ(t.Access.PRODUCTO.Insert(), 0);
    boxes.shown.clear();
    t.PROD.CLAVE = "p1";
    t.Access.PRODUCTO.Insert();
    EXPECT_EQ(boxes.shown.at(0).text,
              "Agregar este registro crea una clave duplicada para la clave: prod:KEYCLAVE");
}

TEST_F(Keys, OptionalKeysLeaveBlankRecordsOutAndUniqueKeysAcceptManyBlanks) {
    Session t(dir.string());
    t.Relate.UNIDADES.Open();
    ASSERT_EQ(addVehicle(t, "", "blank one"), 0);
    ASSERT_EQ(addVehicle(t, "", "blank two"), 0);
    ASSERT_EQ(addVehicle(t, "B", "", "AG1"), 0);
    ASSERT_EQ(addVehicle(t, "a", "zeta"), 0);
    // The blank codes are left out of the code key, and "a" sorts before "B" regardless of case;
    // only "B" has an agency.
    EXPECT_EQ(readAll(t, t.UNI.KEYCLAVE), (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(readAll(t, t.UNI.KEYAGENCIA), (std::vector<std::string>{"B"}));
    EXPECT_EQ(readAll(t, t.UNI.KEYDESCRIPCION).size(), 4u); // not optional: blank description included
    t.UNI.clear();
    EXPECT_NE(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), 0); // a blank code is in no lookup
}

TEST_F(Keys, InsurerCodesMayRepeatAndALookupFindsTheFirst) {
    Session t(dir.string());
    t.Relate.ASEGURADORAS.Open();
    for (const char* name : {"first", "second"}) {
        t.ASE.clear();
        t.ASE.CLAVE = "AXA";
        t.ASE.NOMBRE = name;
        ASSERT_EQ(t.Access.ASEGURADORAS.Insert(), 0);
    }
    t.ASE.clear();
    t.ASE.CLAVE = "axa";
    // Two records share a code; a lowercase lookup finds the one inserted first.
    ASSERT_EQ(t.Access.ASEGURADORAS.Fetch(t.ASE.KEYCLAVE), 0);
    EXPECT_EQ(t.ASE.NOMBRE.text(), "first");
}

TEST_F(Keys, ReadingFromAStartValueForwardAndBackward) {
    Session t(dir.string());
    t.Relate.UNIDADES.Open();
    // Codes go in out of order and in mixed case to show the key's own order.
    for (const char* c : {"D", "b", "A", "c"})
        addVehicle(t, c);
    t.UNI.clear();
    t.UNI.CLAVE = "B";
    t.Access.UNIDADES.Set(t.UNI.KEYCLAVE);
    std::vector<std::string> seen;
    while (t.Access.UNIDADES.Next() == 0)
        seen.push_back(t.UNI.CLAVE.text());
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "D"}));
    // After the forward read runs off the end, Previous answers "c", not "D".
    ASSERT_EQ(t.Access.UNIDADES.Previous(), 0);
    EXPECT_EQ(t.UNI.CLAVE.text(), "c");
}

TEST_F(Keys, CitiesThroughEitherDeclarationShareRecords) {
    Session t(dir.string());
    t.Relate.CIUDADES.Open();
    t.Relate.CIUDADES2.Open();
    // CIUDADES and CIUDADES2 share records: each finds the other's name regardless of case, and
    // both use the one file ciudades.dtk.
    t.CIU.NOMBRE = "Monterrey";
    ASSERT_EQ(t.Access.CIUDADES.Insert(), 0);
    t.CIU2.NOMBRE = "Saltillo";
    ASSERT_EQ(t.Access.CIUDADES2.Insert(), 0);
    t.CIU2.NOMBRE = "MONTERREY";
    EXPECT_EQ(t.Access.CIUDADES2.Fetch(t.CIU2.KEYNOMBRE), 0);
    t.CIU.NOMBRE = "saltillo";
    EXPECT_EQ(t.Access.CIUDADES.Fetch(t.CIU.KEYNOMBRE), 0);
    EXPECT_EQ(t.CIU.NOMBRE.text(), "Saltillo");
    EXPECT_TRUE(std::filesystem::exists(dir / "ciudades.dtk"));
}
