/*
 * Declares the part category table CATEGORIAREFACCION in CATEGORI.DTK, a CLAVE and CONCEPTO pair
 * keyed uniquely on CLAVE.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Part categories.
struct CATEGORIAREFACCION : Record {
    static inline const TableInfo info{"CATEGORIAREFACCION", "CAT", "CATEGORI.DTK"};
    CATEGORIAREFACCION()
        : Record(info) {}

    // CLAVE is STRING(10), the width PIEZAS.CATEGORIA uses.
    Field CLAVE{this, "CLAVE", STRING(10)};
    Field CONCEPTO{this, "CONCEPTO", STRING(40)};
    Key KEYCLAVE{this, "KEYCLAVE", "CAT:KeyClave", CLAVE, Unique | Optional};
};

} // namespace karvento
