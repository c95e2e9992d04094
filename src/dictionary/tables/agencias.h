/*
 * Declares the car dealer table AGENCIAS, stored in AGENCIAS.DTK, with six text fields and keys on
 * CLAVE and NOMBRE.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Car dealers.
struct AGENCIAS : Record {
    static inline const TableInfo info{"AGENCIAS", "AGE", "AGENCIAS.DTK"};
    AGENCIAS()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field NOMBRE{this, "NOMBRE", STRING(50)};
    Field DIRECCION{this, "DIRECCION", STRING(50)};
    Field CIUDAD{this, "CIUDAD", STRING(40)};
    Field RFC{this, "RFC", STRING(20)};
    Field CURP{this, "CURP", STRING(20)};
    // The key labels keep the AGE prefix from info; CLAVE is Unique | Optional, while NOMBRE
    // allows Duplicates.
    Key KEYCLAVE{this, "KEYCLAVE", "AGE:KeyClave", CLAVE, Unique | Optional};
    Key KEYNOMBRE{this, "KEYNOMBRE", "AGE:KeyNombre", NOMBRE, Duplicates};
};

} // namespace karvento
