/*
 * Declares the ticket table INFRACCI in INFRACCI.DTK: an auto-numbered ID, document, date,
 * vehicle, driver, place, agent, reason, amount, term, a PAGADA byte and notes, with six keys.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Traffic tickets.
struct INFRACCI : Record {
    static inline const TableInfo info{"INFRACCI", "INF", "INFRACCI.DTK"};
    INFRACCI()
        : Record(info) {}

    Field ID{this, "ID", LONG};
    Field DOCUMENTO{this, "DOCUMENTO", STRING(10)};
    Field FECHA{this, "FECHA", DATE};
    Field UNIDAD{this, "UNIDAD", STRING(10)};
    Field CHOFER{this, "CHOFER", STRING(10)};
    Field LUGAR{this, "LUGAR", STRING(60)};
    Field AGENTE{this, "AGENTE", STRING(40)};
    // MOTIVO is STRING(40), the width of MOTIVOS.DESCRIPCION.
    Field MOTIVO{this, "MOTIVO", STRING(40)};
    Field IMPORTE{this, "IMPORTE", DECIMAL(9, 2)};
    Field PLAZO{this, "PLAZO", DECIMAL(3, 0)};
    Field PAGADA{this, "PAGADA", BYTE};
    // The memo is stored under the mixed-case name Notas.
    Field NOTAS{this, "Notas", MEMO(1000)};
    // Only KEYUNIDAD and KEYID are Optional; the other four keys allow Duplicates without that
    // flag.
    Key KEYUNIDAD{this, "KEYUNIDAD", "INF:KeyUnidad", UNIDAD, Duplicates | Optional};
    Key KEYID{this, "KEYID", "INF:KeyId", ID, Unique | Optional | AutoNumber};
    Key KEYDOCUMENTO{this, "KEYDOCUMENTO", "INF:KeyDocumento", DOCUMENTO, Duplicates};
    Key KEYFECHA{this, "KEYFECHA", "INF:KeyFecha", FECHA, Duplicates};
    Key KEYMOTIVO{this, "KEYMOTIVO", "INF:KeyMotivo", MOTIVO, Duplicates};
    Key KEYCHOFER{this, "KEYCHOFER", "INF:KeyChofer", CHOFER, Duplicates};
};

} // namespace karvento
