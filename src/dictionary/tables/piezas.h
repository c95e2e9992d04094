/*
 * Declares PIEZAS in PIEZAS.DTK, the part lines of a repair: folio, part, quantity, price, amount,
 * category, vehicle and date, with keys on folio, part, category and vehicle.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Part lines of a repair.
struct PIEZAS : Record {
    static inline const TableInfo info{"PIEZAS", "PIE", "PIEZAS.DTK"};
    PIEZAS()
        : Record(info) {}

    Field FOLIO{this, "FOLIO", DECIMAL(11, 0)};
    // PIEZA and CATEGORIA are STRING(10), the widths of REFACCIONES.CLAVE and
    // CATEGORIAREFACCION.CLAVE.
    Field PIEZA{this, "PIEZA", STRING(10)};
    Field CANTIDAD{this, "CANTIDAD", DECIMAL(9, 2)};
    Field PRECIO{this, "PRECIO", DECIMAL(9, 2)};
    Field IMPORTE{this, "IMPORTE", DECIMAL(9, 2)};
    Field CATEGORIA{this, "CATEGORIA", STRING(10)};
    Field UNIDAD{this, "UNIDAD", STRING(10)};
    Field FECHA{this, "FECHA", DATE};
    // Three of the four keys are Optional; KEYPIEZA alone is not.
    Key KEYFOLIO{this, "KEYFOLIO", "PIE:KeyFolio", FOLIO, Duplicates | Optional};
    Key KEYPIEZA{this, "KEYPIEZA", "PIE:KeyPieza", PIEZA, Duplicates};
    Key KEYCATEGORIA{this, "KEYCATEGORIA", "PIE:KeyCategoria", CATEGORIA, Duplicates | Optional};
    Key KEYUNIDAD{this, "KEYUNIDAD", "PIE:KeyUnidad", UNIDAD, Duplicates | Optional};
};

} // namespace karvento
