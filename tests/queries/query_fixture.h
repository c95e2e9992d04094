/*
 * Gives the query window tests a shared base: it opens the tables the query windows read, fills
 * them through helpers, and finds the windows and their widgets by window title and object name.
 * Each add helper clears the shared record buffer in data, sets its fields and writes it,
 * asserting success. Repairs and trips are written through the table's file object rather than
 * Insert. SetUp saves the program globals and TearDown restores them, so a test may set GLO.FECHA1
 * and GLO.FECHA2 freely. Tests pick a menu item, then act on the window's widgets by name and read
 * what they show.
 */
#pragma once

// The query windows as a user meets them: opened from the frame's "Vie&ws" menu over tables filled through a
// second connection, the date picker answered from a script.

#include "catalogues/catalogue_fixture.h"
#include "platform/program_globals.h"
#include "runtime/date.h"
#include "support/answered_dates.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <string>
#include <vector>

namespace karvento::queries::testing {

// The items of "Vie&ws".
inline constexpr int RepairsByVehicle = -28, RepairsByWorkshop = -29, RepairsByDate = -30,
                     TripsByVehicle = -32, TripsByDriver = -33, TripsByOrigin = -34, TripsByDestination = -35;

class QueryTest : public CatalogueTest {
protected:
    ScopedDates picker;
    // A reference into picker, so it must stay declared after picker. Tests set dates.answers
    // before pressing a calendar and read dates.asked afterwards.
    AnsweredDates& dates = picker.dates;
    ProgramGlobals savedGlobals;

    void SetUp() override {
        // Copied before the base SetUp runs, so whatever the setup or the test changes in GLO is
        // put back in TearDown.
        savedGlobals = GLO;
        CatalogueTest::SetUp();
        // The tables are opened once here, so the helpers and the tests' own Fetch and Next calls
        // can use them at once.
        for (FileManager* f :
             {&data->Access.UNIDADES, &data->Access.TALLERES, &data->Access.REPARACIONES,
              &data->Access.PIEZAS, &data->Access.REFACCIONES, &data->Access.VIAJES, &data->Access.CIUDADES})
            f->Open();
    }
    void TearDown() override {
        CatalogueTest::TearDown();
        GLO = savedGlobals;
    }

    // ---- fixtures
    static std::int32_t day(int d, int m, int y) { return dayNumber(y, m, d); }
    // A failed ASSERT here returns from this helper only; the calling test goes on running. The
    // plates are built from the code, so "V1" gives "P-V1", which the vehicle query reads back.
    void addVehicle(const char* code, const char* description, const char* model = "2010") {
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = description;
        data->UNI.MODELO = model;
        data->UNI.TIPO = "Camion";
        data->UNI.PLACAS = "P-" + std::string(code);
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    void addWorkshop(const char* code, const char* name) {
        data->TAL.clear();
        data->TAL.CLAVE = code;
        data->TAL.NOMBRE = name;
        ASSERT_EQ(data->Access.TALLERES.Insert(), Level::Benign);
    }
    void addPart(const char* code, const char* description) {
        data->REF.clear();
        data->REF.CLAVE = code;
        data->REF.DESCRIPCION = description;
        ASSERT_EQ(data->Access.REFACCIONES.Insert(), Level::Benign);
    }
    struct Repair {
        int folio;
        std::int32_t date;
        const char* vehicle;
        const char* workshop;
        const char* total;
        const char* description = "";
        const char* reference = "";
    };
    // Stored with its total as it stands, as files written before keep it: the program itself works a
    // repair's total out from its lines, which the queries don't read.
    void addRepair(const Repair& r) {
        data->REP.clear();
        data->REP.FOLIO = std::int64_t{r.folio};
        data->REP.FECHA = std::int64_t{r.date};
        data->REP.UNIDAD = r.vehicle;
        data->REP.TALLER = r.workshop;
        // The total must be a decimal string such as "100.00", because the parse result is
        // dereferenced as it stands.
        data->REP.TOTAL = *Decimal::parse(r.total);
        data->REP.DESCRIPCION = r.description;
        data->REP.REFERENCIA = r.reference;
        // UseFile is asserted first so that file() can be written directly. The rowid and
        // duplicate outputs are not checked afterwards.
        ASSERT_EQ(data->Access.REPARACIONES.UseFile(), Level::Benign);
        std::int64_t rowid = 0;
        int duplicate = -1;
        ASSERT_EQ(data->Access.REPARACIONES.file().insert(data->REP, rowid, duplicate),
                  storage::WriteResult::Ok);
    }
    void addPartLine(int folio, const char* part, const char* quantity, const char* amount) {
        data->PIE.clear();
        data->PIE.FOLIO = std::int64_t{folio};
        data->PIE.PIEZA = part;
        data->PIE.CANTIDAD = *Decimal::parse(quantity);
        data->PIE.IMPORTE = *Decimal::parse(amount);
        ASSERT_EQ(data->Access.PIEZAS.Insert(), Level::Benign);
    }
    struct Trip {
        const char* reference;
        std::int32_t start;
        std::int32_t end;
        const char* from;
        const char* to;
        const char* vehicle;
        const char* driver;
        const char* expenses = "0";
        const char* sales = "0";
    };
    // Stored with its totals as they stand, as files written before keep them: the program itself works a
    // trip's totals out from its lines, which the queries don't read.
    void addTrip(const Trip& trip) {
        data->VIA.clear();
        data->VIA.REFERENCIA = trip.reference;
        data->VIA.INICIO = std::int64_t{trip.start};
        data->VIA.FIN = std::int64_t{trip.end};
        data->VIA.ORIGEN = trip.from;
        data->VIA.DESTRINO = trip.to;
        data->VIA.UNIDAD = trip.vehicle;
        data->VIA.CHOFER = trip.driver;
        // Every trip is stored with 350 kilometres, which the trip lists show as "00000000350".
        data->VIA.KILOMETROS = std::int64_t{350};
        data->VIA.TOTALGASTOS = *Decimal::parse(trip.expenses);
        data->VIA.TOTALENTREGAS = *Decimal::parse(trip.sales);
        ASSERT_EQ(data->Access.VIAJES.UseFile(), Level::Benign);
        std::int64_t rowid = 0;
        int duplicate = -1;
        ASSERT_EQ(data->Access.VIAJES.file().insert(data->VIA, rowid, duplicate), storage::WriteResult::Ok);
    }
    void addCity(const char* name) {
        data->CIU.clear();
        data->CIU.NOMBRE = name;
        ASSERT_EQ(data->Access.CIUDADES.Insert(), Level::Benign);
    }

    // ---- the windows
    QWidget* open(int item, const QString& title) {
        // The title must match the window's own title, as given by the tests' constants.
        pick(item);
        return window(title);
    }
    BrowseBox* list(const QString& title, const char* name) const {
        return named<BrowseBox>(title, QString::fromUtf8(name));
    }
    // What a string beside the lists shows ("TAL:NOMBRE", "LOC:TOTAL").
    QString shows(const QString& title, const char* name) const {
        auto* label = named<QLabel>(title, QString::fromUtf8(name));
        return label ? label->text().trimmed() : QString("<none>");
    }
    QLineEdit* dateEntry(const QString& title, const char* name) const {
        return named<QLineEdit>(title, QString::fromUtf8(name));
    }
    // Types a date and leaves the entry, as the user does.
    void typeDate(const QString& title, const char* name, const QString& text) {
        QLineEdit* e = dateEntry(title, name);
        ASSERT_NE(e, nullptr) << name;
        retype(e, text);
    }
    void pressCalendar(const QString& title, const char* entry) {
        // The button's name is built from the entry's, so "GLO:FECHA1" gives
        // "?GLO:FECHA1:Calendar".
        auto* b = named<QAbstractButton>(title, QStringLiteral("?") + QString::fromUtf8(entry) +
                                                    QStringLiteral(":Calendar"));
        ASSERT_NE(b, nullptr) << entry;
        b->click();
        // Pending events are dispatched so that the picker has been answered and the lists read
        // again before the test checks them.
        dispatchPending();
    }
    void select(BrowseBox* b, int row) {
        ASSERT_NE(b, nullptr);
        // The row must be below rowCount, so selecting in an empty list fails this assertion.
        ASSERT_LT(row, b->rowCount());
        clickRow(b, row);
    }
};

} // namespace karvento::queries::testing
