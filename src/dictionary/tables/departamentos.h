/*
 * Declares the department table DEPARTAMENTOS in DEPARTAM.DTK, a CLAVE and a DESCRIPCION, each
 * with its own key.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Company departments.
struct DEPARTAMENTOS : Record {
    static inline const TableInfo info{"DEPARTAMENTOS", "DEP", "DEPARTAM.DTK"};
    DEPARTAMENTOS()
        : Record(info) {}

    // CLAVE is STRING(10), matching UNIDADES.DEPARTAMENTO, which the key UNI:PorDepartamento
    // indexes.
    Field CLAVE{this, "CLAVE", STRING(10)};
    Field DESCRIPCION{this, "DESCRIPCION", STRING(40)};
    Key KEYCLAVE{this, "KEYCLAVE", "DEP:KeyClave", CLAVE, Unique | Optional};
    Key KEYDESCRIPCION{this, "KEYDESCRIPCION", "DEP:KeyDescripcion", DESCRIPCION, Duplicates};
};

} // namespace karvento
