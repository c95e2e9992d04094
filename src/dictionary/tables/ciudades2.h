/*
 * Declares CIUDADES2 over the same file ciudades.dtk as CIUDADES, passing &tableDef<CIUDADES> in
 * its TableInfo, which is why ciudades.h is included; its NOMBRE field and key use the CIU2
 * prefix.
 */
#pragma once

#include "dictionary/tables/ciudades.h"
#include "runtime/record.h"

namespace karvento {

// The same city names (trip destinations).
struct CIUDADES2 : Record {
    static inline const TableInfo info{"CIUDADES2", "CIU2", "ciudades.dtk", &tableDef<CIUDADES>};
    CIUDADES2()
        : Record(info) {}

    Field NOMBRE{this, "NOMBRE", STRING(40)};
    Key KEYNOMBRE{this, "KEYNOMBRE", "CIU2:KeyNombre", NOMBRE, Unique | Optional};
};

} // namespace karvento
