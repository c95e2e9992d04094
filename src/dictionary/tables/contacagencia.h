/*
 * Declares the dealer contact table CONTACAGENCIA in CONTACAG.DTK with a code, a name, a position
 * and a telephone.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Contact persons of a car dealer.
struct CONTACAGENCIA : Record {
    static inline const TableInfo info{"CONTACAGENCIA", "CONAG", "CONTACAG.DTK"};
    CONTACAGENCIA()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field NOMBRE{this, "NOMBRE", STRING(40)};
    Field PUESTO{this, "PUESTO", STRING(30)};
    Field TELEFONO{this, "TELEFONO", STRING(20)};
    // KEYCLAVE allows Duplicates, so several contacts can share one CLAVE, which is STRING(10)
    // like AGENCIAS.CLAVE.
    Key KEYCLAVE{this, "KEYCLAVE", "conag:KeyClave", CLAVE, Duplicates};
};

} // namespace karvento
