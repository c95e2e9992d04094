/*
 * Declares the product table PRODUCTO in PRODUCTO.DTK with a code, two descriptions, four prices,
 * purchase and sale units and a PROPORCION, keyed by code and by first description.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Products sold on trips and ordered by customers.
struct PRODUCTO : Record {
    static inline const TableInfo info{"PRODUCTO", "PROD", "PRODUCTO.DTK"};
    PRODUCTO()
        : Record(info) {}

    // CLAVE is STRING(10), the width of ENTREGAS.PRODUCTO and DATOSPEDIDO.PRODUCTO.
    Field CLAVE{this, "CLAVE", STRING(10)};
    Field DESCRIPCION{this, "DESCRIPCION", STRING(40)};
    Field DESCRIPCION_2{this, "DESCRIPCION_2", STRING(40)};
    Field PRECIO_1{this, "PRECIO_1", DECIMAL(11, 2)};
    Field PRECIO_2{this, "PRECIO_2", DECIMAL(11, 2)};
    Field PRECIO_3{this, "PRECIO_3", DECIMAL(11, 2)};
    Field PRECIO_4{this, "PRECIO_4", DECIMAL(11, 2)};
    Field UNIDAD_DE_COMPRA{this, "UNIDAD_DE_COMPRA", STRING(10)};
    Field UNIDAD_DE_VENTA{this, "UNIDAD_DE_VENTA", STRING(10)};
    Field PROPORCION{this, "PROPORCION", DECIMAL(11, 2)};
    // The key labels use the lower-case prefix prod, while info gives PROD.
    Key KEYCLAVE{this, "KEYCLAVE", "prod:KEYCLAVE", CLAVE, Unique | Optional};
    Key KEYDESCRIPCION{this, "KEYDESCRIPCION", "prod:KEYDESCRIPCION", DESCRIPCION, Duplicates};
};

} // namespace karvento
