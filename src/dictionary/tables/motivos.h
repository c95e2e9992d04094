/*
 * Declares MOTIVOS in MOTIVOS.DTK, a single DESCRIPCION per ticket reason, unique and of the width
 * INFRACCI.MOTIVO uses.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Reasons of traffic tickets.
struct MOTIVOS : Record {
    static inline const TableInfo info{"MOTIVOS", "MOT", "MOTIVOS.DTK"};
    MOTIVOS()
        : Record(info) {}

    Field DESCRIPCION{this, "DESCRIPCION", STRING(40)};
    Key KEYDESCRIPCION{this, "KEYDESCRIPCION", "MOT:KeyDescripcion", DESCRIPCION, Unique | Optional};
};

} // namespace karvento
