/*
 * Declares the driver table CHOFERES in CHOFERES.DTK: identity and licence data, an insurer code
 * with policy dates and amounts, and a FOYO-free FOTO string of width 255, indexed by code, name
 * and insurer.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Drivers with their own insurance policy and photo.
struct CHOFERES : Record {
    static inline const TableInfo info{"CHOFERES", "CHO", "CHOFERES.DTK"};
    CHOFERES()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field NOMBRE{this, "NOMBRE", STRING(40)};
    Field DIRECCION{this, "DIRECCION", STRING(40)};
    Field LICENCIA{this, "LICENCIA", STRING(30)};
    Field IMSS{this, "IMSS", STRING(30)};
    // ASEGURADORA is STRING(10), the width of ASEGURADORAS.CLAVE, and KEYASEGURADORA indexes it
    // with Duplicates.
    Field ASEGURADORA{this, "ASEGURADORA", STRING(10)};
    Field POLIZA{this, "POLIZA", STRING(20)};
    Field INICIO_SEGURO{this, "INICIO_SEGURO", DATE};
    Field VENCE_SEGURO{this, "VENCE_SEGURO", DATE};
    Field FORMA_DE_PAGO{this, "FORMA_DE_PAGO", STRING(20)};
    Field COBERTURA{this, "COBERTURA", STRING(20)};
    Field DEDUCIBLE{this, "DEDUCIBLE", DECIMAL(5, 2)};
    // The stored name keeps its accents, LÍMITE_MÁXIMO, while the member is spelled LIMITE_MAXIMO.
    Field LIMITE_MAXIMO{this, "LÍMITE_MÁXIMO", DECIMAL(9, 2)};
    Field PRIMA{this, "PRIMA", DECIMAL(9, 2)};
    Field FOTO{this, "FOTO", STRING(255)};
    Key KEYCLAVE{this, "KEYCLAVE", "CHO:KeyClave", CLAVE, Unique | Optional};
    Key KEYNOMBRE{this, "KEYNOMBRE", "CHO:KeyNombre", NOMBRE, Duplicates};
    Key KEYASEGURADORA{this, "KEYASEGURADORA", "CHO:KeyAseguradora", ASEGURADORA, Duplicates};
};

} // namespace karvento
