/*
 * Turns a fixed list of parent-child relations, written as table, field and key names, into
 * RelationDef entries holding table pointers and field and key indexes, and answers queries over
 * them. Resolution happens once, on the first call to relations(). Any unknown name throws
 * logic_error, so a misspelt entry stops resolution instead of yielding a partial list.
 * relationsOf, cascadesOnDelete and cascadesOnUpdate filter the resolved list by comparing
 * TableDef pointers. They rely on the definitions that findTable returns being the very objects
 * that callers pass in.
 */
#include "dictionary/relations.h"

#include "dictionary/tables.h"

#include <stdexcept>

namespace karvento {

namespace {

// One relation row as written in the list below; resolve replaces each name with a pointer or an
// index.
struct RelationText {
    const char* parent;
    const char* child;
    const char* parentField;
    const char* childField;
    const char* childKey;
    RefAction onUpdate;
    RefAction onDelete;
};

// Short names for the two actions the list uses; Clear and Restrict appear in none of its rows.
constexpr RefAction N = RefAction::None;
constexpr RefAction C = RefAction::Cascade;

// Parent, child, linking fields (parent = child), child key, on update, on delete.
const RelationText declared[] = {
    {"ACREEDORES", "GASTOSVIAJE", "ACR:CLAVE", "GAS:PROVEEDOR", "GAS:KEYPROVEEDOR", N, N},
    {"AGENCIAS", "CONTACAGENCIA", "AGE:CLAVE", "CONAG:CLAVE", "CONAG:KEYCLAVE", N, C},
    {"AGENCIAS", "UNIDADES", "AGE:CLAVE", "UNI:AGENCIA", "UNI:KEYAGENCIA", N, N},
    {"ASEGURADORAS", "SINIESTR", "ASE:CLAVE", "SIN:ASEGURADORA", "SIN:KEYASEGURADORA", N, N},
    {"ASEGURADORAS", "UNIDADES", "ASE:CLAVE", "UNI:ASEGURADORA", "UNI:PORSEGURO", N, N},
    {"CARGAS", "ESTACIONES", "CAR:ESTACION", "EST:CLAVE", "EST:KEYCLAVE", N, N},
    {"CATEGORIAREFACCION", "PIEZAS", "CAT:CLAVE", "PIE:CATEGORIA", "PIE:KEYCATEGORIA", N, N},
    {"CATGASTOS", "GASTOSVIAJE", "CATG:CLAVE", "GAS:CONCEPTO", "GAS:KEYCONCEPTO", N, N},
    {"CHOFERES", "SINIESTR", "CHO:CLAVE", "SIN:CHOFER", "SIN:KEYCHOFER", N, N},
    {"CHOFERES", "BITACORA", "CHO:CLAVE", "BIT:CHOFER", "BIT:KEYCHOFER", N, N},
    {"CHOFERES", "INFRACCI", "CHO:CLAVE", "INF:CHOFER", "INF:KEYCHOFER", N, N},
    {"CHOFERES", "PEDIDOS", "CHO:CLAVE", "PED:CHOFER", "PED:KEYCHOFER", N, N},
    {"CHOFERES", "VIAJES", "CHO:CLAVE", "VIA:CHOFER", "VIA:KEYCHOFER", N, N},
    {"CHOFERES", "UNIDADES", "CHO:CLAVE", "UNI:CHOFER", "UNI:PORCHOFER", N, N},
    {"CLIENTES", "PEDIDOS", "CLI:CLAVE", "PED:CLIENTE", "PED:KEYCLIENTE", N, N},
    {"CLIENTES", "ENTREGAS", "CLI:CLAVE", "ENT:CLIENTE", "ENT:KEYCLIENTE", N, N},
    {"DEPARTAMENTOS", "UNIDADES", "DEP:CLAVE", "UNI:DEPARTAMENTO", "UNI:PORDEPARTAMENTO", N, N},
    {"PEDIDOS", "DATOSPEDIDO", "PED:FOLIO", "DAT:FOLIO", "DAT:KEYFOLIO", N, C},
    {"PRODUCTO", "DATOSPEDIDO", "PROD:CLAVE", "DAT:PRODUCTO", "DAT:KEYPRODUCTO", N, N},
    {"PRODUCTO", "ENTREGAS", "PROD:CLAVE", "ENT:PRODUCTO", "ENT:KEYPRODUCTO", N, N},
    {"REFACCIONES", "PIEZAS", "REF:CLAVE", "PIE:PIEZA", "PIE:KEYPIEZA", N, N},
    {"REPARACIONES", "TALLERES", "REP:TALLER", "TAL:CLAVE", "TAL:KEYCLAVE", N, N},
    {"REPARACIONES", "PIEZAS", "REP:FOLIO", "PIE:FOLIO", "PIE:KEYFOLIO", C, C},
    {"SINIESTR", "IMASIN", "SIN:ID", "ISI:SINESTRO", "ISI:KEYSINIESTRO", N, C},
    {"TIPGAS", "CARGAS", "TIP:DESCRIPCION", "CAR:TIPOGASOLINA", "CAR:KEYTIPOGAS", N, N},
    {"TIPSIN", "SINIESTR", "TIS:DESCRIPCION", "SIN:TIPO", "SIN:KEYTIPO", N, N},
    {"UNIDADES", "SINIESTR", "UNI:CLAVE", "SIN:UNIDAD", "SIN:KEYUNIDAD", N, N},
    {"UNIDADES", "BITACORA", "UNI:CLAVE", "BIT:UNIDAD", "BIT:KEYUNIDAD", N, N},
    {"UNIDADES", "INFRACCI", "UNI:CLAVE", "INF:UNIDAD", "INF:KEYUNIDAD", N, N},
    {"UNIDADES", "PEDIDOS", "UNI:CLAVE", "PED:UNIDAD", "PED:KEYUNIDAD", N, N},
    {"UNIDADES", "VIAJES", "UNI:CLAVE", "VIA:UNIDAD", "VIA:KEYUNIDAD", N, N},
    {"UNIDADES", "SERVICIOS", "UNI:CLAVE", "SER:UNIDAD", "SER:KEYUNIDAD", N, N},
    {"UNIDADES", "PIEZAS", "UNI:CLAVE", "PIE:UNIDAD", "PIE:KEYUNIDAD", N, N},
    {"UNIDADES", "REPARACIONES", "UNI:CLAVE", "REP:UNIDAD", "REP:KEYUNIDAD", N, N},
    {"UNIDADES", "CARGAS", "UNI:CLAVE", "CAR:UNIDAD", "CAR:KEYUNIDAD", N, C},
    {"VIAJES", "GASTOSVIAJE", "VIA:REFERENCIA", "GAS:REFERENCIA", "GAS:KEYREFERENCIA", N, N},
    {"VIAJES", "ENTREGAS", "VIA:REFERENCIA", "ENT:REFERENCIA", "ENT:KEYREFERENCIA", N, C},
};

// Throws with the label when the table has no such field, so a bad row fails at startup rather
// than linking field 0.
const FieldDef& fieldOf(const TableDef& table, const char* label) {
    const FieldDef* f = table.findField(label);
    if (!f) throw std::logic_error(std::string("relation names an unknown field: ") + label);
    return *f;
}

// Keeps declaration order and stops at the first row naming an unknown table, field or key.
std::vector<RelationDef> resolve() {
    std::vector<RelationDef> out;
    for (const RelationText& r : declared) {
        RelationDef d;
        d.parent = findTable(r.parent);
        d.child = findTable(r.child);
        if (!d.parent || !d.child)
            throw std::logic_error(std::string("relation names an unknown table: ") + r.parent);
        d.parentField = fieldOf(*d.parent, r.parentField).index;
        d.childField = fieldOf(*d.child, r.childField).index;
        // keyIndex answers a negative index for a key the child does not have.
        d.childKey = d.child->keyIndex(r.childKey);
        if (d.childKey < 0)
            throw std::logic_error(std::string("relation names an unknown key: ") + r.childKey);
        d.onUpdate = r.onUpdate;
        d.onDelete = r.onDelete;
        out.push_back(d);
    }
    return out;
}

} // namespace

// Built once by a function-local static. If resolve throws, the static is left uninitialised, so
// the next call tries again.
const std::vector<RelationDef>& relations() {
    static const std::vector<RelationDef> all = resolve();
    return all;
}

// Two passes put the parent relations first. For UNIDADES that gives its nine children, SINIESTR
// through CARGAS, then AGENCIAS, ASEGURADORAS, CHOFERES and DEPARTAMENTOS.
std::vector<const RelationDef*> relationsOf(const TableDef& table) {
    std::vector<const RelationDef*> out;
    for (const RelationDef& r : relations())
        if (r.parent == &table) out.push_back(&r);
    for (const RelationDef& r : relations())
        if (r.child == &table) out.push_back(&r);
    return out;
}

// For UNIDADES this gives CARGAS alone; for a table with no delete cascades it is empty.
std::vector<const RelationDef*> cascadesOnDelete(const TableDef& parent) {
    std::vector<const RelationDef*> out;
    for (const RelationDef& r : relations())
        if (r.parent == &parent && r.onDelete == RefAction::Cascade) out.push_back(&r);
    return out;
}

// In the list above, only REPARACIONES to PIEZAS cascades on update; for every other parent this
// is empty.
std::vector<const RelationDef*> cascadesOnUpdate(const TableDef& parent) {
    std::vector<const RelationDef*> out;
    for (const RelationDef& r : relations())
        if (r.parent == &parent && r.onUpdate == RefAction::Cascade) out.push_back(&r);
    return out;
}

} // namespace karvento
