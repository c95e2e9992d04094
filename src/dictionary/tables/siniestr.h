/*
 * Declares the accident table SINIESTR in SINIESTR.DTK: an auto-numbered ID, date and time,
 * vehicle, driver, place, type, insurer and agent, three amounts and a memo description, with six
 * keys.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Accidents.
struct SINIESTR : Record {
    static inline const TableInfo info{"SINIESTR", "SIN", "SINIESTR.DTK"};
    SINIESTR()
        : Record(info) {}

    // ID is LONG and AutoNumber; IMASIN.SINESTRO is LONG too.
    Field ID{this, "ID", LONG};
    Field FECHA{this, "FECHA", DATE};
    Field HORA{this, "HORA", TIME};
    Field UNIDAD{this, "UNIDAD", STRING(10)};
    Field CHOFER{this, "CHOFER", STRING(10)};
    Field LUGAR{this, "LUGAR", STRING(60)};
    // TIPO is STRING(20), the width of TIPSIN.DESCRIPCION.
    Field TIPO{this, "TIPO", STRING(20)};
    // ASEGURADORA is STRING(10) like ASEGURADORAS.CLAVE; its key is Optional, as is KEYTIPO.
    Field ASEGURADORA{this, "ASEGURADORA", STRING(10)};
    Field AGENTE{this, "AGENTE", STRING(40)};
    Field MONTODANOS{this, "MONTODANOS", DECIMAL(9, 2)};
    Field MONTOCUBIERTO{this, "MONTOCUBIERTO", DECIMAL(9, 2)};
    Field MONTODEDUCIBLE{this, "MONTODEDUCIBLE", DECIMAL(9, 2)};
    // The memo keeps the mixed-case stored name Descripcion.
    Field DESCRIPCION{this, "Descripcion", MEMO(1000)};
    Key KEYID{this, "KEYID", "SIN:KeyId", ID, Unique | Optional | AutoNumber};
    Key KEYTIPO{this, "KEYTIPO", "SIN:KeyTipo", TIPO, Duplicates | Optional};
    Key KEYFECHA{this, "KEYFECHA", "SIN:KeyFecha", FECHA, Duplicates};
    Key KEYUNIDAD{this, "KEYUNIDAD", "SIN:KeyUnidad", UNIDAD, Duplicates};
    Key KEYCHOFER{this, "KEYCHOFER", "SIN:KeyChofer", CHOFER, Duplicates};
    Key KEYASEGURADORA{this, "KEYASEGURADORA", "SIN:KeyAseguradora", ASEGURADORA, Duplicates | Optional};
};

} // namespace karvento
