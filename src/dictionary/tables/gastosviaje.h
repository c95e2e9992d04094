/*
 * Declares GASTOSVIAJE in GASTOSVI.DTK, the expense lines of a trip: date, category, invoice,
 * supplier, tax rate, subtotal, tax and total, indexed by trip reference, category and supplier.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Expenses of a trip.
struct GASTOSVIAJE : Record {
    static inline const TableInfo info{"GASTOSVIAJE", "GAS", "GASTOSVI.DTK"};
    GASTOSVIAJE()
        : Record(info) {}

    Field REFERENCIA{this, "REFERENCIA", STRING(10)};
    Field FECHA{this, "FECHA", DATE};
    // CONCEPTO and PROVEEDOR are STRING(10), the widths of CATGASTOS.CLAVE and ACREEDORES.CLAVE.
    Field CONCEPTO{this, "CONCEPTO", STRING(10)};
    Field FACTURA{this, "FACTURA", STRING(10)};
    Field PROVEEDOR{this, "PROVEEDOR", STRING(10)};
    Field PORCENTAJEIVA{this, "PORCENTAJEIVA", DECIMAL(5, 2)};
    Field SUBTOTAL{this, "SUBTOTAL", DECIMAL(9, 2)};
    Field IVA{this, "IVA", DECIMAL(9, 2)};
    Field TOTAL{this, "TOTAL", STRING(20)};
    Key KEYREFERENCIA{this, "KEYREFERENCIA", "GAS:KeyReferencia", REFERENCIA, Duplicates};
    Key KEYCONCEPTO{this, "KEYCONCEPTO", "GAS:KeyConcepto", CONCEPTO, Duplicates};
    Key KEYPROVEEDOR{this, "KEYPROVEEDOR", "GAS:KeyProveedor", PROVEEDOR, Duplicates};
};

} // namespace karvento
