#pragma once

// The 35 tables of the program, each declared once in its own header under tables/.
#include "dictionary/tables/acreedores.h"
#include "dictionary/tables/agencias.h"
#include "dictionary/tables/aseguradoras.h"
#include "dictionary/tables/bitacora.h"
#include "dictionary/tables/cargas.h"
#include "dictionary/tables/categoriarefaccion.h"
#include "dictionary/tables/catgastos.h"
#include "dictionary/tables/choferes.h"
#include "dictionary/tables/ciudades.h"
#include "dictionary/tables/ciudades2.h"
#include "dictionary/tables/clavegra.h"
#include "dictionary/tables/clientes.h"
#include "dictionary/tables/contacagencia.h"
#include "dictionary/tables/datospedido.h"
#include "dictionary/tables/departamentos.h"
#include "dictionary/tables/entregas.h"
#include "dictionary/tables/estaciones.h"
#include "dictionary/tables/fabricantes.h"
#include "dictionary/tables/gastosviaje.h"
#include "dictionary/tables/imasin.h"
#include "dictionary/tables/infracci.h"
#include "dictionary/tables/lineas.h"
#include "dictionary/tables/motivos.h"
#include "dictionary/tables/pedidos.h"
#include "dictionary/tables/piezas.h"
#include "dictionary/tables/producto.h"
#include "dictionary/tables/refacciones.h"
#include "dictionary/tables/reparaciones.h"
#include "dictionary/tables/servicios.h"
#include "dictionary/tables/siniestr.h"
#include "dictionary/tables/talleres.h"
#include "dictionary/tables/tipgas.h"
#include "dictionary/tables/tipsin.h"
#include "dictionary/tables/unidades.h"
#include "dictionary/tables/viajes.h"

#include <vector>

namespace karvento {

// X(TABLE, PREFIX) for every table, in the order the dictionary builds them (CIUDADES before CIUDADES2).
#define KARVENTO_TABLES(X)                                                                                   \
    X(UNIDADES, UNI)                                                                                         \
    X(CHOFERES, CHO)                                                                                         \
    X(DEPARTAMENTOS, DEP)                                                                                    \
    X(ASEGURADORAS, ASE)                                                                                     \
    X(AGENCIAS, AGE)                                                                                         \
    X(CONTACAGENCIA, CONAG)                                                                                  \
    X(FABRICANTES, FAB)                                                                                      \
    X(TIPGAS, TIP)                                                                                           \
    X(ESTACIONES, EST)                                                                                       \
    X(TALLERES, TAL)                                                                                         \
    X(REFACCIONES, REF)                                                                                      \
    X(CATEGORIAREFACCION, CAT)                                                                               \
    X(CATGASTOS, CATG)                                                                                       \
    X(ACREEDORES, ACR)                                                                                       \
    X(CLIENTES, CLI)                                                                                         \
    X(PRODUCTO, PROD)                                                                                        \
    X(MOTIVOS, MOT)                                                                                          \
    X(TIPSIN, TIS)                                                                                           \
    X(CIUDADES, CIU)                                                                                         \
    X(CIUDADES2, CIU2)                                                                                       \
    X(LINEAS, LIN)                                                                                           \
    X(CLAVEGRA, CGA)                                                                                         \
    X(CARGAS, CAR)                                                                                           \
    X(REPARACIONES, REP)                                                                                     \
    X(PIEZAS, PIE)                                                                                           \
    X(SERVICIOS, SER)                                                                                        \
    X(VIAJES, VIA)                                                                                           \
    X(GASTOSVIAJE, GAS)                                                                                      \
    X(ENTREGAS, ENT)                                                                                         \
    X(PEDIDOS, PED)                                                                                          \
    X(DATOSPEDIDO, DAT)                                                                                      \
    X(INFRACCI, INF)                                                                                         \
    X(BITACORA, BIT)                                                                                         \
    X(SINIESTR, SIN)                                                                                         \
    X(IMASIN, ISI)

// Every table's definition, in the order above.
const std::vector<const TableDef*>& allTables();
// The table with this label ("UNIDADES") or prefix ("UNI"), any letter case; null when unknown.
const TableDef* findTable(const std::string& labelOrPrefix);

} // namespace karvento
