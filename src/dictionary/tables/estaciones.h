/*
 * Declares the gas station table ESTACIONES in ESTACION.DTK with six text fields and a unique key
 * on CLAVE.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Gas stations.
struct ESTACIONES : Record {
    static inline const TableInfo info{"ESTACIONES", "EST", "ESTACION.DTK"};
    ESTACIONES()
        : Record(info) {}

    // CLAVE is STRING(10), the width of CARGAS.ESTACION, which KEYESTACION indexes.
    Field CLAVE{this, "CLAVE", STRING(10)};
    Field NOMBRE{this, "NOMBRE", STRING(40)};
    Field DIRECCION{this, "DIRECCION", STRING(40)};
    Field CIUDAD{this, "CIUDAD", STRING(40)};
    Field TELEFONOS{this, "TELEFONOS", STRING(40)};
    Field RFC{this, "RFC", STRING(20)};
    Key KEYCLAVE{this, "KEYCLAVE", "EST:KeyClave", CLAVE, Unique | Optional};
};

} // namespace karvento
