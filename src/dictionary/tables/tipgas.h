/*
 * Declares the fuel type table TIPGAS in TIPGAS.DTK, one unique DESCRIPCION of width 20, the width
 * CARGAS.TIPOGASOLINA uses.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Fuel types.
struct TIPGAS : Record {
    static inline const TableInfo info{"TIPGAS", "TIP", "TIPGAS.DTK"};
    TIPGAS()
        : Record(info) {}

    Field DESCRIPCION{this, "DESCRIPCION", STRING(20)};
    Key KEYDESCRIPCION{this, "KEYDESCRIPCION", "TIP:KeyDescripcion", DESCRIPCION, Unique | Optional};
};

} // namespace karvento
