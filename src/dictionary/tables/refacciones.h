/*
 * Declares the parts catalogue REFACCIONES in REFACCIO.DTK, a CLAVE and a DESCRIPCION, unique on
 * CLAVE and allowing repeated descriptions.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Parts catalogue.
struct REFACCIONES : Record {
    static inline const TableInfo info{"REFACCIONES", "REF", "REFACCIO.DTK"};
    REFACCIONES()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field DESCRIPCION{this, "DESCRIPCION", STRING(40)};
    Key KEYCLAVE{this, "KEYCLAVE", "REF:KeyClave", CLAVE, Unique | Optional};
    Key KEYDESCRIPCION{this, "KEYDESCRIPCION", "REF:KeyDescripcion", DESCRIPCION, Duplicates};
};

} // namespace karvento
