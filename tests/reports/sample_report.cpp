/*
 * Builds the fixture shared by the report tests: a layout, the global values it prints, and twelve
 * fuel-load records. The layout has a page header and footer, two group breaks listed vehicle
 * first and station second, a detail band and a grand-total band, with sums of gallons and amounts
 * at several levels. The globals give a company name and a date range that covers every record's
 * day. The records come sorted by vehicle and then by station; they include a lower-case station
 * code, empty station names, a negative amount and a very large gallons and amount pair.
 */
#include "sample_report.h"

#include "runtime/date.h"

namespace karvento::reports::testing {

ReportLayout sampleLayout() {
    ReportLayout layout;
    layout.procedureName = "ReportePrueba";
    layout.title = "Fuel fill report";
    // The detail area uses the same units as the control positions below.
    layout.detailArea = {500, 500, 7500, 4000};

    layout.pageHeader.height = 750;
    layout.pageHeader.controls = {
        field("GLO:EMPRESA", "@s60", {.x = 1250, .y = 0, .width = 4969, .height = 156}, Align::Center),
        inFont(label("Fuel fill by vehicle and station", {.x = 2800, .y = 170}), FontSpec{"Arial", 10, true}),
        field("GLO:FECHA1", "@d6", {.x = 2600, .y = 340, .width = 700, .height = 167}, Align::Right),
        label("-", {.x = 3400, .y = 340}),
        field("GLO:FECHA2", "@d6", {.x = 3500, .y = 340, .width = 700, .height = 167}, Align::Right),
        label("Date", {.x = 100, .y = 540}),
        label("Station", {.x = 900, .y = 540}),
        label("Gallons", {.x = 4300, .y = 540}),
        label("Total", {.x = 5400, .y = 540}),
        line({.x = 0, .y = 730, .width = 7500}),
    };
    // Each page ends with a sum of CAR:IMPORTE, a label and the page number.
    layout.pageFooter =
        Band{"",
             250,
             {
                 label("Page total:", {.x = 100, .y = 30}),
                 sum("CAR:IMPORTE", "@n-11.2", {.x = 5000, .y = 30, .width = 750, .height = 167}),
                 pageNumber({.x = 6500, .y = 30, .width = 700, .height = 167}),
             }};

    // A group's header prints when its field's value changes and its footer before that, each
    // footer holding the sums for its group.
    GroupBreak vehicle;
    vehicle.field = "CAR:UNIDAD";
    vehicle.header = {"",
                      250,
                      {label("Vehicle:", {.x = 0, .y = 40}),
                       field("UNI:DESCRIPCION", "@s40", {.x = 700, .y = 40, .width = 2800, .height = 167})}};
    vehicle.footer = {"",
                      250,
                      {label("Vehicle total:", {.x = 3400, .y = 40}),
                       sum("CAR:IMPORTE", "@n-11.2", {.x = 5000, .y = 40, .width = 750, .height = 167})}};
    GroupBreak station;
    station.field = "CAR:ESTACION";
    station.header = {"",
                      220,
                      {label("Station:", {.x = 200, .y = 30}),
                       field("EST:NOMBRE", "@s40", {.x = 900, .y = 30, .width = 2800, .height = 167})}};
    station.footer = {"",
                      220,
                      {label("Station total:", {.x = 3400, .y = 30}),
                       sum("CAR:LITROS", "@n10.2", {.x = 4000, .y = 30, .width = 750, .height = 167}),
                       sum("CAR:IMPORTE", "@n-11.2", {.x = 5000, .y = 30, .width = 750, .height = 167})}};
    // Vehicle is listed before station, so vehicle is the outer break.
    layout.groups = {vehicle, station};

    // The detail band is the only band with a name, "DETAIL", and prints one line per record.
    layout.detail = {
        "DETAIL",
        180,
        {
            field("CAR:FECHA", "@d6", {.x = 0, .y = 0, .width = 700, .height = 167}, Align::Right),
            field("EST:NOMBRE", "@s40", {.x = 900, .y = 0, .width = 2800, .height = 167}),
            field("CAR:LITROS", "@n10.2", {.x = 4000, .y = 0, .width = 750, .height = 167}, Align::Right),
            field("CAR:IMPORTE", "@n-11.2", {.x = 5000, .y = 0, .width = 750, .height = 167}, Align::Right),
        }};
    // The grand total is a separate band that a test can reset to get a layout without one.
    layout.grandTotal =
        Band{"",
             260,
             {line({.x = 3400, .y = 10, .width = 2400}), label("Total:", {.x = 3400, .y = 60}),
              sum("CAR:LITROS", "@n10.2", {.x = 4000, .y = 60, .width = 750, .height = 167}),
              sum("CAR:IMPORTE", "@n-11.2", {.x = 5000, .y = 60, .width = 750, .height = 167})}};
    return layout;
}

MemoryValues sampleGlobals() {
    MemoryValues globals;
    // The name contains &, < and >, characters that HTML output has to escape.
    globals.set("GLO:EMPRESA", FieldValue::text("Transportes Smith & <Sons>"));
    // March 1 to 31, 2007, which holds every record's day from 2 to 31.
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
    // The third row's station "e1" differs from "E1" only in case; the rows for station E3 have an
    // empty name.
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
    // Gallons and amounts are parsed from text and dereferenced, so each of those strings must
    // parse as a Decimal.
    for (const Load& load : loads)
        records.addRow({FieldValue::text(load.vehicle), FieldValue::text(load.description),
                        FieldValue::text(load.station), FieldValue::text(load.name),
                        FieldValue::date(dayNumber(2007, 3, load.day)),
                        FieldValue::number(*Decimal::parse(load.gallons)),
                        FieldValue::number(*Decimal::parse(load.amount))});
    return records;
}

} // namespace karvento::reports::testing
