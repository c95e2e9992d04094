/*
 * Declares the fuel load table CARGAS in CARGAS.DTK: each row has a FOLIO, date, vehicle, station,
 * fuel, litres, prices, odometer readings, a RENDIMIENTO value and a TANQUELLENO byte, indexed by
 * six keys.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Fuel loads.
struct CARGAS : Record {
    static inline const TableInfo info{"CARGAS", "CAR", "CARGAS.DTK"};
    CARGAS()
        : Record(info) {}

    Field FOLIO{this, "FOLIO", LONG};
    Field FECHA{this, "FECHA", DATE};
    // UNIDAD and ESTACION are STRING(10), the width of UNIDADES.CLAVE and ESTACIONES.CLAVE.
    Field UNIDAD{this, "UNIDAD", STRING(10)};
    Field REFERENCIA{this, "REFERENCIA", STRING(20)};
    Field ESTACION{this, "ESTACION", STRING(10)};
    Field COMBUSTIBLE{this, "COMBUSTIBLE", STRING(10)};
    // TIPOGASOLINA is STRING(20), the same width as TIPGAS.DESCRIPCION.
    Field TIPOGASOLINA{this, "TIPOGASOLINA", STRING(20)};
    Field LITROS{this, "LITROS", DECIMAL(9, 2)};
    Field PRECIO_UNITARIO{this, "PRECIO_UNITARIO", DECIMAL(9, 2)};
    Field IMPORTE{this, "IMPORTE", DECIMAL(9, 2)};
    // Each load keeps two odometer values, the previous and the current one, both DECIMAL(11, 0)
    // like UNIDADES.KILOMETRAJE.
    Field KILOMETRAJE_ANTERIOR{this, "KILOMETRAJE_ANTERIOR", DECIMAL(11, 0)};
    Field KILOMETRAJE_ACTUAL{this, "KILOMETRAJE_ACTUAL", DECIMAL(11, 0)};
    Field RENDIMIENTO{this, "RENDIMIENTO", DECIMAL(11, 2)};
    Field TANQUELLENO{this, "TANQUELLENO", BYTE};
    Key KEYTIPOGAS{this, "KEYTIPOGAS", "CAR:KeyTipoGas", TIPOGASOLINA, Duplicates | Optional};
    Key KEYCOMBUSTIBLE{this, "KEYCOMBUSTIBLE", "CAR:KeyCombustible", COMBUSTIBLE, Duplicates | Optional};
    // KEYFOLIO is the one Unique AutoNumber key; the other five allow Duplicates, and among those
    // only the two fuel keys are Optional.
    Key KEYFOLIO{this, "KEYFOLIO", "CAR:KeyFolio", FOLIO, Unique | Optional | AutoNumber};
    Key KEYFECHA{this, "KEYFECHA", "CAR:KeyFecha", FECHA, Duplicates};
    Key KEYUNIDAD{this, "KEYUNIDAD", "CAR:KeyUnidad", UNIDAD, Duplicates};
    Key KEYESTACION{this, "KEYESTACION", "CAR:KeyEstacion", ESTACION, Duplicates};
};

} // namespace karvento
