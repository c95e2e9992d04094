/*
 * Declares SERVICIOS in SERVICIO.DTK, one row per scheduled service of a vehicle with its
 * PERIODIIDAD, a kilometre reading, the last service date and kilometres, and an AVISAR number.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Scheduled services of a vehicle.
struct SERVICIOS : Record {
    static inline const TableInfo info{"SERVICIOS", "SER", "SERVICIO.DTK"};
    SERVICIOS()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    // UNIDAD is STRING(10) like UNIDADES.CLAVE, and KEYUNIDAD allows Duplicates so one vehicle can
    // have many services.
    Field UNIDAD{this, "UNIDAD", STRING(10)};
    Field DESCRIPCION{this, "DESCRIPCION", STRING(40)};
    Field PERIODIIDAD{this, "PERIODIIDAD", DECIMAL(5, 0)};
    Field KILOMETRAJE{this, "KILOMETRAJE", DECIMAL(11, 0)};
    Field ULTIMOSERVICIO{this, "ULTIMOSERVICIO", DATE};
    Field KILOMETROSSERVICIO{this, "KILOMETROSSERVICIO", DECIMAL(11, 0)};
    Field AVISAR{this, "AVISAR", DECIMAL(3, 0)};
    Key KEYCLAVE{this, "KEYCLAVE", "SER:KeyClave", CLAVE, Unique | Optional};
    Key KEYUNIDAD{this, "KEYUNIDAD", "SER:KeyUnidad", UNIDAD, Duplicates};
};

} // namespace karvento
