/*
 * Declares IMASIN in IMASIN.DTK, one row per accident picture with an auto-numbered ID, the
 * accident's LONG id, an ARCHIVO string of width 255 and a description.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Pictures of an accident.
struct IMASIN : Record {
    static inline const TableInfo info{"IMASIN", "ISI", "IMASIN.DTK"};
    IMASIN()
        : Record(info) {}

    Field ID{this, "ID", LONG};
    // SINESTRO is LONG like SINIESTR.ID, and KEYSINIESTRO indexes it with Duplicates.
    Field SINESTRO{this, "SINESTRO", LONG};
    Field ARCHIVO{this, "ARCHIVO", STRING(255)};
    Field DESCRIPCION{this, "DESCRIPCION", STRING(60)};
    Key KEYID{this, "KEYID", "isi:KeyId", ID, Unique | Optional | AutoNumber};
    Key KEYSINIESTRO{this, "KEYSINIESTRO", "isi:KeySiniestro", SINESTRO, Duplicates};
};

} // namespace karvento
