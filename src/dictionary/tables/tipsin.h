/*
 * Declares the accident type table TIPSIN in TIPSIN.DTK, one unique DESCRIPCION of width 20, the
 * width SINIESTR.TIPO uses; its key prefix is the lower-case tis.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Accident types.
struct TIPSIN : Record {
    static inline const TableInfo info{"TIPSIN", "TIS", "TIPSIN.DTK"};
    TIPSIN()
        : Record(info) {}

    Field DESCRIPCION{this, "DESCRIPCION", STRING(20)};
    Key KEYDESCRIPCION{this, "KEYDESCRIPCION", "tis:KeyDescripcion", DESCRIPCION, Unique | Optional};
};

} // namespace karvento
