/*
 * Checks compileFilter, which turns a filter expression of table:field labels and glo: names into
 * a SQL WHERE fragment with ? placeholders and an ordered parameter list. testColumns resolves
 * each label to a column and collation in place of a dictionary. filterValues then collects one
 * value per parameter, and the last test binds those values into SQLite to show which rows the
 * fragment selects.
 */
#include "reports/engine/filter_compiler.h"

#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace karvento::reports {
namespace {

// Columns as a dictionary would name them: texts compare in the key collation, dates and numbers plainly.
std::optional<FilterColumn> testColumns(std::string_view label) {
    // The std::less<> comparator lets find take the string_view label without building a
    // std::string. Keys are upper case while most filters below write labels in lower case. Text
    // columns carry NOCASE and dates and numbers carry no collation, which is why COLLATE appears
    // only on text comparisons in the expected SQL.
    static const std::map<std::string, FilterColumn, std::less<>> columns = {
        {"CAR:FECHA", {"FECHA", ""}},         {"CAR:ESTACION", {"ESTACION", "NOCASE"}},
        {"CAR:UNIDAD", {"UNIDAD", "NOCASE"}}, {"CAR:RENDIMIENTO", {"RENDIMIENTO", ""}},
        {"REP:FECHA", {"FECHA", ""}},         {"REP:TALLER", {"TALLER", "NOCASE"}},
        {"REP:UNIDAD", {"UNIDAD", "NOCASE"}}, {"PIE:FECHA", {"FECHA", ""}},
        {"PIE:UNIDAD", {"UNIDAD", "NOCASE"}}, {"PED:FECHA", {"FECHA", ""}},
        {"PED:UNIDAD", {"UNIDAD", "NOCASE"}}, {"VIA:INICIO", {"INICIO", ""}},
        {"VIA:UNIDAD", {"UNIDAD", "NOCASE"}}, {"VIA:CHOFER", {"CHOFER", "NOCASE"}},
        {"INF:FECHA", {"FECHA", ""}},         {"SER:UNIDAD", {"UNIDAD", "NOCASE"}},
    };
    const auto found = columns.find(label);
    // An unknown label yields nullopt, and the compiler refuses it, as "car:nada = 1" shows below.
    if (found == columns.end()) return std::nullopt;
    return found->second;
}

// Lists each parameter's program-wide name in bind order; a literal such as the 0 in
// "car:rendimiento <> 0" gives an empty name.
std::vector<std::string> globalsOf(const CompiledFilter& filter) {
    std::vector<std::string> names;
    for (const FilterParameter& parameter : filter.parameters)
        names.push_back(parameter.global);
    return names;
}

// Names are expected in lower case even where a filter writes them as "glo:Clave2".
const std::vector<std::string> kDateRange = {"glo:fecha1", "glo:fecha2"};
const std::vector<std::string> kDateThenCode = {"glo:fecha1", "glo:fecha2", "glo:clave1", "glo:clave2"};
const std::vector<std::string> kCodeThenDate = {"glo:clave1", "glo:clave2", "glo:fecha1", "glo:fecha2"};

// Every filter the reports, queries and charts use, with the program-wide names each binds, in order.
TEST(FilterCompiler, CompilesEveryFilterOfThePrograms) {
    // Spacing varies ("car:fecha >=glo:fecha1", "ped:unidad<="), as do case and outer parentheses,
    // and all of it must compile to the same parameter order.
    const std::pair<const char*, std::vector<std::string>> filters[] = {
        {"car:fecha >=glo:fecha1 and car:fecha <= glo:fecha2 AND car:estacion >= glo:clave1 and car:estacion "
         "<= "
         "glo:clave2",
         kDateThenCode},
        {"car:fecha >=glo:fecha1 and car:fecha <= glo:fecha2", kDateRange},
        {"car:fecha >= glo:fecha1 and car:fecha <= glo:fecha2", kDateRange},
        {"car:fecha >= glo:fecha1 and car:fecha <= glo:fecha2 and car:unidad >= glo:clave1 and car:unidad <= "
         "glo:clave2",
         kDateThenCode},
        {"car:fecha >= glo:fecha1 and car:fecha <= glo:fecha2 and car:unidad >= glo:clave1 and car:unidad <= "
         "glo:Clave2",
         kDateThenCode},
        {"pie:unidad >= glo:clave1 and pie:unidad <= glo:clave2 and pie:fecha >= glo:fecha1 and pie:fecha <= "
         "glo:fecha2",
         kCodeThenDate},
        {"rep:taller >=glo:clave1 and rep:taller <= glo:clave2 and rep:fecha >= glo:fecha1 and rep:fecha <= "
         "glo:fecha2",
         kCodeThenDate},
        {"rep:unidad >=glo:clave1 and rep:unidad <= glo:clave2 and rep:fecha >= glo:fecha1 and rep:fecha <= "
         "glo:fecha2",
         kCodeThenDate},
        {"ped:fecha >= glo:fecha1 and ped:fecha <= glo:fecha2", kDateRange},
        {"ped:fecha >= glo:fecha1 and ped:fecha <= glo:fecha2 and ped:unidad >= glo:clave1 and ped:unidad<= "
         "glo:clave2",
         kDateThenCode},
        {"via:inicio>=glo:fecha1 and via:inicio<= glo:fecha2", kDateRange},
        {"via:unidad >= glo:clave1 and via:unidad <= glo:clave2 and via:inicio>=glo:fecha1 and via:inicio<= "
         "glo:fecha2",
         kCodeThenDate},
        {"via:chofer >= glo:clave1 and via:chofer <= glo:clave2 and via:inicio>=glo:fecha1 and via:inicio<= "
         "glo:fecha2",
         kCodeThenDate},
        {"ser:unidad >= glo:clave1 and ser:unidad <= glo:clave2", {"glo:clave1", "glo:clave2"}},
        {"inf:fecha >= glo:fecha1 and inf:fecha <= glo:fecha2", kDateRange},
        {"rep:fecha >= glo:fecha1 and rep:fecha <= glo:fecha2", kDateRange},
        {"(REP:Fecha>=glo:fecha1 and REP:Fecha<=glo:fecha2)", kDateRange},
        {"(rep:fecha >= glo:fecha1 and rep:fecha <= glo:fecha2)", kDateRange},
        {"(via:inicio >=glo:fecha1 and via:inicio <= glo:fecha2)", kDateRange},
        {"clip(car:unidad) = clip(glo:clave1) and car:fecha >= glo:fecha1 and car:fecha <= glo:fecha2 and "
         "car:rendimiento <> 0",
         {"glo:clave1", "glo:fecha1", "glo:fecha2", ""}},
    };
    for (const auto& [expression, globals] : filters) {
        std::string error;
        const auto compiled = compileFilter(expression, testColumns, &error);
        ASSERT_TRUE(compiled) << expression << ": " << error;
        EXPECT_EQ(globalsOf(*compiled), globals) << expression;
        // No "glo" may remain in the SQL, so every program-wide name must have become a
        // placeholder rather than text.
        EXPECT_EQ(compiled->where.find("glo"), std::string::npos) << compiled->where;
    }
}

TEST(FilterCompiler, WritesColumnsCollationsAndPlaceholders) {
    // Each operation is wrapped in parentheses, AND binds before OR, clip becomes rtrim, and
    // literals such as 'A''1' and 1.5 become placeholders as well.
    const std::pair<const char*, const char*> cases[] = {
        {"car:fecha >=glo:fecha1 and car:fecha <= glo:fecha2 AND car:estacion >= glo:clave1",
         "(((FECHA >= ?) AND (FECHA <= ?)) AND (ESTACION >= ? COLLATE NOCASE))"},
        {"clip(car:unidad) = clip(glo:clave1) or not car:rendimiento <> 0",
         "((rtrim(UNIDAD) = rtrim(?) COLLATE NOCASE) OR (NOT (RENDIMIENTO <> ?)))"},
        {"car:unidad = 'A''1' and car:rendimiento > 1.5",
         "((UNIDAD = ? COLLATE NOCASE) AND (RENDIMIENTO > ?))"},
    };
    for (const auto& [expression, sql] : cases) {
        const auto compiled = compileFilter(expression, testColumns);
        ASSERT_TRUE(compiled) << expression;
        EXPECT_EQ(compiled->where, sql);
    }
}

TEST(FilterCompiler, RefusesWhatItCannotReadWithoutWritingIt) {
    // In order: a second statement, a missing operand, an unknown label, a trailing and, an
    // unclosed parenthesis, a bare column, an unterminated string, "=>" as an operator and a
    // malformed number.
    const char* refused[] = {
        "car:fecha >= glo:fecha1; DROP TABLE CARGAS",
        "car:fecha >= ",
        "car:nada = 1",
        "car:fecha >= glo:fecha1 and",
        "(car:fecha >= glo:fecha1",
        "car:fecha",
        "car:unidad = 'open",
        "car:fecha => glo:fecha1",
        "car:fecha >= 1.2.3",
    };
    for (const char* expression : refused) {
        std::string error;
        // A refusal must return nothing and also explain itself in the error text.
        EXPECT_FALSE(compileFilter(expression, testColumns, &error)) << expression;
        EXPECT_FALSE(error.empty()) << expression;
    }
}

TEST(FilterCompiler, TakesTheValuesOnceTrimmingTexts) {
    // The mixed-case "glo:Clave1" is asked for as "glo:clave1", and only once, while the literal 0
    // is supplied without asking.
    const auto compiled = compileFilter("car:unidad >= glo:Clave1 and car:rendimiento <> 0", testColumns);
    ASSERT_TRUE(compiled);
    int asked = 0;
    const auto values = filterValues(*compiled, [&](std::string_view name) -> std::optional<FieldValue> {
        ++asked;
        if (name == "glo:clave1") return FieldValue::text("A01   ");
        return std::nullopt;
    });
    ASSERT_TRUE(values);
    EXPECT_EQ(asked, 1);
    // The trailing spaces of "A01   " are dropped before binding.
    EXPECT_EQ(*values, (std::vector<storage::SqlValue>{std::string("A01"), std::int64_t{0}}));
    // A single name the lookup cannot supply makes the whole value list fail.
    EXPECT_FALSE(filterValues(*compiled, [](std::string_view) { return std::optional<FieldValue>(); }));
}

// The fragment run by SQLite: both ends of both ranges included; a blank upper code lets only blanks through.
TEST(FilterCompiler, SelectsTheRangeInSqlite) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // The rows cover a code differing only in case (e2), a blank code, dates just outside a range
    // (9 and 31) and E10, which sorts between E1 and E2 as text.
    sqlite3_exec(
        db,
        "CREATE TABLE CARGAS(FECHA INTEGER, ESTACION TEXT);"
        "INSERT INTO CARGAS VALUES (10,'E1'),(20,'E2'),(30,'e2'),(31,'E3'),(9,'E1'),(20,''),(25,'E10');",
        nullptr, nullptr, nullptr);
    const auto compiled = compileFilter("car:fecha >=glo:fecha1 and car:fecha <= glo:fecha2 AND car:estacion "
                                        ">= glo:clave1 and car:estacion <= "
                                        "glo:clave2",
                                        testColumns);
    ASSERT_TRUE(compiled);
    // Binds each value at its 1-based position as a 64-bit integer or as text, according to the
    // variant it holds.
    const auto count = [&](std::int32_t from, std::int32_t to, const char* first, const char* last) {
        const std::map<std::string, FieldValue> globals = {{"glo:fecha1", FieldValue::date(from)},
                                                           {"glo:fecha2", FieldValue::date(to)},
                                                           {"glo:clave1", FieldValue::text(first)},
                                                           {"glo:clave2", FieldValue::text(last)}};
        const auto values = filterValues(*compiled, [&](std::string_view name) -> std::optional<FieldValue> {
            return globals.at(std::string(name));
        });
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT count(*) FROM CARGAS WHERE " + compiled->where;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
        for (std::size_t i = 0; i < values->size(); ++i) {
            const storage::SqlValue& value = (*values)[i];
            if (const auto* number = std::get_if<std::int64_t>(&value))
                sqlite3_bind_int64(statement, int(i + 1), *number);
            else if (const auto* text = std::get_if<std::string>(&value))
                sqlite3_bind_text(statement, int(i + 1), text->c_str(), int(text->size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(statement);
        const int result = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return result;
    };
    // E10 passes because 'E1' <= 'E10' <= 'E2' as text, and e2 passes through NOCASE; (20,'')
    // fails because '' sorts before E1.
    EXPECT_EQ(count(10, 30, "E1", "E2"), 4); // 10 E1, 20 E2, 30 e2, 25 E10
    EXPECT_EQ(count(10, 20, "", ""), 1);     // the blank code only
    // No code can be at least E3 and at most E1, so a reversed code range selects nothing.
    EXPECT_EQ(count(0, 100, "E3", "E1"), 0); // first code after the last
    // Only (31,E3) lies on day 31, and a blank lower code admits it since '' <= 'E3'.
    EXPECT_EQ(count(31, 31, "", "E3"), 1);
    sqlite3_close(db);
}

} // namespace
} // namespace karvento::reports
