/*
 * Declares the vehicle log BITACORA in BITACORA.DTK: an ID, a date and time, the UNIDAD and CHOFER
 * codes and a memo note, with four keys.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Vehicle log.
struct BITACORA : Record {
    static inline const TableInfo info{"BITACORA", "BIT", "BITACORA.DTK"};
    BITACORA()
        : Record(info) {}

    Field ID{this, "ID", LONG};
    Field FECHA{this, "FECHA", DATE};
    Field HORA{this, "HORA", TIME};
    Field UNIDAD{this, "UNIDAD", STRING(10)};
    Field CHOFER{this, "CHOFER", STRING(10)};
    // The memo's stored name is the mixed-case Nota, unlike the upper-case names of the other
    // fields.
    Field NOTA{this, "Nota", MEMO(1000)};
    Key KEYUNIDAD{this, "KEYUNIDAD", "BIT:KeyUnidad", UNIDAD, Duplicates | Optional};
    Key KEYCHOFER{this, "KEYCHOFER", "BIT:KeyChofer", CHOFER, Duplicates | Optional};
    // KEYID is the only key here flagged AutoNumber, and it sits on the LONG field ID.
    Key KEYID{this, "KEYID", "BIT:KeyId", ID, Unique | Optional | AutoNumber};
    Key KEYFECHA{this, "KEYFECHA", "BIT:KeyFecha", FECHA, Duplicates};
};

} // namespace karvento
