/*
 * Checks the static table and relation definitions: how many tables, files, keys and relations
 * there are, and which tables share a file. It also checks how accented and array field names map
 * to columns, and which relations cascade.
 */
#include "dictionary/relations.h"
#include "dictionary/tables.h"

#include <gtest/gtest.h>
#include <set>

using namespace karvento;

// Thirty-five tables occupy thirty-four files because CIUDADES2 shares the file and SQL table of
// CIUDADES.
TEST(Tables, ThirtyFiveTablesInThirtyFourFiles) {
    ASSERT_EQ(allTables().size(), 35u);
    std::set<std::string> files;
    for (const TableDef* t : allTables())
        files.insert(t->fileName);
    EXPECT_EQ(files.size(), 34u);
    EXPECT_EQ(tableDef<CIUDADES2>().sharesFileOf, &tableDef<CIUDADES>());
    EXPECT_EQ(tableDef<CIUDADES2>().sqlTable, "CIUDADES");
    EXPECT_EQ(tableDef<ASEGURADORAS>().fileName, "ASEGURAD.DTK");
    EXPECT_TRUE(tableDef<LINEAS>().encrypted);
}

TEST(Tables, FieldsKeepTheirRegisteredNamesAndAsciiColumns) {
    const TableDef& uni = tableDef<UNIDADES>();
    const FieldDef* poliza = uni.findField("UNI:PÓLIZA");
    ASSERT_NE(poliza, nullptr);
    EXPECT_EQ(poliza->name, "PÓLIZA");
    EXPECT_EQ(poliza->column, "POLIZA");
    // The index selects one element of an array field; its column takes the suffix _3.
    const FieldDef* prima3 = uni.findField("UNI:PRIMA", 3);
    ASSERT_NE(prima3, nullptr);
    EXPECT_EQ(prima3->column, "PRIMA_3");
    EXPECT_EQ(prima3->places, 2);
    // The label lookup ignores case and accepts accents, while the column is upper case ASCII with
    // the element suffix.
    EXPECT_EQ(uni.findField("uni:límite_máximo", 10)->column, "LIMITE_MAXIMO_10");
    ASSERT_TRUE(uni.hasMemo);
    EXPECT_EQ(uni.memo.label, "UNI:Notas");
    EXPECT_EQ(uni.memo.column, "NOTAS");
    EXPECT_EQ(uni.groups.size(), 5u);
    // A group spans the field indices from first to last.
    EXPECT_EQ(uni.fields[uni.groups[0].first].name, "ASEGURADORA");
    EXPECT_EQ(uni.fields[uni.groups[0].last].column, "PRIMA_10");
}

TEST(Tables, KeysInDeclarationOrderWithDisplayNames) {
    const TableDef& car = tableDef<CARGAS>();
    ASSERT_EQ(car.keys.size(), 6u);
    EXPECT_EQ(car.keys[2].label, "CAR:KEYFOLIO");
    EXPECT_TRUE(car.keys[2].autoNumber && car.keys[2].unique && car.keys[2].optional);
    EXPECT_EQ(tableDef<PRODUCTO>().keys[0].displayName, "prod:KEYCLAVE");
    EXPECT_FALSE(tableDef<ASEGURADORAS>().keys[0].unique);
    int autoNumbered = 0;
    for (const TableDef* t : allTables())
        for (const KeyDef& k : t->keys)
            autoNumbered += k.autoNumber;
    EXPECT_EQ(autoNumbered, 7);
}

TEST(Relations, AllThirtySevenResolveWithSixCascadesOnDeleteAndOneOnUpdate) {
    ASSERT_EQ(relations().size(), 37u);
    int deletes = 0, updates = 0;
    for (const RelationDef& r : relations()) {
        // Each relation's child key must be built on the relation's child field.
        EXPECT_EQ(r.child->keys[r.childKey].field, r.childField) << r.parent->label << "->" << r.child->label;
        deletes += r.onDelete == RefAction::Cascade;
        updates += r.onUpdate == RefAction::Cascade;
    }
    EXPECT_EQ(deletes, 6);
    EXPECT_EQ(updates, 1);
    auto rep = cascadesOnUpdate(tableDef<REPARACIONES>());
    ASSERT_EQ(rep.size(), 1u);
    EXPECT_EQ(rep[0]->child, &tableDef<PIEZAS>());
    EXPECT_TRUE(relationsOf(tableDef<LINEAS>()).empty());
    // UNIDADES takes part in thirteen relations.
    EXPECT_EQ(relationsOf(tableDef<UNIDADES>()).size(), 9u + 4u);
}
