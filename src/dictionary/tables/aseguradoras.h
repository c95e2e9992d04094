/*
 * Declares the insurer table ASEGURADORAS in ASEGURAD.DTK with six text fields and a single key on
 * CLAVE.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Insurers.
struct ASEGURADORAS : Record {
    static inline const TableInfo info{"ASEGURADORAS", "ASE", "ASEGURAD.DTK"};
    ASEGURADORAS()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field NOMBRE{this, "NOMBRE", STRING(40)};
    Field DIRECCION{this, "DIRECCION", STRING(40)};
    // The stored name carries an accent, TELÉFONOS, while the member stays TELEFONOS.
    Field TELEFONOS{this, "TELÉFONOS", STRING(40)};
    Field CIUDAD{this, "CIUDAD", STRING(40)};
    Field AGENTE{this, "AGENTE", STRING(40)};
    // Unlike most CLAVE keys in these tables, this one is flagged Duplicates rather than Unique.
    Key KEYCLAVE{this, "KEYCLAVE", "ASE:KeyClave", CLAVE, Duplicates};
};

} // namespace karvento
