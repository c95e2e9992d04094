/*
 * A fixture for the chart windows. ChartTest fixes today, opens the tables the charts read, and
 * inserts repairs, fuel loads, tickets, accidents and chosen vehicles straight into them. It also
 * runs work on a logical thread of its own and drives windows found by title, child name and
 * button text. SetUp saves the program globals and sets the clock before the catalogue set-up.
 * TearDown undoes them after the catalogue teardown, in reverse order.
 */
#pragma once

// The charts as a user meets them: opened from the frame's "&Charts" menu over tables filled through a
// second connection, with today fixed.

#include "catalogues/catalogue_fixture.h"
#include "platform/program_globals.h"
#include "runtime/date.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <string>

namespace karvento::graphs::testing {

// The items of "&Charts".
inline constexpr int MpgItem = -82, RepairsAnnualItem = -84, RepairsByVehicleItem = -85,
                     RepairsByWorkshopItem = -86, FuelAnnualItem = -88, FuelByVehicleItem = -89,
                     FuelByStationItem = -90, TicketsAnnualItem = -92, TicketsByVehicleItem = -93,
                     TicketsByDriverItem = -94, AccidentsAnnualItem = -96, AccidentsByVehicleItem = -97;

struct Today : Clock {
    // Every chart test sees 14 December 2026 as today.
    std::int32_t today() const override { return dayNumber(2026, 12, 14); }
};

class ChartTest : public CatalogueTest {
protected:
    Today fixedToday;
    ProgramGlobals savedGlobals;

    void SetUp() override {
        // The globals are copied first and restored last, so changes a test makes to GLO do not
        // reach the next test.
        savedGlobals = GLO;
        // The clock is set before the base SetUp, so anything that set-up reads of today already
        // sees the fixed day.
        setClock(&fixedToday);
        CatalogueTest::SetUp();
        // These tables are opened once here, so the add helpers can insert without opening them.
        for (FileManager* f : {&data->Access.UNIDADES, &data->Access.REPARACIONES, &data->Access.CARGAS,
                               &data->Access.INFRACCI, &data->Access.SINIESTR, &data->Access.CLAVEGRA})
            f->Open();
    }
    void TearDown() override {
        CatalogueTest::TearDown();
        setClock(nullptr);
        GLO = savedGlobals;
    }

    // ---- fixtures
    static std::int32_t day(int d, int m, int y) { return dayNumber(y, m, d); }
    // The parse result is dereferenced without a check, so the text must be a valid decimal.
    static Decimal amount(const char* text) { return *Decimal::parse(text); }
    void addVehicle(const char* code, const char* description = "Camion") {
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = description;
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    // Stored with its total as it stands, as files written before keep it: the program itself works a
    // repair's total out from its lines, which the charts don't read.
    void addRepair(int folio, std::int32_t date, const char* workshop, const char* total,
                   const char* vehicle = "V1") {
        data->REP.clear();
        data->REP.FOLIO = std::int64_t{folio};
        data->REP.FECHA = std::int64_t{date};
        data->REP.TALLER = workshop;
        data->REP.UNIDAD = vehicle;
        data->REP.TOTAL = amount(total);
        // Writes through the storage file instead of Insert, so TOTAL stays as given. rowid and
        // duplicate receive outputs the tests do not read.
        ASSERT_EQ(data->Access.REPARACIONES.UseFile(), Level::Benign);
        std::int64_t rowid = 0;
        int duplicate = -1;
        ASSERT_EQ(data->Access.REPARACIONES.file().insert(data->REP, rowid, duplicate),
                  storage::WriteResult::Ok);
    }
    void addLoad(std::int32_t date, const char* vehicle, const char* importe, const char* mpg = "0",
                 const char* station = "E1") {
        data->CAR.clear();
        data->CAR.FECHA = std::int64_t{date};
        data->CAR.UNIDAD = vehicle;
        data->CAR.ESTACION = station;
        data->CAR.IMPORTE = amount(importe);
        // The default "0" stores a load with zero performance.
        data->CAR.RENDIMIENTO = amount(mpg);
        ASSERT_EQ(data->Access.CARGAS.Insert(), Level::Benign);
    }
    void addTicket(std::int32_t date, const char* vehicle, const char* driver, const char* fine) {
        data->INF.clear();
        data->INF.FECHA = std::int64_t{date};
        data->INF.UNIDAD = vehicle;
        data->INF.CHOFER = driver;
        data->INF.IMPORTE = amount(fine);
        ASSERT_EQ(data->Access.INFRACCI.Insert(), Level::Benign);
    }
    void addAccident(std::int32_t date, const char* vehicle, const char* damage) {
        data->SIN.clear();
        data->SIN.FECHA = std::int64_t{date};
        data->SIN.UNIDAD = vehicle;
        data->SIN.MONTODANOS = amount(damage);
        ASSERT_EQ(data->Access.SINIESTR.Insert(), Level::Benign);
    }
    // Adds the vehicle to CLAVEGRA, the list of vehicles the charts are asked about.
    void choose(const char* vehicle, const char* description = "") {
        data->CGA.clear();
        data->CGA.CLAVE = vehicle;
        data->CGA.NOMBRE = description;
        ASSERT_EQ(data->Access.CLAVEGRA.Insert(), Level::Benign);
    }
    // Reads the chosen codes back in KEYCLAVE order from the same buffer choose writes.
    std::vector<std::string> chosen() {
        std::vector<std::string> codes;
        data->CGA.clear();
        data->Access.CLAVEGRA.Set(data->CGA.KEYCLAVE);
        while (data->Access.CLAVEGRA.Next() == Level::Benign)
            codes.push_back(data->CGA.CLAVE.text());
        return codes;
    }

    // Runs `work` on a logical thread of its own, with that thread's tables, and waits for it.
    void onThread(std::function<void()> work) {
        // s.start hands the work to another logical thread and dispatchPending runs it. done must
        // therefore be true once dispatchPending returns, or the work never ran.
        bool done = false;
        s.start([&] {
            work();
            done = true;
        });
        dispatchPending();
        ASSERT_TRUE(done);
    }

    // ---- the windows, separate from the frame
    static QWidget* separate(const QString& title) {
        QWidget* found = nullptr;
        // The last visible window with that title wins; nullptr when none is open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title) found = w;
        return found;
    }
    QWidget* open(int item, const QString& title) {
        pick(item);
        return separate(title);
    }
    template <class W> static W* in(QWidget* window, const char* name) {
        // A null window gives nullptr, so a chain of lookups fails at the assertion that checks
        // it.
        return window ? window->findChild<W*>(QString::fromUtf8(name)) : nullptr;
    }
    static QPushButton* buttonIn(QWidget* window, const QString& text) {
        if (window)
            for (auto* b : window->findChildren<QPushButton*>())
                if (b->text() == text) return b;
        return nullptr;
    }
    void press(QWidget* window, const QString& text) {
        QPushButton* b = buttonIn(window, text);
        ASSERT_NE(b, nullptr) << text.toStdString();
        b->click();
        // Pending work is dispatched so whatever the press set off has run before the test looks.
        dispatchPending();
    }
    using CatalogueTest::typeInto; // keys typed into a list
    // Types into the named entry, replacing what it showed, and leaves it with Tab.
    void typeInto(QWidget* window, const char* name, const QString& text) {
        auto* e = in<QLineEdit>(window, name);
        ASSERT_NE(e, nullptr) << name;
        // The entry must exist, or the test stops here naming the entry.
        retype(e, text);
    }
    void closeWindow(QWidget* window) {
        ASSERT_NE(window, nullptr);
        window->close();
        // Pending work runs so the window has really closed before the test goes on.
        dispatchPending();
    }
};

} // namespace karvento::graphs::testing
