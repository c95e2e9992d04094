/*
 * Checks the frame's command table against a fixed copy of every menu, item, separator and toolbar
 * button, and then checks that the frame built from it shows the same thing. frameCommands() is
 * compared with expected row by row, and each action is turned into one string by actionOf. Other
 * tests check that numbers run from -1 to -107 in order with separators skipped, and that
 * procedureTable() and the commands name the same procedures. The FrameTest cases find each
 * QAction by number through command(), so table and frame must agree on every number.
 */
#include "app/main_menu.h"
#include "frame_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <set>

namespace karvento {
namespace {

// The frame's commands as the user sees them. Kind: M menu, I item, - separator, T toolbar button (its
// icon and design text). Action: procedure and stack, FF(n), FFU(n, caption), printer, exit.
struct Row {
    // Negative for every command; the one separator row uses 0, and the numbering test skips
    // separators by kind.
    int number;
    // 0 for top-level menus and toolbar buttons, 1 for entries of a top menu, 2 for entries of a
    // submenu.
    int depth;
    char kind;
    // Compared exactly, with & before the mnemonic and any trailing spaces kept; "Infraction
    // &reasons " must keep its final space.
    const char* text;
    // Expected as the QAction status tip, shown while the entry is highlighted. It is empty for
    // every top-level menu.
    const char* status;
    // Uses the form actionOf builds, such as "BrowseUnidades 50000" for a procedure with its stack
    // size.
    const char* action;
};

// Rows are matched by index in the order frameCommands() returns them, so a new command needs its
// row at the same position.
const Row expected[] = {
    {-1, 0, 'M', "&Files", "", ""},
    {-2, 1, 'I', "&Vehicles", "Vehicles file", "BrowseUnidades 50000"},
    {-3, 1, 'I', "&Insurance companies", "Insurance companies file", "BrowseAseguradoras 50000"},
    {-4, 1, 'I', "Car &makers", "Car makers file", "BrowseFabricantes 25000"},
    {-5, 1, 'I', "Dri&vers", "Drivers file", "BrowseChoferes 50000"},
    {-6, 1, 'I', "&Repair shops", "Repair shops file", "BrowseTalleres 50000"},
    {-7, 1, 'I', "&Parts", "Parts file", "Refacciones 25000"},
    {-8, 1, 'I', "&Gas stations", "Gas stations file", "BrowseEstaciones 50000"},
    {-9, 1, 'I', "Gas t&ypes", "Gas type file", "BrowseGasolina 25000"},
    {-10, 1, 'I', "&Repair categories", "Repair categories file", "ElijaCategoria 25000"},
    {-11, 1, 'I', "&Company departaments", "Company departaments file", "BrowseDeptos 25000"},
    {-12, 1, 'I', "Infraction &reasons ", "Infraction reasons file", "BrowseMotivosInf 25000"},
    {-13, 1, 'I', "Acci&dent types", "Accident types file", "BrowseTiposSin 25000"},
    {-14, 1, 'I', "Car sel&lers", "Car sellers file", "AgenciasAutom 25000"},
    {-15, 1, 'I', "&Printer setup", "Printer setup", "printer"},
    {0, 1, '-', "", "", ""},
    {-16, 1, 'I', "E&xit     Alt-F4", "Exit to windows", "exit"},
    {-17, 0, 'M', "Da&ta entry", "", ""},
    {-18, 1, 'I', "&Gas filling", "Gas filling data entry", "BrowseCargasGasolina 25000"},
    {-19, 1, 'I', "&Repairs", "Repairs data entry", "BrowseReparaciones 25000"},
    {-20, 1, 'I', "&Service schedule", "Service schedule data entry", "Servicios 25000"},
    {-21, 1, 'I', "&Travels", "Travels data entry", "Viajes 25000"},
    {-22, 1, 'I', "&Buy orders", "Buy orders data entry", "Pedidos 25000"},
    {-23, 1, 'I', "Tic&kets", "Tickets data entry", "BrowseInfracciones 25000"},
    {-24, 1, 'I', "&Log", "Log data entry", "BrowseBitacora 25000"},
    {-25, 1, 'I', "Acci&dents", "Accidents data entry", "BrowseSiniestros 25000"},
    {-26, 0, 'M', "Vie&ws", "", ""},
    {-27, 1, 'M', "Repairs", "", ""},
    {-28, 2, 'I', "By& vehicle", "Repairs by vehicle", "ConsultaReparaciones 25000"},
    {-29, 2, 'I', "By repair &workshop", "Repairs by repair workshop", "ConsultaReparacionesTalleres 25000"},
    {-30, 2, 'I', "By &date", "Repairs by date", "ConsultaReparacionesFecha 25000"},
    {-31, 1, 'M', "&Travels", "Consulta de viajes", ""},
    {-32, 2, 'I', "By &vehicle", "Travels by vehicle", "ConsultaViajesUnidad 25000"},
    {-33, 2, 'I', "By &driver", "Travels by driver", "ConsultaViajesChofer 25000"},
    {-34, 2, 'I', "By &origin", "Trips by origen", "ConsultaViajesOrigen 25000"},
    {-35, 2, 'I', "By de&stiny", "Travels by destiny", "ConsultaViajesDestino 25000"},
    {-36, 1, 'I', "&Pending services", "", "Pendientes 25000"},
    {-37, 1, 'I', "&Insurance policy", "", "Polizas 25000"},
    {-38, 0, 'M', "&Reports", "", ""},
    {-39, 1, 'I', "&MPG", "MPG Report", "FFU(13, Unidades)"},
    {-40, 1, 'I', "&Pending services", "Pending services report", "FiltroServiciosPendientes 25000"},
    {-41, 1, 'M', "Repairs", "", ""},
    {-42, 2, 'I', "By &vehicle", "Repairs by vehicle", "FFU(16, Unidades)"},
    {-43, 2, 'I', "By &workshop store", "Repairs bye workshop store", "FFU(15, Talleres)"},
    {-44, 2, 'I', "By categor&y", "Repairs by categories", "FFU(14, Unidades)"},
    {-45, 1, 'M', "&Fuel fill", "Fuel fill reports", ""},
    {-46, 2, 'I', "By &date", "Fuel fill by date", "FF(1)"},
    {-47, 2, 'I', "By &vehicle", "Fuel fill by vehicle", "FFU(10, Unidades)"},
    {-48, 2, 'I', "By &gas station", "Fuel fill by gas station", "FFU(9, Estaciones)"},
    {-49, 2, 'I', "By &fuel type", "Fuel fill by fuel type", "FF(5)"},
    {-50, 1, 'M', "&Orders", "Orders reports", ""},
    {-51, 2, 'I', "By &date", "Orders by date report", "FF(6)"},
    {-52, 2, 'I', "By &vehicle", "Orders by vehicle", "FFU(2, Unidades)"},
    {-53, 2, 'I', "By dr&iver", "Orders by driver", "FFU(11, Choferes)"},
    {-54, 2, 'I', "By &customer", "Orders by customer", "FFU(12, Clientes)"},
    {-55, 1, 'M', "&Travels", "Travels report", ""},
    {-56, 2, 'I', "By da&te", "Travels by date", "FF(7)"},
    {-57, 2, 'I', "By &vehicle", "Travels by vehicle", "FFU(17, Unidades)"},
    {-58, 2, 'I', "By &driver", "Travels by driver", "FFU(18, Choferes)"},
    {-59, 2, 'I', "By &origin", "Travels by origin", "FF(9)"},
    {-60, 2, 'I', "By de&stiny", "Travels by destinity", "FF(8)"},
    {-61, 1, 'M', "&Tickets", "Tickets reports", ""},
    {-62, 2, 'I', "By &date", "Tickets by date report", "FF(2)"},
    {-63, 2, 'I', "By &vehicle", "Tickets by vehicle report", "FFU(1, Unidades)"},
    {-64, 2, 'I', "By dr&iver", "Tickets by driver report", "FFU(3, Choferes)"},
    {-65, 2, 'I', "&Pending of payment", "Tickets pending of payment report",
     "ReporteInfraccionesPendientes 25000"},
    {-66, 1, 'M', "&Log", "Log reports", ""},
    {-67, 2, 'I', "By &date", "Log by daet", "FF(3)"},
    {-68, 2, 'I', "By d&river", "Log by car driver", "FFU(5, Choferes)"},
    {-69, 2, 'I', "Por &vehicle", "Log by vehicle", "FFU(4, Unidades)"},
    {-70, 1, 'M', "&Accident", "Accidents report", ""},
    {-71, 2, 'I', "By &date", "Accidents by data", "FF(4)"},
    {-72, 2, 'I', "By &vehicle", "Accidents by vehicle", "FFU(6, Unidades)"},
    {-73, 2, 'I', "By dri&ver", "Accidents by car drivers", "FFU(7, Choferes)"},
    {-74, 2, 'I', "By &insurance company", "Accidents by insurance company", "FFU(8, Aseguradoras)"},
    {-75, 1, 'M', "&Files", "", ""},
    {-76, 2, 'I', "&Vehicles", "Vehicles report", "ReporteDeUnidades 25000"},
    {-77, 2, 'I', "Car &drivers", "Car drivers report", "ReporteChoferes 25000"},
    {-78, 2, 'I', "&Workshop store", "Workshop stores report", "ReporteTalleres 25000"},
    {-79, 2, 'I', "Gas stations", "Gas stations report", "ReporteEstaciones 25000"},
    {-80, 2, 'I', "I&nsurance companies", "Insurance companies report", "ReporteAseguradoras 25000"},
    {-81, 0, 'M', "&Charts", "", ""},
    {-82, 1, 'I', "&MPG", "MPG chart", "GraficosRendimiento 25000"},
    {-83, 1, 'M', "&Repairs", "Repairs charts", ""},
    {-84, 2, 'I', "&Annual", "Repairs - Annual chart", "GraficoReparacionesGral 25000"},
    {-85, 2, 'I', "By &vehicle", "Repairs by vehicle chart", "GraficoReparacionesUnidad 25000"},
    {-86, 2, 'I', "By work&shop store", "Repairs by workshop store chart", "GraficosReparacionTaller 25000"},
    {-87, 1, 'M', "&Fuel fills", "Fuel fills charts", ""},
    {-88, 2, 'I', "&Annual", "Fuel fills - annual chart", "GraficoConsumoGralCombus 25000"},
    {-89, 2, 'I', "By &vehicle", "Fuel fills by vehicle annual chart", "GraficosCargasUnidad 25000"},
    {-90, 2, 'I', "By &gas station", "Fuel fills by gas station annual chart",
     "GraficosCargasEstacion 25000"},
    {-91, 1, 'M', "Tic&kets", "Tickets charts", ""},
    {-92, 2, 'I', "&Annual", "Tickets anual chart", "GraficoInfraccionesAnual 25000"},
    {-93, 2, 'I', "By &vehicle", "Tickets by vehicle chart", "GraficoInfraccionesUnidad 25000"},
    {-94, 2, 'I', "By &driver", "Tickets by driver chart", "GraficoInfraccionesChofer 25000"},
    {-95, 1, 'M', "Acc&idents", "Accidents chart", ""},
    {-96, 2, 'I', "&Year", "Yearly accident chart", "GraficoSiniestrosAnual 25000"},
    {-97, 2, 'I', "By &vehicle", "Vehicle accident chart", "FiltroGraficoUnidades 25000"},
    {-98, 0, 'M', "&Help", "", ""},
    {-99, 1, 'I', "&User guide", "View user guide", "Manual 25000"},
    {-100, 0, 'T', "Dodge Viper.ico", "Vehicles", "BrowseUnidades 25000"},
    {-101, 0, 'T', "Gas Pump.ico", "Fuel fill", "BrowseCargasGasolina 25000"},
    {-102, 0, 'T', "PINZA.ICO", "Repairs", "BrowseReparaciones 25000"},
    {-103, 0, 'T', "CALENDAR.ICO", "Service schedule", "Servicios 25000"},
    {-104, 0, 'T', "SEMAFORO.ICO", "Pending services", "Pendientes 25000"},
    {-105, 0, 'T', "MAPA.ICO", "Travels", "Viajes 25000"},
    {-106, 0, 'T', "Moving Van.ico", "Orders", "Pedidos 25000"},
    {-107, 0, 'T', "EXP_XLS.ico", "Excel export", "MenuExcel 25000"},
};

// Maps the enum to the letter used in expected. '?' appears only for a value outside the four
// cases, and it then matches no row.
char kindOf(const FrameCommand& c) {
    switch (c.kind) {
    case FrameCommand::Menu:
        return 'M';
    case FrameCommand::Item:
        return 'I';
    case FrameCommand::Separator:
        return '-';
    case FrameCommand::ToolButton:
        return 'T';
    }
    return '?';
}

// A filter action whose procedure is not the expected filter procedure becomes "?", so it cannot
// pass the comparison.
QString actionOf(const FrameAction& a) {
    switch (a.kind) {
    case FrameAction::None:
        return {};
    case FrameAction::StartProcedure:
        // Procedure BrowseUnidades with stackBytes 50000 gives "BrowseUnidades 50000".
        return QStringLiteral("%1 %2").arg(a.procedure).arg(a.stackBytes);
    case FrameAction::DateFilter:
        // Only the report number is kept; report 3 gives "FF(3)".
        return a.procedure == "FiltroFechas" ? QStringLiteral("FF(%1)").arg(a.report) : QString("?");
    case FrameAction::DateAndCodeFilter:
        // Report 10 with caption Unidades gives "FFU(10, Unidades)".
        return a.procedure == "FiltroFechaUnidad" ? QStringLiteral("FFU(%1, %2)").arg(a.report).arg(a.caption)
                                                  : QString("?");
    case FrameAction::PrinterSetup:
        return QStringLiteral("printer");
    case FrameAction::Exit:
        return QStringLiteral("exit");
    }
    // Reached only for a kind outside the cases. The empty string then matches only rows with no
    // action.
    return {};
}

TEST(MenuTable, EveryEntryHasItsNumberTextStatusTextAndAction) {
    const std::vector<FrameCommand>& commands = frameCommands();
    // Stops the test before indexing either array past its end when the counts differ.
    ASSERT_EQ(commands.size(), std::size(expected));
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const FrameCommand& c = commands[i];
        const Row& row = expected[i];
        // Labels every failure in this iteration with the expected row's number.
        SCOPED_TRACE(row.number);
        EXPECT_EQ(c.number, row.number);
        EXPECT_EQ(c.depth, row.depth);
        EXPECT_EQ(kindOf(c), row.kind);
        EXPECT_EQ(c.text, QString::fromUtf8(row.text));
        EXPECT_EQ(c.statusText, QString::fromUtf8(row.status));
        EXPECT_EQ(actionOf(c.action), QString::fromUtf8(row.action));
    }
}

TEST(MenuTable, NumbersRunFromMinusOneToMinus107EachWiredOnce) {
    std::vector<int> numbers;
    // Separators carry no place in the numbering, so they are left out before positions are
    // compared.
    for (const FrameCommand& c : frameCommands())
        if (c.kind != FrameCommand::Separator) numbers.push_back(c.number);
    // 107 numbered commands plus one separator make the 108 rows of expected. Asserting first
    // keeps the indexing below in range.
    ASSERT_EQ(numbers.size(), 107u);
    // The i-th numbered command must be -(i+1). Exit comes right after the separator and is still
    // the 16th numbered command, -16.
    for (int i = 0; i < 107; ++i)
        EXPECT_EQ(numbers[static_cast<std::size_t>(i)], -(i + 1));
}

// Every procedure the program has built is reached from the frame, under the name a command gives.
TEST(MenuTable, EveryBuiltProcedureIsReachedFromACommand) {
    std::set<QString> named;
    for (const FrameCommand& c : frameCommands())
        if (!c.action.procedure.isEmpty()) named.insert(c.action.procedure);
    // Each entry in procedureTable() must be named by some command and must hold a non-null
    // procedure.
    for (const auto& [name, procedure] : procedureTable()) {
        EXPECT_TRUE(named.count(name)) << name.toStdString();
        EXPECT_TRUE(procedure) << name.toStdString();
    }
    // The check in the other direction for these eleven names, each reached through a filter
    // action or a report command: each must be in procedureTable().
    for (const char* built :
         {"Manual", "FiltroFechas", "FiltroFechaUnidad", "FiltroServiciosPendientes", "ReporteAseguradoras",
          "ReporteChoferes", "ReporteEstaciones", "ReporteTalleres", "ReporteDeUnidades", "MenuExcel",
          "ReporteInfraccionesPendientes"})
        EXPECT_TRUE(procedureTable().count(built)) << built;
}

// The frame built from the table: the same texts and status texts on screen, toolbar buttons with icons
// only and nothing in their status text or tip once the frame is open.
TEST_F(FrameTest, ShowsTheTableOnItsMenusAndToolbar) {
    openFrame();
    std::set<int> seen;
    for (const FrameCommand& c : frameCommands()) {
        if (c.kind == FrameCommand::Separator) continue;
        // command() finds the frame's QAction by number; null means the frame never built that
        // entry.
        QAction* action = command(c.number);
        ASSERT_NE(action, nullptr) << c.number;
        seen.insert(c.number);
        if (c.kind == FrameCommand::ToolButton) {
            EXPECT_TRUE(action->text().isEmpty());
            EXPECT_TRUE(action->statusTip().isEmpty()) << c.number;
            EXPECT_TRUE(action->toolTip().isEmpty()) << c.number;
            EXPECT_FALSE(action->icon().isNull()) << c.number;
        } else {
            EXPECT_EQ(action->text(), c.text);
            EXPECT_EQ(action->statusTip(), c.statusText);
            // Only menu rows carry a submenu; an item with one, or a menu without one, fails.
            EXPECT_EQ(action->menu() != nullptr, c.kind == FrameCommand::Menu) << c.number;
        }
    }
    // Duplicate numbers would make this set smaller than 107.
    EXPECT_EQ(seen.size(), 107u);
    // Eight matches the eight T rows, so nothing else may sit on the toolbar.
    EXPECT_EQ(frameWindow()->findChild<QToolBar*>()->actions().size(), 8);
    // The separator stands between printer setup and exit.
    const QList<QAction*> files = command(-1)->menu()->actions();
    // 14 items from -2 to -15, the separator and Exit make 16.
    ASSERT_EQ(files.size(), 16);
    EXPECT_TRUE(files[14]->isSeparator());
    // Exit is identified by the command number stored in the action's data().
    EXPECT_EQ(files[15]->data().toInt(), -16);
}

TEST_F(FrameTest, TheStatusBarShowsTheHighlightedItemsText) {
    openFrame();
    // Making Files the bar's active action opens its menu, so an item inside it can then be
    // highlighted.
    frameWindow()->findChild<QMenuBar*>()->setActiveAction(command(-1)); // the Files menu opens
    dispatchPending();
    // Highlighting Drivers (-5) should send its status tip to the status bar.
    command(-1)->menu()->setActiveAction(command(-5));
    dispatchPending();
    EXPECT_EQ(frameWindow()->findChild<QStatusBar*>()->currentMessage(), "Drivers file");
}

} // namespace
} // namespace karvento
