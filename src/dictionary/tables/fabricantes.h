/*
 * Declares the car maker table FABRICANTES in FABRICAN.DTK, one NOMBRE of width 30, the width of
 * UNIDADES.FABRICANTE, keyed uniquely.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Car makers.
struct FABRICANTES : Record {
    static inline const TableInfo info{"FABRICANTES", "FAB", "FABRICAN.DTK"};
    FABRICANTES()
        : Record(info) {}

    Field NOMBRE{this, "NOMBRE", STRING(30)};
    Key KEYNOMBRE{this, "KEYNOMBRE", "FAB:KeyNombre", NOMBRE, Unique | Optional};
};

} // namespace karvento
