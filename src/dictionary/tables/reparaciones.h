/*
 * Declares the repair table REPARACIONES in REPARACI.DTK: an auto-numbered FOLIO, reference, date,
 * vehicle, workshop, description, start and end dates, labour and parts amounts, tax rate,
 * subtotal, tax, total and notes, with five keys.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Repairs.
struct REPARACIONES : Record {
    static inline const TableInfo info{"REPARACIONES", "REP", "REPARACI.DTK"};
    REPARACIONES()
        : Record(info) {}

    Field FOLIO{this, "FOLIO", LONG};
    Field REFERENCIA{this, "REFERENCIA", STRING(20)};
    Field FECHA{this, "FECHA", DATE};
    Field UNIDAD{this, "UNIDAD", STRING(10)};
    // TALLER is STRING(10), the width of TALLERES.CLAVE, and KEYTALLER indexes it.
    Field TALLER{this, "TALLER", STRING(10)};
    Field DESCRIPCION{this, "DESCRIPCION", STRING(40)};
    Field INICIO{this, "INICIO", DATE};
    Field FIN{this, "FIN", DATE};
    Field MANO_DE_OBRA{this, "MANO_DE_OBRA", DECIMAL(7, 2)};
    // Inside REPARACIONES this member name hides any namespace-level type named REFACCIONES, such
    // as the parts table, so that type must be qualified here.
    Field REFACCIONES{this, "REFACCIONES", DECIMAL(7, 2)};
    Field PORCENTAJE_IVA{this, "PORCENTAJE_IVA", DECIMAL(5, 2)};
    Field SUB_TOTAL{this, "SUB_TOTAL", DECIMAL(7, 2)};
    Field IVA{this, "IVA", DECIMAL(7, 2)};
    Field TOTAL{this, "TOTAL", DECIMAL(7, 2)};
    Field NOTAS{this, "Notas", MEMO(1000)};
    Key KEYFOLIO{this, "KEYFOLIO", "REP:KeyFolio", FOLIO, Unique | Optional | AutoNumber};
    Key KEYFECHA{this, "KEYFECHA", "REP:KeyFecha", FECHA, Duplicates};
    Key KEYUNIDAD{this, "KEYUNIDAD", "REP:KeyUnidad", UNIDAD, Duplicates};
    Key KEYTALLER{this, "KEYTALLER", "REP:KeyTaller", TALLER, Duplicates};
    Key KEYDESCRIPCION{this, "KEYDESCRIPCION", "REP:KeyDescripcion", DESCRIPCION, Duplicates};
};

} // namespace karvento
