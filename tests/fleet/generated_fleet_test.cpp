/*
 * Checks a generated fleet from the outside. Each table must hold records that agree with the
 * counts generateFleet returns, and numbered keys must run 1..n. Codes must name records of their
 * catalogues, money totals must agree with their lines and taxes, and odometers and dates must
 * follow on. GeneratedFleet builds one fleet per suite in a temporary folder, and forEach walks a
 * table through a Session's FileManager and record buffer. The FleetGeneration tests generate into
 * the per-test dir instead. They check that the same seed repeats, that the options set table
 * sizes, and that an occupied folder and invalid options are refused.
 */
#include "dictionary/storage_fixture.h"
#include "fleet/fleet_fixture.h"
#include "platform/picture_file.h"
#include "runtime/date.h"
#include "runtime/text.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

using namespace karvento;
using karvento::testing::StorageTest;

namespace {

namespace fs = std::filesystem;

// Several tests call this again to recover today and the span of years, so changing a value here
// changes what they expect.
FleetOptions smallFleet(const fs::path& dir) {
    FleetOptions o;
    o.directory = dir.string();
    o.vehicles = 6;
    o.years = 2;
    o.seed = 7;
    o.today = dayNumber(2025, 6, 30);
    o.fuelLoadsPerVehicleYear = 20;
    o.accidents = 12;
    o.logEntries = 40;
    return o;
}

// An unknown label is a mistake in the test itself, so it throws rather than returning a reference
// to nothing.
const TableDef& tableNamed(const std::string& label) {
    for (const TableDef* def : allTables())
        if (def->label == label) return *def;
    throw std::logic_error("no table " + label);
}

// Calls `each` with every record of the table in its buffer, in the order of the key named (or the
// file's own order when none is).
void forEach(Session& t, const TableDef& def, const std::function<void(Record&)>& each,
             const std::string& key = "") {
    FileManager& f = t.access(def);
    Record& r = t.buffer(def);
    // An ASSERT in a void helper returns from forEach only; the calling test carries on with
    // whatever it counted so far.
    ASSERT_EQ(f.Open(), 0) << def.label;
    // The buffer is cleared before Set, so a keyed walk starts from an empty record rather than
    // from what an earlier walk left in it.
    r.clear();
    if (key.empty())
        f.Set();
    else
        f.Set(r.key(def.keyIndex(key)));
    while (f.Next() == 0)
        each(r);
    // Each call opens and closes its table once, so walks of the same table can follow one
    // another.
    f.Close();
}

std::int64_t countOf(Session& t, const std::string& table) {
    std::int64_t n = 0;
    // Counts by walking the file itself, independently of the numbers generateFleet reported.
    forEach(t, tableNamed(table), [&](Record&) { ++n; });
    return n;
}

// The whole file as raw bytes, for byte-for-byte comparison of generated files.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Tax is percent / 100 × amount, rounded to two places: 16 on 125.50 gives 0.16 × 125.50 = 20.08.
Decimal taxOn(const Field& amount, const Field& percent) {
    return (percent.decimal() / Decimal(100) * amount.decimal()).rounded(2);
}

// One small fleet for the whole suite: generating it is the slow part.
class GeneratedFleet : public StorageTest {
protected:
    static void SetUpTestSuite() {
        // The process id in the name keeps concurrent runs apart, and remove_all clears anything
        // left under the same name.
        fleetDir = fs::temp_directory_path() / ("karvento-fleet-" + std::to_string(::getpid()));
        fs::remove_all(fleetDir);
        fs::create_directories(fleetDir);
        counts = generateFleet(smallFleet(fleetDir));
    }
    static void TearDownTestSuite() { fs::remove_all(fleetDir); }

    // Static so that every test in the suite reads the same fleet and the counts returned when it
    // was made.
    static inline fs::path fleetDir;
    static inline FleetCounts counts;
};

TEST_F(GeneratedFleet, EveryTableHoldsRecordsAndTheCountsSayHowMany) {
    Session t(fleetDir.string());
    for (const TableDef* def : allTables()) {
        // A table that shares another's file is checked against the count recorded under that
        // other table's label.
        const std::string counted = def->sharesFileOf ? def->sharesFileOf->label : def->label;
        EXPECT_GT(countOf(t, def->label), 0) << def->label;
        EXPECT_EQ(countOf(t, def->label), counts[counted]) << def->label;
    }
    // counts has one entry per file; the cities share one file between two tables, which leaves it
    // one short of allTables().
    EXPECT_EQ(counts.size(), allTables().size() - 1); // the cities once
    EXPECT_EQ(counts["CARGAS"], 6 * 2 * 20);
    EXPECT_EQ(counts["SINIESTR"], 12);
    EXPECT_EQ(counts["BITACORA"], 40);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GeneratedFleet, NumberedKeysRunFromOneWithoutGaps) {
    Session t(fleetDir.string());
    const std::pair<const char*, const char*> numbered[] = {
        {"CARGAS", "CAR:KEYFOLIO"}, {"REPARACIONES", "REP:KEYFOLIO"}, {"PEDIDOS", "PED:KEYFOLIO"},
        {"INFRACCI", "INF:KEYID"},  {"BITACORA", "BIT:KEYID"},        {"SINIESTR", "SIN:KEYID"},
        {"IMASIN", "ISI:KEYID"}};
    // Walking in key order, the n-th record must hold key value n. The final count must then equal
    // the table's count, which rules out gaps and repeats.
    for (const auto& [table, key] : numbered) {
        const TableDef& def = tableNamed(table);
        std::int64_t expected = 0;
        forEach(
            t, def,
            [&](Record& r) { EXPECT_EQ(r.key(def.keyIndex(key)).field().toInt(), ++expected) << table; },
            key);
        EXPECT_EQ(expected, counts[table]) << table;
    }
}

TEST_F(GeneratedFleet, EveryCodeNamesARecordOfItsCatalogue) {
    // One foreign reference: a code field of table that must match the named key of parent.
    struct Reference {
        const char* table;
        const char* field;
        const char* parent;
        const char* key;
    };
    const Reference references[] = {
        {"UNIDADES", "UNI:FABRICANTE", "FABRICANTES", "FAB:KEYNOMBRE"},
        {"UNIDADES", "UNI:CHOFER", "CHOFERES", "CHO:KEYCLAVE"},
        {"UNIDADES", "UNI:DEPARTAMENTO", "DEPARTAMENTOS", "DEP:KEYCLAVE"},
        {"UNIDADES", "UNI:ASEGURADORA", "ASEGURADORAS", "ASE:KEYCLAVE"},
        {"UNIDADES", "UNI:AGENCIA", "AGENCIAS", "AGE:KEYCLAVE"},
        {"CHOFERES", "CHO:ASEGURADORA", "ASEGURADORAS", "ASE:KEYCLAVE"},
        {"CONTACAGENCIA", "CONAG:CLAVE", "AGENCIAS", "AGE:KEYCLAVE"},
        {"CARGAS", "CAR:UNIDAD", "UNIDADES", "UNI:KEYCLAVE"},
        {"CARGAS", "CAR:ESTACION", "ESTACIONES", "EST:KEYCLAVE"},
        {"CARGAS", "CAR:TIPOGASOLINA", "TIPGAS", "TIP:KEYDESCRIPCION"},
        {"REPARACIONES", "REP:UNIDAD", "UNIDADES", "UNI:KEYCLAVE"},
        {"REPARACIONES", "REP:TALLER", "TALLERES", "TAL:KEYCLAVE"},
        {"PIEZAS", "PIE:FOLIO", "REPARACIONES", "REP:KEYFOLIO"},
        {"PIEZAS", "PIE:PIEZA", "REFACCIONES", "REF:KEYCLAVE"},
        {"PIEZAS", "PIE:CATEGORIA", "CATEGORIAREFACCION", "CAT:KEYCLAVE"},
        {"SERVICIOS", "SER:UNIDAD", "UNIDADES", "UNI:KEYCLAVE"},
        {"VIAJES", "VIA:UNIDAD", "UNIDADES", "UNI:KEYCLAVE"},
        {"VIAJES", "VIA:CHOFER", "CHOFERES", "CHO:KEYCLAVE"},
        {"VIAJES", "VIA:ORIGEN", "CIUDADES", "CIU:KEYNOMBRE"},
        {"VIAJES", "VIA:DESTRINO", "CIUDADES2", "CIU2:KEYNOMBRE"},
        {"GASTOSVIAJE", "GAS:REFERENCIA", "VIAJES", "VIA:KEYREFERENCIA"},
        {"GASTOSVIAJE", "GAS:CONCEPTO", "CATGASTOS", "CATG:KEYCLAVE"},
        {"GASTOSVIAJE", "GAS:PROVEEDOR", "ACREEDORES", "ACR:KEYCLAVE"},
        {"ENTREGAS", "ENT:REFERENCIA", "VIAJES", "VIA:KEYREFERENCIA"},
        {"ENTREGAS", "ENT:PRODUCTO", "PRODUCTO", "PROD:KEYCLAVE"},
        {"ENTREGAS", "ENT:CLIENTE", "CLIENTES", "CLI:KEYCLAVE"},
        {"PEDIDOS", "PED:UNIDAD", "UNIDADES", "UNI:KEYCLAVE"},
        {"PEDIDOS", "PED:CHOFER", "CHOFERES", "CHO:KEYCLAVE"},
        {"PEDIDOS", "PED:CLIENTE", "CLIENTES", "CLI:KEYCLAVE"},
        {"DATOSPEDIDO", "DAT:FOLIO", "PEDIDOS", "PED:KEYFOLIO"},
        {"DATOSPEDIDO", "DAT:PRODUCTO", "PRODUCTO", "PROD:KEYCLAVE"},
        {"INFRACCI", "INF:UNIDAD", "UNIDADES", "UNI:KEYCLAVE"},
        {"INFRACCI", "INF:CHOFER", "CHOFERES", "CHO:KEYCLAVE"},
        {"INFRACCI", "INF:MOTIVO", "MOTIVOS", "MOT:KEYDESCRIPCION"},
        {"BITACORA", "BIT:UNIDAD", "UNIDADES", "UNI:KEYCLAVE"},
        {"BITACORA", "BIT:CHOFER", "CHOFERES", "CHO:KEYCLAVE"},
        {"SINIESTR", "SIN:UNIDAD", "UNIDADES", "UNI:KEYCLAVE"},
        {"SINIESTR", "SIN:CHOFER", "CHOFERES", "CHO:KEYCLAVE"},
        {"SINIESTR", "SIN:TIPO", "TIPSIN", "TIS:KEYDESCRIPCION"},
        {"SINIESTR", "SIN:ASEGURADORA", "ASEGURADORAS", "ASE:KEYCLAVE"},
        {"IMASIN", "ISI:SINESTRO", "SINIESTR", "SIN:KEYID"},
        {"CLAVEGRA", "CGA:CLAVE", "UNIDADES", "UNI:KEYCLAVE"},
    };
    Session t(fleetDir.string());
    for (const Reference& ref : references) {
        const TableDef& parent = tableNamed(ref.parent);
        // The parent is opened once per reference and probed for each child record. Parent and
        // child always differ here, so writing into the parent's key leaves the record being
        // walked untouched.
        FileManager& lookup = t.access(parent);
        ASSERT_EQ(lookup.Open(), 0);
        Record& p = t.buffer(parent);
        const Key& key = p.key(parent.keyIndex(ref.key));
        forEach(t, tableNamed(ref.table), [&](Record& r) {
            const Field& code = *r.find(ref.field);
            // A blank code stops only this record's check: the ASSERT returns from the lambda and
            // the walk goes on.
            ASSERT_FALSE(code.isBlank()) << ref.field;
            // The child's code is copied into the parent's key field, and TryFetch returning 0
            // means a parent with that code exists.
            key.field() = code;
            EXPECT_EQ(lookup.TryFetch(key), 0) << ref.field << " " << code.text();
        });
        lookup.Close();
    }
}

TEST_F(GeneratedFleet, RepairTotalsAgreeWithTheirPartLines) {
    Session t(fleetDir.string());
    struct Lines {
        Decimal sum;
        int count = 0;
    };
    // Sum of line amounts and number of lines per repair folio, filled from PIEZAS before the
    // repairs are walked.
    std::map<std::int64_t, Lines> byRepair;
    std::map<std::int64_t, std::pair<std::string, std::int32_t>> lineVehicleAndDate;
    forEach(t, tableNamed("PIEZAS"), [&](Record&) {
        EXPECT_EQ(t.PIE.IMPORTE.decimal(), (t.PIE.CANTIDAD.decimal() * t.PIE.PRECIO.decimal()).rounded(2));
        Lines& l = byRepair[t.PIE.FOLIO.toInt()];
        l.sum += t.PIE.IMPORTE.decimal();
        ++l.count;
        // try_emplace keeps the first line's vehicle and date for a folio, so every later line of
        // that folio is compared against it.
        auto [at, added] = lineVehicleAndDate.try_emplace(t.PIE.FOLIO.toInt(), t.PIE.UNIDAD.text(),
                                                          std::int32_t(t.PIE.FECHA.toInt()));
        EXPECT_EQ(at->second.first, t.PIE.UNIDAD.text());
        EXPECT_EQ(at->second.second, t.PIE.FECHA.toInt());
    });
    forEach(t, tableNamed("REPARACIONES"), [&](Record&) {
        const std::int64_t folio = t.REP.FOLIO.toInt();
        // Each repair needs at least one part line; indexing an unseen folio would insert an entry
        // whose count is 0.
        ASSERT_GT(byRepair[folio].count, 0) << folio;
        EXPECT_EQ(t.REP.SUB_TOTAL.decimal(), byRepair[folio].sum) << folio;
        // IVA comes from taxOn and TOTAL is SUB_TOTAL + IVA: a subtotal of 200.00 at 16 gives IVA
        // 32.00 and total 232.00.
        EXPECT_EQ(t.REP.IVA.decimal(), taxOn(t.REP.SUB_TOTAL, t.REP.PORCENTAJE_IVA)) << folio;
        EXPECT_EQ(t.REP.TOTAL.decimal(), t.REP.SUB_TOTAL.decimal() + t.REP.IVA.decimal()) << folio;
        EXPECT_EQ(lineVehicleAndDate[folio].first, t.REP.UNIDAD.text()) << folio;
        EXPECT_EQ(lineVehicleAndDate[folio].second, t.REP.FECHA.toInt()) << folio;
        EXPECT_LE(t.REP.INICIO.toInt(), t.REP.FIN.toInt());
    });
}

TEST_F(GeneratedFleet, FuelLoadsCarryEachVehiclesOdometerOn) {
    Session t(fleetDir.string());
    std::map<std::string, std::pair<Decimal, std::int64_t>> last; // reading after, date
    int full = 0, partial = 0;
    forEach(
        t, tableNamed("CARGAS"),
        [&](Record&) {
            const std::string unit = t.CAR.UNIDAD.text();
            const Decimal before = t.CAR.KILOMETRAJE_ANTERIOR.decimal(),
                          after = t.CAR.KILOMETRAJE_ACTUAL.decimal();
            // Walking in folio order, a vehicle's load must start at the reading its previous load
            // ended on, on the same day or later. A vehicle's first load has nothing to follow.
            if (last.count(unit)) {
                EXPECT_EQ(before, last[unit].first) << t.CAR.FOLIO.toInt();
                EXPECT_GE(t.CAR.FECHA.toInt(), last[unit].second) << t.CAR.FOLIO.toInt();
            }
            EXPECT_GT(after, before);
            EXPECT_EQ(t.CAR.IMPORTE.decimal(),
                      (t.CAR.LITROS.decimal() * t.CAR.PRECIO_UNITARIO.decimal()).rounded(2));
            // A full tank records distance per litre: from 1000 to 1450 on 30 litres gives 450 /
            // 30 = 15.00. A partial load leaves RENDIMIENTO blank.
            if (t.CAR.TANQUELLENO.toInt()) {
                ++full;
                EXPECT_EQ(t.CAR.RENDIMIENTO.decimal(),
                          ((after - before) / t.CAR.LITROS.decimal()).rounded(2));
            } else {
                ++partial;
                EXPECT_TRUE(t.CAR.RENDIMIENTO.isBlank());
            }
            last[unit] = {after, t.CAR.FECHA.toInt()};
        },
        "CAR:KEYFOLIO");
    EXPECT_GT(full, 0);
    EXPECT_GT(partial, 0);
    // Each vehicle must have at least one load, and its stored odometer must equal the reading
    // after its last load.
    forEach(t, tableNamed("UNIDADES"), [&](Record&) {
        ASSERT_TRUE(last.count(t.UNI.CLAVE.text())) << t.UNI.CLAVE.text();
        EXPECT_EQ(t.UNI.KILOMETRAJE.decimal(), last[t.UNI.CLAVE.text()].first);
    });
}

TEST_F(GeneratedFleet, TripTotalsAgreeWithTheirExpensesAndSales) {
    Session t(fleetDir.string());
    struct Sums {
        Decimal sub, tax, total;
    };
    std::map<std::string, Sums> expenses, sales;
    std::map<std::string, std::vector<std::int64_t>> expenseDates;
    forEach(t, tableNamed("GASTOSVIAJE"), [&](Record&) {
        // TOTAL is read as text so both its value and its written form can be checked.
        const std::string total = t.GAS.TOTAL.text();
        // An empty optional means the text did not parse as a decimal.
        const std::optional<Decimal> value = Decimal::parse(total);
        ASSERT_TRUE(value) << total;
        EXPECT_EQ(t.GAS.IVA.decimal(), taxOn(t.GAS.SUBTOTAL, t.GAS.PORCENTAJEIVA));
        EXPECT_EQ(*value, t.GAS.SUBTOTAL.decimal() + t.GAS.IVA.decimal());
        // A plain decimal: no separators, no trailing zeros in the fraction.
        EXPECT_EQ(total.find(','), std::string::npos);
        // "12.5" passes and "12.50" fails. A total without a point, such as "120", is not checked
        // for trailing zeros.
        if (total.find('.') != std::string::npos) {
            EXPECT_NE(total.back(), '0') << total;
        }
        Sums& s = expenses[t.GAS.REFERENCIA.text()];
        s.sub += t.GAS.SUBTOTAL.decimal();
        s.tax += t.GAS.IVA.decimal();
        s.total += *value;
        // Each expense date is kept so it can be checked against its trip's start and end.
        expenseDates[t.GAS.REFERENCIA.text()].push_back(t.GAS.FECHA.toInt());
    });
    forEach(t, tableNamed("ENTREGAS"), [&](Record&) {
        EXPECT_EQ(t.ENT.SUBTOTAL.decimal(),
                  (t.ENT.CANTIDAD.decimal() * t.ENT.PRECIOUNITARIO.decimal()).rounded(2));
        EXPECT_EQ(t.ENT.IVA.decimal(), taxOn(t.ENT.SUBTOTAL, t.ENT.PORCENTAJEIVA));
        EXPECT_EQ(t.ENT.TOTAL.decimal(), t.ENT.SUBTOTAL.decimal() + t.ENT.IVA.decimal());
        Sums& s = sales[t.ENT.REFERENCIA.text()];
        s.sub += t.ENT.SUBTOTAL.decimal();
        s.tax += t.ENT.IVA.decimal();
        s.total += t.ENT.TOTAL.decimal();
    });
    forEach(t, tableNamed("VIAJES"), [&](Record&) {
        const std::string trip = t.VIA.REFERENCIA.text();
        // A trip without expense or sale lines is compared against default-constructed sums, since
        // the map inserts them on lookup.
        EXPECT_EQ(t.VIA.SUBGASTOS.decimal(), expenses[trip].sub) << trip;
        EXPECT_EQ(t.VIA.IVAGASTOS.decimal(), expenses[trip].tax) << trip;
        EXPECT_EQ(t.VIA.TOTALGASTOS.decimal(), expenses[trip].total) << trip;
        EXPECT_EQ(t.VIA.SUBENTREGAS.decimal(), sales[trip].sub) << trip;
        EXPECT_EQ(t.VIA.IVAENTREGAS.decimal(), sales[trip].tax) << trip;
        EXPECT_EQ(t.VIA.TOTALENTREGAS.decimal(), sales[trip].total) << trip;
        EXPECT_FALSE(t.VIA.ORIGEN == t.VIA.DESTRINO) << trip;
        for (std::int64_t day : expenseDates[trip]) {
            EXPECT_GE(day, t.VIA.INICIO.toInt()) << trip;
            EXPECT_LE(day, t.VIA.FIN.toInt()) << trip;
        }
    });
}

TEST_F(GeneratedFleet, SomeServicesAreDueOnTheDayOfTheRecordsAndSomeAreNot) {
    Session t(fleetDir.string());
    // today is rebuilt from smallFleet rather than stored by the suite.
    const std::int64_t today = smallFleet(fleetDir).today;
    int due = 0, notDue = 0;
    forEach(t, tableNamed("SERVICIOS"), [&](Record&) {
        EXPECT_LE(t.SER.ULTIMOSERVICIO.toInt(), today);
        // Due when the last service plus its period falls on or before today plus the warning
        // days. For example, last day 100, period 90, warning 15 and today 180 give 190 ≤ 195, so
        // it is due.
        const bool isDue =
            t.SER.ULTIMOSERVICIO.toInt() + t.SER.PERIODIIDAD.toInt() <= today + t.SER.AVISAR.toInt();
        // The conditional picks which counter is incremented.
        ++(isDue ? due : notDue);
    });
    EXPECT_GT(due, 0);
    EXPECT_GT(notDue, 0);
}

TEST_F(GeneratedFleet, RecordsLeadUpToTheDayAndStartTheYearsBefore) {
    Session t(fleetDir.string());
    const FleetOptions o = smallFleet(fleetDir);
    const std::pair<const char*, const char*> dated[] = {
        {"CARGAS", "CAR:FECHA"},  {"REPARACIONES", "REP:FECHA"}, {"VIAJES", "VIA:INICIO"},
        {"PEDIDOS", "PED:FECHA"}, {"INFRACCI", "INF:FECHA"},     {"BITACORA", "BIT:FECHA"},
        {"SINIESTR", "SIN:FECHA"}};
    for (const auto& [table, field] : dated)
        forEach(t, tableNamed(table), [&](Record& r) {
            EXPECT_LE(r.find(field)->toInt(), o.today) << table;
            // The lower bound is today less the two years smallFleet asks for.
            EXPECT_GE(r.find(field)->toInt(), dayNumber(2023, 6, 30)) << table;
        });
}

TEST_F(GeneratedFleet, LogNotesRunFromALineToAFullMemo) {
    Session t(fleetDir.string());
    // shortest starts at 1000, the largest length the checks below allow, so the first note brings
    // it down.
    std::size_t shortest = 1000, longest = 0;
    forEach(t, tableNamed("BITACORA"), [&](Record&) {
        const std::size_t length = charCount(t.BIT.NOTA.text());
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
    });
    EXPECT_GT(shortest, 0u);
    EXPECT_LT(shortest, 150u);
    EXPECT_GE(longest, 900u);
    EXPECT_LE(longest, 1000u);
}

TEST_F(GeneratedFleet, PicturesAreFilesBesideTheDataThatLoadAsImages) {
    Session t(fleetDir.string());
    std::map<std::string, int> shown;
    // Blank paths are skipped. Others must be relative, start with the fotos folder, and load as a
    // non-null image from beside the data.
    const auto check = [&](const char* table, const Field& path) {
        if (path.isBlank()) return;
        const fs::path relative = path.text();
        EXPECT_TRUE(relative.is_relative()) << relative;
        EXPECT_EQ(*relative.begin(), "fotos") << relative;
        EXPECT_FALSE(readPictureFile(QString::fromStdString((fleetDir / relative).string())).isNull())
            << relative;
        ++shown[table];
    };
    forEach(t, tableNamed("UNIDADES"), [&](Record&) { check("UNIDADES", t.UNI.FOTO); });
    forEach(t, tableNamed("CHOFERES"), [&](Record&) { check("CHOFERES", t.CHO.FOTO); });
    forEach(t, tableNamed("IMASIN"), [&](Record&) {
        // An accident image must always name a file, so every IMASIN record is counted and the
        // total must match its table count.
        ASSERT_FALSE(t.ISI.ARCHIVO.isBlank());
        check("IMASIN", t.ISI.ARCHIVO);
    });
    EXPECT_GT(shown["UNIDADES"], 0);
    EXPECT_GT(shown["CHOFERES"], 0);
    EXPECT_EQ(shown["IMASIN"], counts["IMASIN"]);
}

class FleetGeneration : public StorageTest {};

TEST_F(FleetGeneration, TheSameSeedGivesTheSameFleetAndAnotherSeedAnother) {
    const fs::path one = dir / "one", two = dir / "two", other = dir / "other";
    for (const fs::path& d : {one, two, other})
        fs::create_directories(d);
    // one and two get seed 7, while other gets seed 8, all with three vehicles.
    FleetOptions o = smallFleet(one);
    o.vehicles = 3;
    generateFleet(o);
    o.directory = two.string();
    generateFleet(o);
    o.directory = other.string();
    o.seed = 8;
    generateFleet(o);

    Session a(one.string()), b(two.string()), c(other.string());
    bool differs = false;
    for (const TableDef* def : allTables()) {
        FileManager &fa = a.access(*def), &fb = b.access(*def), &fc = c.access(*def);
        ASSERT_EQ(fa.Open(), 0);
        ASSERT_EQ(fb.Open(), 0);
        ASSERT_EQ(fc.Open(), 0);
        fa.Set();
        fb.Set();
        fc.Set();
        // one and two must match record for record in file order. other only has to differ
        // somewhere, in any table, for the test to pass.
        while (fa.Next() == 0) {
            ASSERT_EQ(fb.Next(), 0) << def->label;
            EXPECT_TRUE(a.buffer(*def) == b.buffer(*def)) << def->label;
            // Once differs is true, || skips the rest, so fc stops advancing; that no longer
            // matters because one difference is enough.
            differs = differs || fc.Next() != 0 || !(a.buffer(*def) == c.buffer(*def));
        }
        // When one runs out, two must be out too, so neither file holds extra records.
        EXPECT_NE(fb.Next(), 0) << def->label;
    }
    EXPECT_TRUE(differs);
    // Pictures must repeat byte for byte; directory entries are skipped and each file is compared
    // with its twin under two.
    for (const auto& entry : fs::recursive_directory_iterator(one / "fotos")) {
        if (!entry.is_regular_file()) continue;
        const fs::path twin = two / fs::relative(entry.path(), one);
        EXPECT_EQ(bytesOf(entry.path()), bytesOf(twin)) << twin;
    }
}

TEST_F(FleetGeneration, TableSizesFollowTheOptions) {
    // Explicit counts decide the table sizes here. tickets = 0 leaves INFRACCI out of counts
    // altogether, yet its table is still there and empty.
    FleetOptions o = smallFleet(dir);
    o.vehicles = 2;
    o.fuelLoads = 17;
    o.repairs = 5;
    o.trips = 9;
    o.orders = 4;
    o.logEntries = 3;
    o.tickets = 0;
    o.accidents = 2;
    const FleetCounts counts = generateFleet(o);
    EXPECT_EQ(counts.at("UNIDADES"), 2);
    EXPECT_EQ(counts.at("CARGAS"), 17);
    EXPECT_EQ(counts.at("REPARACIONES"), 5);
    EXPECT_EQ(counts.at("VIAJES"), 9);
    EXPECT_EQ(counts.at("PEDIDOS"), 4);
    EXPECT_EQ(counts.at("BITACORA"), 3);
    EXPECT_EQ(counts.count("INFRACCI"), 0u);
    EXPECT_EQ(counts.at("SINIESTR"), 2);
    // CLAVEGRA gets one row per vehicle, so 2 here.
    EXPECT_EQ(counts.at("CLAVEGRA"), 2);
    Session t(dir.string());
    EXPECT_EQ(countOf(t, "INFRACCI"), 0);
}

TEST_F(FleetGeneration, AFolderThatHoldsTablesIsLeftAlone) {
    FleetOptions o = smallFleet(dir);
    o.vehicles = 1;
    generateFleet(o);
    const std::string before = bytesOf(dir / "UNIDADES.DTK");
    o.seed = 99;
    // A folder that already holds tables makes generation throw, even with another seed, and
    // UNIDADES.DTK keeps its bytes.
    EXPECT_THROW(generateFleet(o), std::runtime_error);
    EXPECT_EQ(bytesOf(dir / "UNIDADES.DTK"), before);
}

TEST_F(FleetGeneration, OptionsThatMakeNoFleetAreRefused) {
    // Each change breaks one option: no vehicles, no years, more than 50 years, or a negative rate
    // or count.
    const std::function<void(FleetOptions&)> wrong[] = {
        [](FleetOptions& o) { o.vehicles = 0; }, [](FleetOptions& o) { o.years = 0; },
        [](FleetOptions& o) { o.years = 51; },   [](FleetOptions& o) { o.fuelLoadsPerVehicleYear = -1; },
        [](FleetOptions& o) { o.trips = -5; },
    };
    for (const auto& change : wrong) {
        FleetOptions o = smallFleet(dir);
        change(o);
        EXPECT_THROW(generateFleet(o), std::invalid_argument);
    }
    // Refusal comes before anything is written, so the per-test dir is still empty afterwards.
    EXPECT_TRUE(fs::is_empty(dir));
}

} // namespace
