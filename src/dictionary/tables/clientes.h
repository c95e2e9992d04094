/*
 * Declares the customer table CLIENTES in CLIENTES.DTK with seven text fields, unique on CLAVE and
 * allowing repeated names on NOMBRE.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Customers.
struct CLIENTES : Record {
    static inline const TableInfo info{"CLIENTES", "CLI", "CLIENTES.DTK"};
    CLIENTES()
        : Record(info) {}

    // CLAVE is STRING(10), the width that PEDIDOS.CLIENTE and ENTREGAS.CLIENTE use.
    Field CLAVE{this, "CLAVE", STRING(10)};
    Field NOMBRE{this, "NOMBRE", STRING(50)};
    Field DIRECCION{this, "DIRECCION", STRING(50)};
    Field CIUDAD{this, "CIUDAD", STRING(30)};
    Field TELEFONOS{this, "TELEFONOS", STRING(30)};
    Field CODIGO_POSTAL{this, "CODIGO_POSTAL", STRING(10)};
    Field R_F_C{this, "R_F_C", STRING(20)};
    Key KEYCLAVE{this, "KEYCLAVE", "cli:KeyCLAVE", CLAVE, Unique | Optional};
    Key KEYNOMBRE{this, "KEYNOMBRE", "cli:KeyNOMBRE", NOMBRE, Duplicates};
};

} // namespace karvento
