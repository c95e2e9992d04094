/*
 * Declares the vehicle table UNIDADES in UNIDADES.DTK. Plain fields describe the vehicle, its
 * driver, department and policy; four ten-element arrays hold coverage, deductible, limit and
 * premium lines; and five Groups are each given the first and last field of a run, under SEGURO,
 * COLOR, NEUMATICOS, MOTOR and COMPRA. Six keys index code, dealer, description, driver, insurer
 * and department.
 */
#pragma once

#include "runtime/record.h"

namespace karvento {

// Vehicles with their insurance policy, colours, tyres, engine and purchase.
struct UNIDADES : Record {
    static inline const TableInfo info{"UNIDADES", "UNI", "UNIDADES.DTK"};
    UNIDADES()
        : Record(info) {}

    Field CLAVE{this, "CLAVE", STRING(10)};
    Field DESCRIPCION{this, "DESCRIPCION", STRING(40)};
    // FABRICANTE is STRING(30), the width of FABRICANTES.NOMBRE.
    Field FABRICANTE{this, "FABRICANTE", STRING(30)};
    Field TIPO{this, "TIPO", STRING(20)};
    Field MODELO{this, "MODELO", STRING(4)};
    Field KILOMETRAJE{this, "KILOMETRAJE", DECIMAL(11, 0)};
    Field FUERADESERVICIO{this, "FUERADESERVICIO", BYTE};
    Field CHASIS{this, "CHASIS", STRING(25)};
    Field PLACAS{this, "PLACAS", STRING(10)};
    Field CAPACIDAD{this, "CAPACIDAD", STRING(20)};
    // CHOFER and DEPARTAMENTO are STRING(10), the widths of CHOFERES.CLAVE and
    // DEPARTAMENTOS.CLAVE.
    Field CHOFER{this, "CHOFER", STRING(10)};
    Field TANQUE{this, "TANQUE", STRING(20)};
    Field TRASMICION{this, "TRASMICION", STRING(20)};
    Field PUERTAS{this, "PUERTAS", STRING(5)};
    Field DEPARTAMENTO{this, "DEPARTAMENTO", STRING(10)};
    Field ASEGURADORA{this, "ASEGURADORA", STRING(10)};
    // The stored name is PÓLIZA with an accent, while CHOFERES stores its POLIZA without one.
    Field POLIZA{this, "PÓLIZA", STRING(20)};
    Field INICIO_SEGURO{this, "INICIO_SEGURO", DATE};
    Field VENCE_SEGURO{this, "VENCE_SEGURO", DATE};
    Field FORMA_DE_PAGO{this, "FORMA_DE_PAGO", STRING(20)};
    // Each FieldArray<10> has ten elements, indexed 0 to 9, as PRIMA[9] below shows.
    FieldArray<10> COBERTURA{this, "COBERTURA", STRING(20)};
    FieldArray<10> DEDUCIBLE{this, "DEDUCIBLE", DECIMAL(7, 2)};
    FieldArray<10> LIMITE_MAXIMO{this, "LÍMITE_MÁXIMO", DECIMAL(9, 2)};
    FieldArray<10> PRIMA{this, "PRIMA", DECIMAL(9, 2)};
    // SEGURO is given ASEGURADORA and PRIMA[9], the last element of the last array, so its run
    // takes in every field from the insurer code through all four arrays; declaring a field after
    // PRIMA or moving one out of that stretch changes the run.
    Group SEGURO{this, "SEGURO", ASEGURADORA, PRIMA[9]};
    Field COLORCARROCERIA{this, "COLORCARROCERIA", STRING(20)};
    Field COLORINTERIORES{this, "COLORINTERIORES", STRING(20)};
    Group COLOR{this, "COLOR", COLORCARROCERIA, COLORINTERIORES};
    Field NUMERO{this, "NUMERO", DECIMAL(3, 0)};
    Field MEDIDA{this, "MEDIDA", STRING(20)};
    Field LIBRAS{this, "LIBRAS", STRING(20)};
    // NEUMATICOS names NUMERO and LIBRAS, with MEDIDA declared between them.
    Group NEUMATICOS{this, "NEUMATICOS", NUMERO, LIBRAS};
    Field NUMERO_MOTOR{this, "NUMERO_MOTOR", STRING(25)};
    Field LITROS{this, "LITROS", STRING(20)};
    Field CILINDROS{this, "CILINDROS", DECIMAL(3, 0)};
    Field FUELINYECTION{this, "FUELINYECTION", BYTE};
    // MOTOR names NUMERO_MOTOR and FUELINYECTION, with LITROS and CILINDROS declared between them.
    Group MOTOR{this, "MOTOR", NUMERO_MOTOR, FUELINYECTION};
    Field FECHA_DE_COMPRA{this, "FECHA_DE_COMPRA", DATE};
    // AGENCIA is STRING(10) like AGENCIAS.CLAVE and is indexed by the Optional KEYAGENCIA.
    Field AGENCIA{this, "AGENCIA", STRING(10)};
    Field PRECIO_COMPRA{this, "PRECIO_COMPRA", DECIMAL(11, 2)};
    Field IMPUESTO_COMPRA{this, "IMPUESTO_COMPRA", DECIMAL(11, 2)};
    Field TOTAL_COMPRA{this, "TOTAL_COMPRA", DECIMAL(11, 2)};
    Field PRECIO{this, "PRECIO", DECIMAL(11, 2)};
    Field KILOMETRAJECOMPRA{this, "KILOMETRAJECOMPRA", STRING(20)};
    // COMPRA names FECHA_DE_COMPRA and KILOMETRAJECOMPRA, with five fields declared between them.
    Group COMPRA{this, "COMPRA", FECHA_DE_COMPRA, KILOMETRAJECOMPRA};
    Field FOTO{this, "FOTO", STRING(255)};
    Field NOTAS{this, "Notas", MEMO(1000)};
    Key KEYCLAVE{this, "KEYCLAVE", "UNI:KeyClave", CLAVE, Unique | Optional};
    Key KEYAGENCIA{this, "KEYAGENCIA", "UNI:KeyAgencia", AGENCIA, Duplicates | Optional};
    Key KEYDESCRIPCION{this, "KEYDESCRIPCION", "UNI:KeyDescripcion", DESCRIPCION, Duplicates};
    // The last three keys use Por names and labels rather than Key ones; each allows Duplicates
    // and is Optional.
    Key PORCHOFER{this, "PORCHOFER", "UNI:PorChofer", CHOFER, Duplicates | Optional};
    Key PORSEGURO{this, "PORSEGURO", "UNI:PorSeguro", ASEGURADORA, Duplicates | Optional};
    Key PORDEPARTAMENTO{this, "PORDEPARTAMENTO", "UNI:PorDepartamento", DEPARTAMENTO, Duplicates | Optional};
};

} // namespace karvento
