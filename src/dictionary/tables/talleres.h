/*
 * Declares the workshop table TALLERES in TALLERES.DTK with eight text fields and a unique key on
 * CLAVE.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Repair workshops.
struct TALLERES : Record {
    static inline const TableInfo info{"TALLERES", "TAL", "TALLERES.DTK"};
    TALLERES()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field NOMBRE{this, "NOMBRE", STRING(40)};
    // DIRECCIÓN and TELÉFONOS are stored with accents, unlike the same fields in ACREEDORES and
    // ESTACIONES.
    Field DIRECCION{this, "DIRECCIÓN", STRING(40)};
    Field CIUDAD{this, "CIUDAD", STRING(40)};
    Field TELEFONOS{this, "TELÉFONOS", STRING(40)};
    Field PROPIETARIO{this, "PROPIETARIO", STRING(40)};
    Field RFC{this, "RFC", STRING(20)};
    Field ESPECIALIDAD{this, "ESPECIALIDAD", STRING(40)};
    Key KEYCLAVE{this, "KEYCLAVE", "TAL:KeyClave", CLAVE, Unique | Optional};
};

} // namespace karvento
