#include "sample_report.h"

#include "runtime/date.h"

namespace karvento::reports::testing {

ReportLayout sampleLayout() {
    ReportLayout layout;
    layout.procedureName = "ReportePrueba";
    layout.title = "Fuel fill report";
    layout.detailArea = {500, 500, 7500, 4000};

    layout.pageHeader.height = 750;
    layout.pageHeader.controls = {
        field(1250, 0, 4969, 156, "GLO:EMPRESA", "@s60", Align::Center),
        [] {
            Control title = label(2800, 170, "Fuel fill by vehicle and station");
            title.font = FontSpec{"Arial", 10, true};
            return title;
        }(),
        field(2600, 340, 700, 167, "GLO:FECHA1", "@d6", Align::Right),
        label(3400, 340, "-"),
        field(3500, 340, 700, 167, "GLO:FECHA2", "@d6", Align::Right),
        label(100, 540, "Date"),
        label(900, 540, "Station"),
        label(4300, 540, "Gallons"),
        label(5400, 540, "Total"),
        line(0, 730, 7500, 0),
    };
    layout.pageFooter = Band{"",
                             250,
                             {
                                 label(100, 30, "Page total:"),
                                 sum(5000, 30, 750, 167, "CAR:IMPORTE", "@n-11.2"),
                                 pageNumber(6500, 30, 700, 167),
                             }};

    GroupBreak vehicle;
    vehicle.field = "CAR:UNIDAD";
    vehicle.header = {
        "", 250, {label(0, 40, "Vehicle:"), field(700, 40, 2800, 167, "UNI:DESCRIPCION", "@s40")}};
    vehicle.footer = {
        "", 250, {label(3400, 40, "Vehicle total:"), sum(5000, 40, 750, 167, "CAR:IMPORTE", "@n-11.2")}};
    GroupBreak station;
    station.field = "CAR:ESTACION";
    station.header = {"", 220, {label(200, 30, "Station:"), field(900, 30, 2800, 167, "EST:NOMBRE", "@s40")}};
    station.footer = {"",
                      220,
                      {label(3400, 30, "Station total:"), sum(4000, 30, 750, 167, "CAR:LITROS", "@n10.2"),
                       sum(5000, 30, 750, 167, "CAR:IMPORTE", "@n-11.2")}};
    layout.groups = {vehicle, station};

    layout.detail = {"DETAIL",
                     180,
                     {
                         field(0, 0, 700, 167, "CAR:FECHA", "@d6", Align::Right),
                         field(900, 0, 2800, 167, "EST:NOMBRE", "@s40"),
                         field(4000, 0, 750, 167, "CAR:LITROS", "@n10.2", Align::Right),
                         field(5000, 0, 750, 167, "CAR:IMPORTE", "@n-11.2", Align::Right),
                     }};
    layout.grandTotal = Band{"",
                             260,
                             {line(3400, 10, 2400, 0), label(3400, 60, "Total:"),
                              sum(4000, 60, 750, 167, "CAR:LITROS", "@n10.2"),
                              sum(5000, 60, 750, 167, "CAR:IMPORTE", "@n-11.2")}};
    return layout;
}

MemoryValues sampleGlobals() {
    MemoryValues globals;
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes Smith & <Sons>"));
    globals.set("GLO:FECHA1", FieldValue::date(dayNumber(2007, 3, 1)));
    globals.set("GLO:FECHA2", FieldValue::date(dayNumber(2007, 3, 31)));
    return globals;
}

MemoryRecordSource sampleRecords() {
    MemoryRecordSource records({"CAR:UNIDAD", "UNI:DESCRIPCION", "CAR:ESTACION", "EST:NOMBRE", "CAR:FECHA",
                                "CAR:LITROS", "CAR:IMPORTE"});
    struct Load {
        const char* vehicle;
        const char* description;
        const char* station;
        const char* name;
        int day;
        const char* gallons;
        const char* amount;
    };
    const Load loads[] = {
        {"A01", "Pickup 2005", "E1", "Gas del Norte", 2, "10.5", "315.00"},
        {"A01", "Pickup 2005", "E1", "Gas del Norte", 5, "12", "360.50"},
        {"A01", "Pickup 2005", "e1", "Gas del Norte", 9, "8.25", "247.75"},
        {"A01", "Pickup 2005", "E2", "Station <Sur> & Co", 11, "20", "1234.50"},
        {"A01", "Pickup 2005", "E2", "Station <Sur> & Co", 14, "15.5", "465.00"},
        {"B07", "Truck 9000", "E1", "Gas del Norte", 3, "40", "1200.00"},
        {"B07", "Truck 9000", "E1", "Gas del Norte", 8, "38.4", "1152.00"},
        {"B07", "Truck 9000", "E3", "", 12, "41", "1230.00"},
        {"B07", "Truck 9000", "E3", "", 19, "39.9", "1197.00"},
        {"B07", "Truck 9000", "E3", "", 22, "42.1", "-50.25"},
        {"B07", "Truck 9000", "E3", "", 28, "40", "1200.00"},
        {"B07", "Truck 9000", "E3", "", 31, "1234567", "99999999.99"},
    };
    for (const Load& load : loads)
        records.addRow({FieldValue::text(load.vehicle), FieldValue::text(load.description),
                        FieldValue::text(load.station), FieldValue::text(load.name),
                        FieldValue::date(dayNumber(2007, 3, load.day)),
                        FieldValue::number(*Decimal::parse(load.gallons)),
                        FieldValue::number(*Decimal::parse(load.amount))});
    return records;
}

} // namespace karvento::reports::testing
