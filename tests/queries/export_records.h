#pragma once

#include "dictionary/session.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "support/recording_sheet.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

namespace karvento::queries::testing {

// Adds one record to a table as a form leaves it: the buffer cleared, filled, inserted.
inline void add(FileManager& table, const std::function<void()>& fill) {
    table.Open();
    table.buffer().clear();
    fill();
    EXPECT_EQ(table.Insert(), 0) << table.fileName();
    table.Close();
}

// The same, written into the file as it stands (numbered as the program numbers it), past the figures the
// managers would work out from its lines.
inline void addAsStored(FileManager& table, const std::function<void()>& fill) {
    table.Open();
    table.buffer().clear();
    fill();
    std::int64_t rowid = 0;
    int duplicate = -1;
    EXPECT_EQ(table.UseFile(), 0);
    for (int k = 0; k < table.buffer().keyCount(); ++k)
        if (const Key& key = table.buffer().key(k); key.def().autoNumber)
            key.field() = table.file().highest(key.index()) + 1;
    EXPECT_EQ(table.file().insert(table.buffer(), rowid, duplicate), storage::WriteResult::Ok)
        << table.fileName();
    table.Close();
}

// A text cell as an export writes a field of that length.
inline RecordedCell padded(std::string_view text, std::size_t length) {
    return textCell(paddedTo(text, length));
}

inline Decimal amount(const char* text) {
    return Decimal::parse(text).value_or(Decimal());
}

inline void vehicle(Session& t, const char* code, const char* description) {
    add(t.Access.UNIDADES, [&] {
        t.UNI.CLAVE = code;
        t.UNI.DESCRIPCION = description;
    });
}

inline void workshop(Session& t, const char* code, const char* name) {
    add(t.Access.TALLERES, [&] {
        t.TAL.CLAVE = code;
        t.TAL.NOMBRE = name;
    });
}

inline void station(Session& t, const char* code, const char* name) {
    add(t.Access.ESTACIONES, [&] {
        t.EST.CLAVE = code;
        t.EST.NOMBRE = name;
    });
}

inline void customer(Session& t, const char* code, const char* name) {
    add(t.Access.CLIENTES, [&] {
        t.CLI.CLAVE = code;
        t.CLI.NOMBRE = name;
    });
}

inline void driver(Session& t, const char* code, const char* name) {
    add(t.Access.CHOFERES, [&] {
        t.CHO.CLAVE = code;
        t.CHO.NOMBRE = name;
    });
}

struct Repair {
    const char* unit = "";
    std::int32_t fecha = 0;
    const char* referencia = "";
    const char* descripcion = "";
    const char* taller = "";
    std::int32_t inicio = 0;
    std::int32_t fin = 0;
    const char* subtotal = "0";
    const char* iva = "0";
    const char* total = "0";
};

// Stored with its figures as they stand, as files written before keep them: the program itself works a
// repair's figures out from its lines, which the export doesn't read.
inline void repair(Session& t, const Repair& r) {
    addAsStored(t.Access.REPARACIONES, [&] {
        t.REP.UNIDAD = r.unit;
        t.REP.FECHA = r.fecha;
        t.REP.REFERENCIA = r.referencia;
        t.REP.DESCRIPCION = r.descripcion;
        t.REP.TALLER = r.taller;
        t.REP.INICIO = r.inicio;
        t.REP.FIN = r.fin;
        t.REP.SUB_TOTAL = amount(r.subtotal);
        t.REP.IVA = amount(r.iva);
        t.REP.TOTAL = amount(r.total);
    });
}

struct Load {
    const char* unit = "";
    std::int32_t fecha = 0;
    const char* referencia = "";
    const char* estacion = "";
    const char* combustible = "";
    const char* litros = "0";
    const char* precio = "0";
    const char* importe = "0";
    const char* kilometraje = "0";
    const char* rendimiento = "0";
};

inline void load(Session& t, const Load& l) {
    add(t.Access.CARGAS, [&] {
        t.CAR.UNIDAD = l.unit;
        t.CAR.FECHA = l.fecha;
        t.CAR.REFERENCIA = l.referencia;
        t.CAR.ESTACION = l.estacion;
        t.CAR.COMBUSTIBLE = l.combustible;
        t.CAR.LITROS = amount(l.litros);
        t.CAR.PRECIO_UNITARIO = amount(l.precio);
        t.CAR.IMPORTE = amount(l.importe);
        t.CAR.KILOMETRAJE_ACTUAL = amount(l.kilometraje);
        t.CAR.RENDIMIENTO = amount(l.rendimiento);
    });
}

struct Service {
    const char* clave = "";
    const char* unit = "";
    const char* descripcion = "";
    std::int64_t periodo = 0;
    std::int32_t ultimo = 0;
};

inline void service(Session& t, const Service& s) {
    add(t.Access.SERVICIOS, [&] {
        t.SER.CLAVE = s.clave;
        t.SER.UNIDAD = s.unit;
        t.SER.DESCRIPCION = s.descripcion;
        t.SER.PERIODIIDAD = s.periodo;
        t.SER.ULTIMOSERVICIO = s.ultimo;
    });
}

struct Order {
    std::int64_t folio = 0;
    const char* unit = "";
    std::int32_t fecha = 0;
    const char* cliente = "";
    const char* chofer = "";
};

// The order gets its folio after it is numbered, as when an order of another system is typed in again.
inline void order(Session& t, const Order& o) {
    FileManager& orders = t.Access.PEDIDOS;
    orders.Open();
    orders.buffer().clear();
    t.PED.UNIDAD = o.unit;
    t.PED.FECHA = o.fecha;
    t.PED.CLIENTE = o.cliente;
    t.PED.CHOFER = o.chofer;
    ASSERT_EQ(orders.Insert(), 0);
    orders.watch();
    t.PED.FOLIO = o.folio;
    EXPECT_EQ(orders.Update(), 0);
    orders.Close();
}

struct Trip {
    const char* referencia = "";
    const char* unit = "";
    std::int32_t inicio = 0;
    std::int32_t fin = 0;
    const char* chofer = "";
    const char* origen = "";
    const char* destino = "";
    const char* kilometros = "0";
    const char* entregas = "0";
    const char* gastos = "0";
};

// Stored with its totals as they stand, as files written before keep them: the program itself works a
// trip's totals out from its lines, which the export doesn't read.
inline void trip(Session& t, const Trip& v) {
    addAsStored(t.Access.VIAJES, [&] {
        t.VIA.REFERENCIA = v.referencia;
        t.VIA.UNIDAD = v.unit;
        t.VIA.INICIO = v.inicio;
        t.VIA.FIN = v.fin;
        t.VIA.CHOFER = v.chofer;
        t.VIA.ORIGEN = v.origen;
        t.VIA.DESTRINO = v.destino;
        t.VIA.KILOMETROS = amount(v.kilometros);
        t.VIA.TOTALENTREGAS = amount(v.entregas);
        t.VIA.TOTALGASTOS = amount(v.gastos);
    });
}

} // namespace karvento::queries::testing
