#pragma once

#include "runtime/record.h"

namespace karvento {

// Work table of the vehicles chosen for the accident-damage chart.
struct CLAVEGRA : Record {
    static inline const TableInfo info{"CLAVEGRA", "CGA", "CLAVEGRA.DTK"};
    CLAVEGRA()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field NOMBRE{this, "NOMBRE", STRING(40)};
    Key KEYCLAVE{this, "KEYCLAVE", "cga:KeyClave", CLAVE, Unique | Optional};
};

} // namespace karvento
