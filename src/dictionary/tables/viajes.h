/*
 * Declares the trip table VIAJES in VIAJES.DTK: a unique REFERENCIA, start and end dates, origin,
 * DESTRINO, vehicle, driver, kilometres, and subtotal, tax and total for both expenses and sales,
 * with five keys.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Trips with the totals of their expenses and sales.
struct VIAJES : Record {
    static inline const TableInfo info{"VIAJES", "VIA", "VIAJES.DTK"};
    VIAJES()
        : Record(info) {}

    // REFERENCIA is STRING(10), the width that GASTOSVIAJE and ENTREGAS use for their own
    // REFERENCIA, which they key with Duplicates.
    Field REFERENCIA{this, "REFERENCIA", STRING(10)};
    Field INICIO{this, "INICIO", DATE};
    Field FIN{this, "FIN", DATE};
    Field ORIGEN{this, "ORIGEN", STRING(30)};
    Field DESTRINO{this, "DESTRINO", STRING(30)};
    Field UNIDAD{this, "UNIDAD", STRING(10)};
    Field CHOFER{this, "CHOFER", STRING(10)};
    Field KILOMETROS{this, "KILOMETROS", DECIMAL(11, 0)};
    // The expense and sale totals are DECIMAL(11, 2), wider than the DECIMAL(9, 2) SUBTOTAL and
    // IVA of those line tables.
    Field SUBGASTOS{this, "SUBGASTOS", DECIMAL(11, 2)};
    Field IVAGASTOS{this, "IVAGASTOS", DECIMAL(11, 2)};
    Field TOTALGASTOS{this, "TOTALGASTOS", DECIMAL(11, 2)};
    Field SUBENTREGAS{this, "SUBENTREGAS", DECIMAL(11, 2)};
    Field IVAENTREGAS{this, "IVAENTREGAS", DECIMAL(11, 2)};
    Field TOTALENTREGAS{this, "TOTALENTREGAS", DECIMAL(11, 2)};
    Key KEYREFERENCIA{this, "KEYREFERENCIA", "VIA:KeyReferencia", REFERENCIA, Unique | Optional};
    Key KEYORIGEN{this, "KEYORIGEN", "VIA:KeyOrigen", ORIGEN, Duplicates | Optional};
    // KEYDESTINO indexes DESTRINO; the origin and destination keys are Optional, while the UNIDAD
    // and CHOFER keys are not.
    Key KEYDESTINO{this, "KEYDESTINO", "VIA:KeyDestino", DESTRINO, Duplicates | Optional};
    Key KEYUNIDAD{this, "KEYUNIDAD", "VIA:KeyUnidad", UNIDAD, Duplicates};
    Key KEYCHOFER{this, "KEYCHOFER", "VIA:KeyChofer", CHOFER, Duplicates};
};

} // namespace karvento
