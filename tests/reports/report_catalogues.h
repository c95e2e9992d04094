/*
 * Writes vehicle and driver catalogue rows through a Session so report tests have records to join
 * to. Each helper opens its file, clears the record buffer before each row so unset fields stay
 * blank, inserts the rows in the order given, then closes the file.
 */
#pragma once

#include "dictionary/session.h"

#include <initializer_list>

namespace karvento::reports::testing {

struct VehicleRow {
    // model defaults to an empty text, so a row may leave it out.
    const char *code, *description, *model = "";
};
struct DriverRow {
    const char *code, *name;
};

// The vehicles and drivers a report joins to its records, written in the order given.
inline void addVehicles(Session& t, std::initializer_list<VehicleRow> rows) {
    t.Access.UNIDADES.Open();
    for (const VehicleRow& row : rows) {
        // Clearing first keeps one row's values from carrying into the next.
        t.UNI.clear();
        t.UNI.CLAVE = row.code;
        t.UNI.DESCRIPCION = row.description;
        t.UNI.MODELO = row.model;
        t.Access.UNIDADES.Insert();
    }
    t.Access.UNIDADES.Close();
}

inline void addDrivers(Session& t, std::initializer_list<DriverRow> rows) {
    t.Access.CHOFERES.Open();
    for (const DriverRow& row : rows) {
        t.CHO.clear();
        t.CHO.CLAVE = row.code;
        t.CHO.NOMBRE = row.name;
        t.Access.CHOFERES.Insert();
    }
    t.Access.CHOFERES.Close();
}

} // namespace karvento::reports::testing
