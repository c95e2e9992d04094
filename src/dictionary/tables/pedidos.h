/*
 * Declares the order table PEDIDOS in PEDIDOS.DTK: an auto-numbered FOLIO, date and time, vehicle,
 * driver, customer, invoice, two address lines, who prepared it, delivered and cancelled bytes and
 * observations, with six keys.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Customers' orders.
struct PEDIDOS : Record {
    static inline const TableInfo info{"PEDIDOS", "PED", "PEDIDOS.DTK"};
    PEDIDOS()
        : Record(info) {}

    // FOLIO is LONG and carries the only AutoNumber key; DATOSPEDIDO also has a FOLIO, declared
    // DECIMAL(11, 0).
    Field FOLIO{this, "FOLIO", LONG};
    Field FECHA{this, "FECHA", DATE};
    Field HORA{this, "HORA", TIME};
    Field UNIDAD{this, "UNIDAD", STRING(10)};
    Field CHOFER{this, "CHOFER", STRING(10)};
    Field CLIENTE{this, "CLIENTE", STRING(10)};
    // FACTURA is numeric here, DECIMAL(11, 0), and KEYFACTURA indexes it with Duplicates.
    Field FACTURA{this, "FACTURA", DECIMAL(11, 0)};
    Field DOMICILIO_1{this, "DOMICILIO_1", STRING(40)};
    Field DOMICILIO_2{this, "DOMICILIO_2", STRING(40)};
    Field ELABORO{this, "ELABORO", STRING(40)};
    Field ENTREGADO{this, "ENTREGADO", BYTE};
    Field CANCELADO{this, "CANCELADO", BYTE};
    Field OBSERVACIONES{this, "Observaciones", MEMO(1000)};
    Key KEYFOLIO{this, "KEYFOLIO", "PED:KeyFolio", FOLIO, Unique | Optional | AutoNumber};
    Key KEYFECHA{this, "KEYFECHA", "PED:KeyFecha", FECHA, Duplicates};
    Key KEYUNIDAD{this, "KEYUNIDAD", "PED:KeyUnidad", UNIDAD, Duplicates};
    Key KEYCHOFER{this, "KEYCHOFER", "PED:KeyChofer", CHOFER, Duplicates};
    Key KEYCLIENTE{this, "KEYCLIENTE", "PED:KeyCliente", CLIENTE, Duplicates};
    Key KEYFACTURA{this, "KEYFACTURA", "PED:KeyFactura", FACTURA, Duplicates};
};

} // namespace karvento
