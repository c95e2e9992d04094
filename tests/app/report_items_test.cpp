/*
 * Drives the Reports menu items as a user does, from the frame down to the report's preview.
 * fillTables writes, through a Session on the frame's data directory, one unit, two fuel loads on
 * one day, a repair with one part, two orders on one day, an infraction and an accident, all in
 * March 2026. The first test walks a table of menu numbers: it picks each item, fills its filter
 * window's dates and, where there are any, its codes, presses Save and waits for the preview. It
 * then checks the hidden progress window, closes the preview, waits for the filter to be enabled
 * again and closes it before the next item. The helpers window and button find widgets by exact
 * title and text.
 */
#include "dictionary/session.h"
#include "frame_fixture.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

namespace karvento {
namespace {

// Reports > MPG, Repairs, Fuel fill, Orders, Tickets and Accident as a user takes them: the item opens its
// filter window on the frame's thread, Save runs the report of the item's number, its preview shows.
class ReportItems : public FrameTest {
protected:
    // One record of each kind in March 2026; two fuel loads and two orders share their date.
    void fillTables() {
        // The Session works on the same data directory the frame reads, so the records written
        // here are the ones the reports see. Each table is opened before its first Insert, and a
        // return of 0 is what the test asserts.
        Session t(dataDirectory());
        t.Access.UNIDADES.Open();
        t.UNI.clear();
        t.UNI.CLAVE = "U1";
        t.UNI.DESCRIPCION = "Camión Volvo FH";
        ASSERT_EQ(t.Access.UNIDADES.Insert(), 0);
        t.Access.CARGAS.Open();
        // Two loads share a unit, day, station and fuel and differ only in amount, 500 and 700.
        for (const int amount : {500, 700}) {
            t.CAR.clear();
            t.CAR.FECHA = dayNumber(2026, 3, 10);
            t.CAR.UNIDAD = "U1";
            t.CAR.ESTACION = "E1";
            t.CAR.COMBUSTIBLE = "Diesel";
            t.CAR.IMPORTE = amount;
            ASSERT_EQ(t.Access.CARGAS.Insert(), 0);
        }
        t.Access.REPARACIONES.Open();
        t.REP.clear();
        t.REP.FOLIO = 1;
        t.REP.FECHA = dayNumber(2026, 3, 12);
        t.REP.UNIDAD = "U1";
        t.REP.TALLER = "T1";
        ASSERT_EQ(t.Access.REPARACIONES.Insert(), 0);
        // The part carries the repair's FOLIO 1, unit and date.
        t.Access.PIEZAS.Open();
        t.PIE.clear();
        t.PIE.FOLIO = 1;
        t.PIE.UNIDAD = "U1";
        t.PIE.FECHA = dayNumber(2026, 3, 12);
        t.PIE.CATEGORIA = "A";
        ASSERT_EQ(t.Access.PIEZAS.Insert(), 0);
        t.Access.PEDIDOS.Open();
        for (const int folio : {1, 2}) {
            t.PED.clear();
            t.PED.FOLIO = folio;
            t.PED.FECHA = dayNumber(2026, 3, 14);
            // Only the hour value differs between the two orders, through folio 1 and 2.
            t.PED.HORA = timeOfDay(9, folio);
            t.PED.CHOFER = "C1";
            t.PED.CLIENTE = "K1";
            ASSERT_EQ(t.Access.PEDIDOS.Insert(), 0);
        }
        t.Access.INFRACCI.Open();
        t.INF.clear();
        t.INF.FECHA = dayNumber(2026, 3, 16);
        t.INF.UNIDAD = "U1";
        t.INF.CHOFER = "C1";
        ASSERT_EQ(t.Access.INFRACCI.Insert(), 0);
        t.Access.SINIESTR.Open();
        t.SIN.clear();
        t.SIN.FECHA = dayNumber(2026, 3, 18);
        t.SIN.UNIDAD = "U1";
        t.SIN.CHOFER = "C1";
        t.SIN.ASEGURADORA = "A1";
        ASSERT_EQ(t.Access.SINIESTR.Insert(), 0);
    }

    // The visible top-level window with that title, or (when `hidden`) any.
    static QWidget* window(const QString& title, bool hidden = false) {
        // Unless hidden is set, a closed window still waiting to be destroyed is not returned. The
        // first match in topLevelWidgets order wins, and null means no window has that title.
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((hidden || w->isVisible()) && w->windowTitle() == title) return w;
        return nullptr;
    }
    static QPushButton* button(QWidget* window, const QString& text) {
        // The text is compared exactly, so any accelerator ampersand must be part of the searched
        // text; null when no button matches.
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
};

TEST_F(ReportItems, EachItemRunsItsReportThroughItsFilterWindow) {
    fillTables();
    // The range is typed as day/month/year text, 1 to 31 March 2026, so it covers every record
    // fillTables wrote.
    const QString march[] = {QStringLiteral("1/03/2026"), QStringLiteral("31/03/2026")};
    // Each row holds the menu number, the procedure whose INI section the run is expected to
    // write, the first and last code for a code filter, and what the progress window should show.
    const struct {
        int item;
        const char* procedure;
        const char* first; // null: the date filter, without codes
        const char* last;
        bool cancelIcon;
        bool byDate = false; // its progress steps through the dates, here all equal
    } items[] = {
        {-39, "ReporteRendimientos", "U1", "U1", false},
        {-42, "ReporteReparacionUnidad", "U1", "U1", true},
        {-43, "ReporteReparacionTaller", "T1", "T1", true},
        {-44, "ReporteReparacionCat", "U1", "U1", true},
        {-46, "ReporteCargasFecha", nullptr, nullptr, true, true},
        {-47, "ReporteCargasUnidad", "U1", "U1", true},
        {-48, "ReporteCargasEstacion", "E1", "E1", true},
        {-49, "ReporteCargasFecha1", nullptr, nullptr, true},
        {-51, "ReportePedidosFecha", nullptr, nullptr, false, true},
        {-53, "ReportePedidosChofer", "C1", "C1", false},
        {-54, "ReportePedidosCliente", "K1", "K1", false},
        {-62, "ReporteInfraccionesFecha", nullptr, nullptr, true, true},
        {-63, "ReporteInfraccionesUnidad", "U1", "U1", true},
        {-64, "ReporteInfraccionesChofer", "C1", "C1", true},
        {-71, "ReporteSiniestrosFecha", nullptr, nullptr, true, true},
        {-72, "ReporteSiniestrosUnidad", "U1", "U1", true},
        {-73, "ReporteSiniestrosChofer", "C1", "C1", true},
        {-74, "ReporteSiniestrosAseguradora", "A1", "A1", true},
    };
    // The frame opens only after the tables are filled.
    openFrame();
    for (const auto& item : items) {
        SCOPED_TRACE(item.procedure);
        ASSERT_TRUE(command(item.item)->isEnabled());
        pick(item.item);
        QWidget* filter = window(QStringLiteral("Filter report"));
        ASSERT_NE(filter, nullptr);
        const QList<QLineEdit*> entries = filter->findChildren<QLineEdit*>();
        // Date-only filters have two entries and code filters four, taken in findChildren order as
        // from date, to date, first code, last code.
        ASSERT_EQ(entries.size(), item.first ? 4 : 2);
        entries[0]->setText(march[0]);
        entries[1]->setText(march[1]);
        if (item.first) {
            entries[2]->setText(QString::fromUtf8(item.first));
            entries[3]->setText(QString::fromUtf8(item.last));
        }
        button(filter, QStringLiteral("Save"))->click();
        // pumpUntil keeps dispatching events until the preview exists; if it never appears, the
        // item fails.
        ASSERT_TRUE(pumpUntil([] { return window(QStringLiteral("Report Preview")) != nullptr; }));

        // The progress window, hidden behind the preview, shows how it was declared and where it ended.
        QWidget* progress = window(QStringLiteral("Printing..."), true);
        ASSERT_NE(progress, nullptr);
        // cancelIcon false means the Cancel button is expected to have a null icon.
        EXPECT_EQ(!button(progress, QStringLiteral("Cancel"))->icon().isNull(), item.cancelIcon);
        if (item.byDate) {
            QStringList texts;
            // Every label's text is gathered and joined into the failure message, so a wrong
            // percentage shows what was there instead.
            for (QLabel* label : progress->findChildren<QLabel*>())
                texts << label->text();
            EXPECT_TRUE(texts.contains(QStringLiteral("50% Completo"))) << texts.join('|').toStdString();
        }
        window(QStringLiteral("Report Preview"))->close();
        // The filter window is enabled again once the run is over, which is what the test waits on
        // before it reads the INI.
        ASSERT_TRUE(pumpUntil([filter] { return filter->isEnabled(); }));
        // A missing XPos under the procedure's name means a report other than the item's own ran.
        EXPECT_TRUE(INIMgr().fetch(QString::fromUtf8(item.procedure), QStringLiteral("XPos")).has_value())
            << "the report of the item's number kept its progress window's place";
        filter->close();
        // The close is dispatched here, so the next item's lookup cannot find this filter window.
        dispatchPending();
        ASSERT_EQ(window(QStringLiteral("Filter report")), nullptr);
    }
}

// A range holding no record opens no preview and changes nothing, and the frame's status bar says so.
TEST_F(ReportItems, ARangeOfNoRecordsSaysSoInTheStatusBar) {
    fillTables();
    openFrame();
    pick(-46); // Reports > Fuel fill > By date
    QWidget* filter = window(QStringLiteral("Filter report"));
    ASSERT_NE(filter, nullptr);
    const QList<QLineEdit*> entries = filter->findChildren<QLineEdit*>();
    ASSERT_EQ(entries.size(), 2);
    // January 2020 lies before every record fillTables wrote, so the by-date report finds none.
    entries[0]->setText(QStringLiteral("1/01/2020"));
    entries[1]->setText(QStringLiteral("31/01/2020"));
    button(filter, QStringLiteral("Save"))->click();
    auto* status = static_cast<QMainWindow*>(frameWindow())->statusBar();
    // The test waits for any status message instead of a fixed time, then checks its exact text.
    ASSERT_TRUE(pumpUntil([status] { return !status->currentMessage().isEmpty(); }));
    EXPECT_EQ(status->currentMessage(), "No records in the range");
    // The enabled filter marks the end of the run, after which neither the preview nor the
    // progress window may exist.
    ASSERT_TRUE(pumpUntil([filter] { return filter->isEnabled(); }));
    EXPECT_EQ(window(QStringLiteral("Report Preview")), nullptr);
    EXPECT_EQ(window(QStringLiteral("Printing...")), nullptr);
    EXPECT_NE(window(QStringLiteral("Filter report")), nullptr) << "the filter stays for another range";
    filter->close();
    dispatchPending();
}

} // namespace
} // namespace karvento
