/*
 * Declares ENTREGAS in ENTREGAS.DTK, the sale lines of a trip: product, quantity, unit, price,
 * subtotal, tax rate and amount, total, invoice and customer, with four keys that all allow
 * Duplicates.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Sales of a trip.
struct ENTREGAS : Record {
    static inline const TableInfo info{"ENTREGAS", "ENT", "ENTREGAS.DTK"};
    ENTREGAS()
        : Record(info) {}

    // REFERENCIA is STRING(10), the width of VIAJES.REFERENCIA, which is keyed Unique there but
    // Duplicates here.
    Field REFERENCIA{this, "REFERENCIA", STRING(10)};
    Field PRODUCTO{this, "PRODUCTO", STRING(10)};
    Field DESCRIPCION{this, "DESCRIPCION", STRING(40)};
    Field CANTIDAD{this, "CANTIDAD", DECIMAL(9, 2)};
    Field UM{this, "UM", STRING(10)};
    // The money fields here are DECIMAL(9, 2), while VIAJES holds its trip totals as DECIMAL(11,
    // 2).
    Field PRECIOUNITARIO{this, "PRECIOUNITARIO", DECIMAL(9, 2)};
    Field SUBTOTAL{this, "SUBTOTAL", DECIMAL(9, 2)};
    Field IVA{this, "IVA", DECIMAL(9, 2)};
    Field TOTAL{this, "TOTAL", DECIMAL(9, 2)};
    Field PORCENTAJEIVA{this, "PORCENTAJEIVA", DECIMAL(5, 2)};
    Field FACTURA{this, "FACTURA", STRING(10)};
    Field CLIENTE{this, "CLIENTE", STRING(10)};
    Key KEYREFERENCIA{this, "KEYREFERENCIA", "ENT:KeyReferencia", REFERENCIA, Duplicates};
    Key KEYPRODUCTO{this, "KEYPRODUCTO", "ENT:KeyProducto", PRODUCTO, Duplicates};
    Key KEYFACTURA{this, "KEYFACTURA", "ENT:KeyFactura", FACTURA, Duplicates};
    Key KEYCLIENTE{this, "KEYCLIENTE", "ENT:KeyCliente", CLIENTE, Duplicates};
};

} // namespace karvento
