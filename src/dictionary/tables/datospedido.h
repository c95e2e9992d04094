/*
 * Declares DATOSPEDIDO in DATOSPED.DTK, one row per product and quantity of an order, found
 * through FOLIO or PRODUCTO.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Product lines of an order.
struct DATOSPEDIDO : Record {
    static inline const TableInfo info{"DATOSPEDIDO", "DAT", "DATOSPED.DTK"};
    DATOSPEDIDO()
        : Record(info) {}

    Field FOLIO{this, "FOLIO", DECIMAL(11, 0)};
    Field PRODUCTO{this, "PRODUCTO", STRING(10)};
    Field CANTIDAD{this, "CANTIDAD", DECIMAL(9, 2)};
    // Both keys allow Duplicates, so one FOLIO can carry many rows and one product can appear
    // under many folios.
    Key KEYFOLIO{this, "KEYFOLIO", "DAT:KeyFolio", FOLIO, Duplicates};
    Key KEYPRODUCTO{this, "KEYPRODUCTO", "DAT:KeyProducto", PRODUCTO, Duplicates};
};

} // namespace karvento
