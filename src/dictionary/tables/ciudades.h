/*
 * Declares the city name table CIUDADES in the lower-case file ciudades.dtk, a single NOMBRE field
 * keyed Unique | Optional.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// City names (trip origins).
struct CIUDADES : Record {
    static inline const TableInfo info{"CIUDADES", "CIU", "ciudades.dtk"};
    CIUDADES()
        : Record(info) {}

    Field NOMBRE{this, "NOMBRE", STRING(40)};
    Key KEYNOMBRE{this, "KEYNOMBRE", "CIU:KeyNombre", NOMBRE, Unique | Optional};
};

} // namespace karvento
