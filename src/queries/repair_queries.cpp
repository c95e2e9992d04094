/*
 * Builds and runs three read-only query windows over the repairs: by date, by workshop and by
 * vehicle. Each function fills one QueryDeclaration with the tables that open with the window, the
 * settings of two lists and the controls in window order, then hands it to runQuery. The second
 * list of each window is ranged on a field of the first list's table, so it must come after that
 * list among the controls. The by-workshop and by-vehicle windows sum their second list into a
 * local LOC_TOTAL that a value control shows; the declaration refers to that local, so it must
 * stay alive while runQuery uses it.
 */
#include "queries/repair_queries.h"

#include "dictionary/session.h"
#include "platform/program_globals.h"
#include "queries/query_window.h"

namespace karvento::queries {

namespace {

// Totals are held exactly and shown wider than a total of one window can ever need.
constexpr const char* TotalPicture = "@n-25.2";

// Takes the column by value, so a column built inline can be wrapped and returned right-aligned.
BrowseColumn right(BrowseColumn column) {
    return column.alignedRight();
}

} // namespace

// Lists the repairs dated inside the range GLO:FECHA1 to GLO:FECHA2. Below them it lists the parts
// of the highlighted repair, and beside them that repair's workshop and description.
void ConsultaReparacionesFecha() {
    Session& t = session();
    QueryDeclaration query{WindowSettings::list("ConsultaReparacionesFecha", "Repairs by date")};
    query.window.designSize = {510, 256};
    // Only the parts table is named, opened with its related tables. Any other table the lists
    // read must come in as a table related to it.
    query.tables = {{&t.Relate.PIEZAS, true}};

    BrowseSettings repairs;
    // The range is read each time the list is read, with both ends included. With FECHA1 equal to
    // FECHA2 the list shows that one day's repairs.
    repairs.orders = {BrowseOrder::by(t.REP.KEYFECHA).filteredBy(inDateRange(t.REP.FECHA))};
    repairs.columns = {right(BrowseColumn::of("Bill", "@n010", t.REP.FOLIO).sized(52)),
                       BrowseColumn::of("Number", "@s20", t.REP.REFERENCIA).sized(83),
                       right(BrowseColumn::of("Date", "@d6", t.REP.FECHA).sized(46)),
                       BrowseColumn::of("Vehicle", "@s40", t.UNI.DESCRIPCION).sized(155),
                       right(BrowseColumn::of("Start", "@d6", t.REP.INICIO).sized(47)),
                       right(BrowseColumn::of("End", "@d6", t.REP.FIN).sized(47)),
                       right(BrowseColumn::of("Total", "@n10.2", t.REP.TOTAL).sized(40))};
    // Each join finds the row whose key matches the repair's field. This is how the Vehicle column
    // and the "Workshop repair" value show the highlighted repair's vehicle and workshop.
    repairs.joins = {{&t.Access.TALLERES, &t.TAL.KEYCLAVE, &t.REP.TALLER},
                     {&t.Access.UNIDADES, &t.UNI.KEYCLAVE, &t.REP.UNIDAD}};
    repairs.spoken = QStringLiteral("Repairs");

    BrowseSettings parts;
    // Shows only the parts whose bill is the highlighted repair's FOLIO. It shows none while the
    // repairs list is empty.
    parts.orders = {BrowseOrder::by(t.PIE.KEYFOLIO).rangedOn(t.REP.FOLIO)};
    parts.columns = {BrowseColumn::of("Description", "@s40", t.REF.DESCRIPCION).sized(165),
                     right(BrowseColumn::of("Qty", "@n10.2", t.PIE.CANTIDAD).sized(41)),
                     right(BrowseColumn::of("Price", "@n10.2", t.PIE.PRECIO).sized(40)),
                     right(BrowseColumn::of("Total", "@n10.2", t.PIE.IMPORTE).sized(40))};
    parts.joins = {{&t.Access.REFACCIONES, &t.REF.KEYCLAVE, &t.PIE.PIEZA}};
    parts.headerSort = false;
    parts.spoken = QStringLiteral("Parts of the repair");

    query.controls = {
        list("BRW1", t.Access.REPARACIONES, std::move(repairs), {8, 40, 494, 104}),
        sheet("By date", {4, 4, 502, 230}),
        calendar(GLO.FECHA1, "GLO:FECHA1", {10, 21, 14, 13}),
        prompt("Start:", {30, 23, 22, 10}),
        dateEntry(GLO.FECHA1, "GLO:FECHA1", {54, 22, 50, 11}),
        prompt("End:", {116, 23, 18, 10}),
        dateEntry(GLO.FECHA2, "GLO:FECHA2", {136, 22, 50, 11}),
        calendar(GLO.FECHA2, "GLO:FECHA2", {190, 21, 14, 13}),
        button("&View", {214, 20, 45, 14},
               [](QueryWindow& w) {
                   // Update runs first, so a date still being typed counts before the list is read
                   // again. Without it, the range in force would stay the one from the last entry
                   // that was left.
                   w.Update();
                   // ResetQueue reads the first declared list (BRW1) again under the current
                   // range. The parts list then follows its highlighted row.
                   w.list(0).ResetQueue();
               }),
        list("BRW8", t.Access.PIEZAS, std::move(parts), {8, 150, 300, 80}),
        text("Workshop repair:", {318, 152, 80, 10}),
        value(t.TAL.NOMBRE, "@s40", {318, 163, 184, 10}),
        text("Description:", {318, 180, 80, 10}),
        value(t.REP.DESCRIPCION, "@s40", {318, 191, 184, 10}),
        closeButton({457, 238, 45, 14}),
    };
    runQuery(std::move(query));
}

// Lists the workshops, and under them the repairs of the highlighted workshop whose date is inside
// the program-wide range. LOC_TOTAL totals the repairs listed.
void ConsultaReparacionesTalleres() {
    Session& t = session();
    Decimal LOC_TOTAL;
    QueryDeclaration query{WindowSettings::list("ConsultaReparacionesTalleres", "Repairs by workshop")};
    query.window.designSize = {507, 256};
    // The repairs open with their related tables and the workshops alone.
    query.tables = {{&t.Relate.REPARACIONES, true}, {&t.Relate.TALLERES, false}};

    BrowseSettings workshops;
    workshops.orders = {BrowseOrder::by(t.TAL.KEYCLAVE)};
    workshops.columns = {BrowseColumn::of("Code", "@s10", t.TAL.CLAVE).sized(44),
                         BrowseColumn::of("Name", "@s40", t.TAL.NOMBRE).sized(80)};
    workshops.spoken = QStringLiteral("Workshops");

    BrowseSettings repairs;
    // The range and the date filter both apply: a repair shows only if it belongs to the workshop
    // and its date is from FECHA1 to FECHA2.
    repairs.orders = {
        BrowseOrder::by(t.REP.KEYTALLER).rangedOn(t.TAL.CLAVE).filteredBy(inDateRange(t.REP.FECHA))};
    repairs.columns = {BrowseColumn::of("Date", "@d6", t.REP.FECHA).sized(48),
                       BrowseColumn::of("Vehicle", "@s40", t.UNI.DESCRIPCION).sized(160),
                       BrowseColumn::of("Year", "@s4", t.UNI.MODELO).sized(30),
                       BrowseColumn::of("Description", "@s40", t.REP.DESCRIPCION).sized(165),
                       right(BrowseColumn::of("Total", "@n10.2", t.REP.TOTAL).sized(40))};
    repairs.joins = {{&t.Access.UNIDADES, &t.UNI.KEYCLAVE, &t.REP.UNIDAD}};
    repairs.headerSort = false;
    repairs.spoken = QStringLiteral("Repairs of the workshop");
    // LOC_TOTAL follows the rows the list reads. A workshop with no repair in the range leaves
    // nothing to total.
    repairs.totals = {BrowseTotal::into(t.REP.TOTAL, LOC_TOTAL)};

    query.controls = {
        list("BRW1", t.Access.TALLERES, std::move(workshops), {8, 20, 200, 100}),
        sheet("By code", {4, 4, 499, 230}),
        dateRows({220, 22}),
        list("BRW5", t.Access.REPARACIONES, std::move(repairs), {8, 126, 491, 90}),
        text("Total:", {318, 220, 30, 10}),
        value("LOC:TOTAL", LOC_TOTAL, TotalPicture, {351, 220, 100, 10}), // under the Total column
        closeButton({454, 238, 45, 14}),
    };
    runQuery(std::move(query));
}

// Lists the vehicles with the details of the highlighted one. Under them it lists every repair of
// that vehicle, with no date filter, and LOC_TOTAL totals the repair amounts listed.
void ConsultaReparaciones() {
    Session& t = session();
    Decimal LOC_TOTAL;
    QueryDeclaration query{WindowSettings::list("ConsultaReparaciones", "Repairs view")};
    query.window.designSize = {516, 256};
    query.tables = {{&t.Relate.REPARACIONES, true}, {&t.Relate.UNIDADES, true}};

    BrowseSettings vehicles;
    vehicles.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
    vehicles.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE).sized(44),
                        BrowseColumn::of("Description", "@s40", t.UNI.DESCRIPCION).sized(165),
                        BrowseColumn::of("Type", "@s20", t.UNI.TIPO).sized(85),
                        BrowseColumn::of("Year", "@s4", t.UNI.MODELO).sized(28)};
    vehicles.joins = {{&t.Access.DEPARTAMENTOS, &t.DEP.KEYCLAVE, &t.UNI.DEPARTAMENTO}};
    vehicles.headerSort = false;
    vehicles.spoken = QStringLiteral("Vehicles");

    BrowseSettings repairs;
    // Without a date filter, LOC_TOTAL covers all repairs of the vehicle whatever their date.
    repairs.orders = {BrowseOrder::by(t.REP.KEYUNIDAD).rangedOn(t.UNI.CLAVE)};
    repairs.columns = {right(BrowseColumn::of("Date", "@d6", t.REP.FECHA).sized(48)),
                       BrowseColumn::of("Document", "@s20", t.REP.REFERENCIA).sized(87),
                       BrowseColumn::of("Start", "@d6", t.REP.INICIO).sized(47),
                       BrowseColumn::of("End", "@d6", t.REP.FIN).sized(49),
                       right(BrowseColumn::of("Amount", "@n10.2", t.REP.TOTAL).sized(40))};
    repairs.joins = {{&t.Access.TALLERES, &t.TAL.KEYCLAVE, &t.REP.TALLER}};
    repairs.spoken = QStringLiteral("Repairs of the vehicle");
    // The total is read from REP.TOTAL, the same field as the Amount column, so it matches the
    // column above it.
    repairs.totals = {BrowseTotal::into(t.REP.TOTAL, LOC_TOTAL)};

    query.controls = {
        list("BRW1", t.Access.UNIDADES, std::move(vehicles), {8, 20, 340, 100}),
        sheet("By code", {4, 4, 508, 230}),
        text("Type:", {356, 20, 80, 10}),
        value(t.UNI.TIPO, "@s20", {356, 30, 150, 10}),
        text("Mileage", {356, 44, 80, 10}),
        value(t.UNI.KILOMETRAJE, "@n011.0", {356, 54, 60, 10}),
        text("Chassis:", {356, 68, 80, 10}),
        value(t.UNI.CHASIS, "@s25", {356, 78, 150, 10}),
        text("Plate number", {356, 92, 80, 10}),
        value(t.UNI.PLACAS, "@s10", {356, 102, 150, 10}),
        text("Work shop:", {356, 116, 80, 10}),
        value(t.TAL.NOMBRE, "@s40", {356, 126, 150, 10}),
        list("BRW6", t.Access.REPARACIONES, std::move(repairs), {8, 126, 340, 92}),
        text("Description", {356, 140, 80, 10}),
        value(t.REP.DESCRIPCION, "@s40", {356, 150, 150, 10}),
        text("Total:", {146, 222, 30, 10}),
        value("LOC:TOTAL", LOC_TOTAL, TotalPicture, {179, 222, 100, 10}), // under the Amount column
        closeButton({463, 238, 45, 14}),
    };
    runQuery(std::move(query));
}

} // namespace karvento::queries
