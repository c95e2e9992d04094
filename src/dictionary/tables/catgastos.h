/*
 * Declares the expense category table CATGASTOS in CATGASTO.DTK with a CLAVE and a CONCEPTO, keyed
 * uniquely on CLAVE under the four-letter prefix CATG.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Categories of trip expenses.
struct CATGASTOS : Record {
    static inline const TableInfo info{"CATGASTOS", "CATG", "CATGASTO.DTK"};
    CATGASTOS()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field CONCEPTO{this, "CONCEPTO", STRING(40)};
    Key KEYCLAVE{this, "KEYCLAVE", "CATG:KeyClave", CLAVE, Unique | Optional};
};

} // namespace karvento
