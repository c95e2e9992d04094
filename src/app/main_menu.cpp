/*
 * Builds, once, the list of every command of the main frame: the menu entries in menu order, then
 * the toolbar buttons. Small helpers make each kind of entry, and each one carries the FrameAction
 * it runs. The frame walks this list from front to back to build its menus, so the order is part
 * of the contract. An entry of depth d lands in the menu of depth d-1 opened most recently before
 * it. frameCommand looks an entry up again by the number it was given.
 */
#include "app/main_menu.h"

namespace karvento {

namespace {

// A menu has an empty action of kind None, so carryOut does nothing when it is picked, and it is
// never disabled. At depth 0 it goes on the menu bar. At depth 1 it becomes a submenu of the most
// recent depth-0 menu, and the entries of depth 2 that follow fill it.
FrameCommand menu(int number, int depth, const char* text, const char* status = "") {
    return {FrameCommand::Menu, number, depth, QString::fromUtf8(text), QString::fromUtf8(status), {}};
}

// The stack size reaches startProcedure as the size of the new logical thread's stack. It is 25000
// bytes unless a larger one is given: several browses of the Files menu pass 50000.
FrameCommand start(int number, int depth, const char* text, const char* status, const char* procedure,
                   int stackBytes = 25000) {
    FrameAction action{FrameAction::StartProcedure, QString::fromUtf8(procedure), stackBytes, 0, {}};
    return {FrameCommand::Item, number, depth, QString::fromUtf8(text), QString::fromUtf8(status), action};
}

// This helper always yields depth 2, so it may only follow a submenu. The procedure stays
// FiltroFechas, which runs on the frame's own thread through callProcedure, so stackBytes is
// unused (0). The report number selects which report that filter opens.
FrameCommand dates(int number, const char* text, const char* status, int report) {
    FrameAction action{FrameAction::DateFilter, "FiltroFechas", 0, report, {}};
    return {FrameCommand::Item, number, 2, QString::fromUtf8(text), QString::fromUtf8(status), action};
}

// Works like dates, but the depth is the caller's, and the caption travels in ProcedureArguments
// to FiltroFechaUnidad. The MPG entry uses depth 1 and sits directly in the Reports menu.
FrameCommand datesAndCodes(int number, int depth, const char* text, const char* status, int report,
                           const char* caption) {
    FrameAction action{FrameAction::DateAndCodeFilter, "FiltroFechaUnidad", 0, report,
                       QString::fromUtf8(caption)};
    return {FrameCommand::Item, number, depth, QString::fromUtf8(text), QString::fromUtf8(status), action};
}

// The design text is the button's status text and tip, both cleared when the frame opens.
FrameCommand tool(int number, const char* icon, const char* designText, const char* procedure) {
    // A toolbar button always starts its procedure on a new thread with the default 25000-byte
    // stack. Its text is the icon's file name, which the frame hands to programIcon, so the button
    // itself shows no text.
    FrameAction action{FrameAction::StartProcedure, QString::fromUtf8(procedure), 25000, 0, {}};
    return {FrameCommand::ToolButton,      number, 0, QString::fromUtf8(icon),
            QString::fromUtf8(designText), action};
}

// The numbers run from -1 to -107 with no gaps. Example: -26 opens Views at depth 0. -27 opens the
// Repairs submenu at depth 1. -28 to -30 at depth 2 fall into it. Then -31 becomes the open
// submenu for -32 to -35, and -36 returns to depth 1 in Views.
std::vector<FrameCommand> build() {
    // A separator has depth 1, so it goes into whichever top menu is open where it appears, here
    // Files. Its number 0 matches no other entry, and frameCommand skips separators in any case.
    const FrameCommand separator{FrameCommand::Separator, 0, 1, {}, {}, {}};
    // The action is PrinterSetup. isBuilt answers true for it without consulting the procedure
    // table, and carryOut calls printerSetup on the frame's thread.
    FrameCommand printer{FrameCommand::Item,
                         -15,
                         1,
                         "&Printer setup",
                         "Printer setup",
                         {FrameAction::PrinterSetup, {}, 0, 0, {}}};
    // The "Alt-F4" in the text is only a label. The frame binds that key with a QShortcut of its
    // own, and both that key and this entry post CloseWindow.
    FrameCommand exit{
        FrameCommand::Item, -16, 1, "E&xit     Alt-F4", "Exit to windows", {FrameAction::Exit, {}, 0, 0, {}}};
    // A report number may repeat under a different filter, for example 9 at -48 (dates and codes)
    // and at -59 (dates). numberedReport is keyed by the filter kind as well, so the two do not
    // clash. A procedure may also appear both in a menu and on the toolbar, such as BrowseUnidades
    // at -2 and -100.
    return {
        menu(-1, 0, "&Files"),
        start(-2, 1, "&Vehicles", "Vehicles file", "BrowseUnidades", 50000),
        start(-3, 1, "&Insurance companies", "Insurance companies file", "BrowseAseguradoras", 50000),
        start(-4, 1, "Car &makers", "Car makers file", "BrowseFabricantes"),
        start(-5, 1, "Dri&vers", "Drivers file", "BrowseChoferes", 50000),
        start(-6, 1, "&Repair shops", "Repair shops file", "BrowseTalleres", 50000),
        start(-7, 1, "&Parts", "Parts file", "Refacciones"),
        start(-8, 1, "&Gas stations", "Gas stations file", "BrowseEstaciones", 50000),
        start(-9, 1, "Gas t&ypes", "Gas type file", "BrowseGasolina"),
        start(-10, 1, "&Repair categories", "Repair categories file", "ElijaCategoria"),
        start(-11, 1, "&Company departaments", "Company departaments file", "BrowseDeptos"),
        start(-12, 1, "Infraction &reasons ", "Infraction reasons file", "BrowseMotivosInf"),
        start(-13, 1, "Acci&dent types", "Accident types file", "BrowseTiposSin"),
        start(-14, 1, "Car sel&lers", "Car sellers file", "AgenciasAutom"),
        printer,
        separator,
        exit,

        menu(-17, 0, "Da&ta entry"),
        start(-18, 1, "&Gas filling", "Gas filling data entry", "BrowseCargasGasolina"),
        start(-19, 1, "&Repairs", "Repairs data entry", "BrowseReparaciones"),
        start(-20, 1, "&Service schedule", "Service schedule data entry", "Servicios"),
        start(-21, 1, "&Travels", "Travels data entry", "Viajes"),
        start(-22, 1, "&Buy orders", "Buy orders data entry", "Pedidos"),
        start(-23, 1, "Tic&kets", "Tickets data entry", "BrowseInfracciones"),
        start(-24, 1, "&Log", "Log data entry", "BrowseBitacora"),
        start(-25, 1, "Acci&dents", "Accidents data entry", "BrowseSiniestros"),

        menu(-26, 0, "Vie&ws"),
        menu(-27, 1, "Repairs"),
        start(-28, 2, "By& vehicle", "Repairs by vehicle", "ConsultaReparaciones"),
        start(-29, 2, "By repair &workshop", "Repairs by repair workshop", "ConsultaReparacionesTalleres"),
        start(-30, 2, "By &date", "Repairs by date", "ConsultaReparacionesFecha"),
        menu(-31, 1, "&Travels", "Consulta de viajes"),
        start(-32, 2, "By &vehicle", "Travels by vehicle", "ConsultaViajesUnidad"),
        start(-33, 2, "By &driver", "Travels by driver", "ConsultaViajesChofer"),
        start(-34, 2, "By &origin", "Trips by origen", "ConsultaViajesOrigen"),
        start(-35, 2, "By de&stiny", "Travels by destiny", "ConsultaViajesDestino"),
        start(-36, 1, "&Pending services", "", "Pendientes"),
        start(-37, 1, "&Insurance policy", "", "Polizas"),

        menu(-38, 0, "&Reports"),
        datesAndCodes(-39, 1, "&MPG", "MPG Report", 13, "Unidades"),
        start(-40, 1, "&Pending services", "Pending services report", "FiltroServiciosPendientes"),
        menu(-41, 1, "Repairs"),
        datesAndCodes(-42, 2, "By &vehicle", "Repairs by vehicle", 16, "Unidades"),
        datesAndCodes(-43, 2, "By &workshop store", "Repairs bye workshop store", 15, "Talleres"),
        datesAndCodes(-44, 2, "By categor&y", "Repairs by categories", 14, "Unidades"),
        menu(-45, 1, "&Fuel fill", "Fuel fill reports"),
        dates(-46, "By &date", "Fuel fill by date", 1),
        datesAndCodes(-47, 2, "By &vehicle", "Fuel fill by vehicle", 10, "Unidades"),
        datesAndCodes(-48, 2, "By &gas station", "Fuel fill by gas station", 9, "Estaciones"),
        dates(-49, "By &fuel type", "Fuel fill by fuel type", 5),
        menu(-50, 1, "&Orders", "Orders reports"),
        dates(-51, "By &date", "Orders by date report", 6),
        datesAndCodes(-52, 2, "By &vehicle", "Orders by vehicle", 2, "Unidades"),
        datesAndCodes(-53, 2, "By dr&iver", "Orders by driver", 11, "Choferes"),
        datesAndCodes(-54, 2, "By &customer", "Orders by customer", 12, "Clientes"),
        menu(-55, 1, "&Travels", "Travels report"),
        dates(-56, "By da&te", "Travels by date", 7),
        datesAndCodes(-57, 2, "By &vehicle", "Travels by vehicle", 17, "Unidades"),
        datesAndCodes(-58, 2, "By &driver", "Travels by driver", 18, "Choferes"),
        dates(-59, "By &origin", "Travels by origin", 9),
        dates(-60, "By de&stiny", "Travels by destinity", 8),
        menu(-61, 1, "&Tickets", "Tickets reports"),
        dates(-62, "By &date", "Tickets by date report", 2),
        datesAndCodes(-63, 2, "By &vehicle", "Tickets by vehicle report", 1, "Unidades"),
        datesAndCodes(-64, 2, "By dr&iver", "Tickets by driver report", 3, "Choferes"),
        start(-65, 2, "&Pending of payment", "Tickets pending of payment report",
              "ReporteInfraccionesPendientes"),
        menu(-66, 1, "&Log", "Log reports"),
        dates(-67, "By &date", "Log by daet", 3),
        datesAndCodes(-68, 2, "By d&river", "Log by car driver", 5, "Choferes"),
        datesAndCodes(-69, 2, "Por &vehicle", "Log by vehicle", 4, "Unidades"),
        menu(-70, 1, "&Accident", "Accidents report"),
        dates(-71, "By &date", "Accidents by data", 4),
        datesAndCodes(-72, 2, "By &vehicle", "Accidents by vehicle", 6, "Unidades"),
        datesAndCodes(-73, 2, "By dri&ver", "Accidents by car drivers", 7, "Choferes"),
        datesAndCodes(-74, 2, "By &insurance company", "Accidents by insurance company", 8, "Aseguradoras"),
        menu(-75, 1, "&Files"),
        start(-76, 2, "&Vehicles", "Vehicles report", "ReporteDeUnidades"),
        start(-77, 2, "Car &drivers", "Car drivers report", "ReporteChoferes"),
        start(-78, 2, "&Workshop store", "Workshop stores report", "ReporteTalleres"),
        start(-79, 2, "Gas stations", "Gas stations report", "ReporteEstaciones"),
        start(-80, 2, "I&nsurance companies", "Insurance companies report", "ReporteAseguradoras"),

        menu(-81, 0, "&Charts"),
        start(-82, 1, "&MPG", "MPG chart", "GraficosRendimiento"),
        menu(-83, 1, "&Repairs", "Repairs charts"),
        start(-84, 2, "&Annual", "Repairs - Annual chart", "GraficoReparacionesGral"),
        start(-85, 2, "By &vehicle", "Repairs by vehicle chart", "GraficoReparacionesUnidad"),
        start(-86, 2, "By work&shop store", "Repairs by workshop store chart", "GraficosReparacionTaller"),
        menu(-87, 1, "&Fuel fills", "Fuel fills charts"),
        start(-88, 2, "&Annual", "Fuel fills - annual chart", "GraficoConsumoGralCombus"),
        start(-89, 2, "By &vehicle", "Fuel fills by vehicle annual chart", "GraficosCargasUnidad"),
        start(-90, 2, "By &gas station", "Fuel fills by gas station annual chart", "GraficosCargasEstacion"),
        menu(-91, 1, "Tic&kets", "Tickets charts"),
        start(-92, 2, "&Annual", "Tickets anual chart", "GraficoInfraccionesAnual"),
        start(-93, 2, "By &vehicle", "Tickets by vehicle chart", "GraficoInfraccionesUnidad"),
        start(-94, 2, "By &driver", "Tickets by driver chart", "GraficoInfraccionesChofer"),
        menu(-95, 1, "Acc&idents", "Accidents chart"),
        start(-96, 2, "&Year", "Yearly accident chart", "GraficoSiniestrosAnual"),
        start(-97, 2, "By &vehicle", "Vehicle accident chart", "FiltroGraficoUnidades"),

        menu(-98, 0, "&Help"),
        start(-99, 1, "&User guide", "View user guide", "Manual"),

        tool(-100, "Dodge Viper.ico", "Vehicles", "BrowseUnidades"),
        tool(-101, "Gas Pump.ico", "Fuel fill", "BrowseCargasGasolina"),
        tool(-102, "PINZA.ICO", "Repairs", "BrowseReparaciones"),
        tool(-103, "CALENDAR.ICO", "Service schedule", "Servicios"),
        tool(-104, "SEMAFORO.ICO", "Pending services", "Pendientes"),
        tool(-105, "MAPA.ICO", "Travels", "Viajes"),
        tool(-106, "Moving Van.ico", "Orders", "Pedidos"),
        tool(-107, "EXP_XLS.ico", "Excel export", "MenuExcel"),
    };
}

} // namespace

// The function-local static is built on the first call only, and C++ makes that first build
// thread-safe. It lives until the program ends, so the pointers that frameCommand returns stay
// valid.
const std::vector<FrameCommand>& frameCommands() {
    static const std::vector<FrameCommand> commands = build();
    return commands;
}

// Scans the list in order and ignores separators, so asking for 0 yields null. Any number outside
// -1..-107, such as a control that is not a command, also yields null. The frame checks for null
// before using the result.
const FrameCommand* frameCommand(int number) {
    for (const FrameCommand& c : frameCommands())
        if (c.kind != FrameCommand::Separator && c.number == number) return &c;
    return nullptr;
}

} // namespace karvento
