/*
 * Declares the creditor table for the record runtime: info gives it the name ACREEDORES, the ACR
 * prefix and the file ACREEDOR.DTK, and each Field and Key below registers itself through this.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Creditors named on trip expenses.
struct ACREEDORES : Record {
    static inline const TableInfo info{"ACREEDORES", "ACR", "ACREEDOR.DTK"};
    ACREEDORES()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field NOMBRE{this, "NOMBRE", STRING(40)};
    Field DIRECCION{this, "DIRECCION", STRING(40)};
    Field CIUDAD{this, "CIUDAD", STRING(40)};
    Field TELEFONOS{this, "TELEFONOS", STRING(40)};
    Field R_F_C{this, "R_F_C", STRING(20)};
    Field RAMO{this, "RAMO", STRING(40)};
    // Members are built in declaration order, so CLAVE and NOMBRE already exist when these keys
    // take them; CLAVE is Unique | Optional, NOMBRE allows Duplicates.
    Key KEYCLAVE{this, "KEYCLAVE", "Acr:KEYCLAVE", CLAVE, Unique | Optional};
    Key KEYNOMBRE{this, "KEYNOMBRE", "Acr:KEYNOMBRE", NOMBRE, Duplicates};
};

} // namespace karvento
