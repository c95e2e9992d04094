#include "fleet/fleet_fixture.h"

#include "dictionary/session.h"
#include "runtime/date.h"

#include <random>

namespace karvento {

namespace {

class Generator {
public:
    Generator(const FleetOptions& o)
        : o_(o)
        , t_(o.directory)
        , random_(o.seed) {}

    // Every file stays open in one transaction of its own until the end: one commit per file.
    FleetCounts run() {
        for (const TableDef* def : files()) {
            FileManager& f = t_.access(*def);
            f.Open();
            f.UseFile();
            f.file().connection().exec(
                "PRAGMA synchronous = OFF"); // a generated fleet can be generated again
            f.file().begin();
        }
        catalogues();
        for (int v = 1; v <= o_.vehicles; ++v)
            vehicle(v);
        company();
        for (const TableDef* def : files()) {
            t_.access(*def).file().commit();
            t_.access(*def).Close();
        }
        return counts_;
    }

private:
    // One declaration per file: a second one (CIUDADES2) would wait on the first one's transaction.
    static std::vector<const TableDef*> files() {
        std::vector<const TableDef*> out;
        for (const TableDef* def : allTables())
            if (!def->sharesFileOf) out.push_back(def);
        return out;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(1, n)(random_); }
    std::string code(const char* prefix, int n) { return prefix + std::to_string(n); }
    std::int32_t dayIn(int yearOffset) {
        int year = 2026 - o_.years + yearOffset;
        return dayNumber(year, 1, 1) + pick(365) - 1;
    }
    std::string money(int low, int high) {
        int cents = std::uniform_int_distribution<int>(low * 100, high * 100)(random_);
        return std::to_string(cents / 100) + "." + std::to_string(cents % 100);
    }

    // Adds the records that `fill` makes.
    template <class Fill> void bulk(const TableDef& def, int count, Fill fill) {
        FileManager& f = t_.access(def);
        Record& r = t_.buffer(def);
        for (int i = 1; i <= count; ++i) {
            r.clear();
            fill(i);
            if (f.Insert() == 0) ++counts_[def.label];
        }
    }

    void catalogues() {
        const char* makers[] = {"Ford",       "Chevrolet", "Nissan",        "Toyota",
                                "Volkswagen", "Dodge",     "International", "Kenworth"};
        const char* fuels[] = {"Magna", "Premium", "Diesel"};
        const char* cities[] = {"Monterrey",      "Saltillo",   "Guadalajara", "México",   "Querétaro",
                                "Torreón",        "Chihuahua",  "Puebla",      "León",     "Mérida",
                                "Tijuana",        "Hermosillo", "Culiacán",    "Veracruz", "Toluca",
                                "Aguascalientes", "Morelia",    "Oaxaca",      "Durango",  "Zacatecas"};
        bulk(tableDef<DEPARTAMENTOS>(), 6, [&](int i) {
            t_.DEP.CLAVE = code("D", i);
            t_.DEP.DESCRIPCION = "Departamento " + std::to_string(i);
        });
        bulk(tableDef<ASEGURADORAS>(), 5, [&](int i) {
            t_.ASE.CLAVE = code("A", i);
            t_.ASE.NOMBRE = "Aseguradora " + std::to_string(i);
            t_.ASE.CIUDAD = cities[i % 20];
        });
        bulk(tableDef<AGENCIAS>(), 6, [&](int i) {
            t_.AGE.CLAVE = code("AG", i);
            t_.AGE.NOMBRE = "Agencia " + std::to_string(i);
        });
        bulk(tableDef<CONTACAGENCIA>(), 12, [&](int i) {
            t_.CONAG.CLAVE = code("AG", (i - 1) % 6 + 1);
            t_.CONAG.NOMBRE = "Contacto " + std::to_string(i);
        });
        bulk(tableDef<FABRICANTES>(), 8, [&](int i) { t_.FAB.NOMBRE = makers[i - 1]; });
        bulk(tableDef<TIPGAS>(), 3, [&](int i) { t_.TIP.DESCRIPCION = fuels[i - 1]; });
        bulk(tableDef<ESTACIONES>(), 20, [&](int i) {
            t_.EST.CLAVE = code("E", i);
            t_.EST.NOMBRE = "Estación " + std::to_string(i);
        });
        bulk(tableDef<TALLERES>(), 10, [&](int i) {
            t_.TAL.CLAVE = code("T", i);
            t_.TAL.NOMBRE = "Taller " + std::to_string(i);
        });
        bulk(tableDef<CATEGORIAREFACCION>(), 5, [&](int i) {
            t_.CAT.CLAVE = code("C", i);
            t_.CAT.CONCEPTO = "Categoría " + std::to_string(i);
        });
        bulk(tableDef<REFACCIONES>(), 50, [&](int i) {
            t_.REF.CLAVE = code("R", i);
            t_.REF.DESCRIPCION = "Refacción " + std::to_string(i);
        });
        bulk(tableDef<CATGASTOS>(), 5, [&](int i) {
            t_.CATG.CLAVE = code("G", i);
            t_.CATG.CONCEPTO = "Gasto " + std::to_string(i);
        });
        bulk(tableDef<ACREEDORES>(), 10, [&](int i) {
            t_.ACR.CLAVE = code("AC", i);
            t_.ACR.NOMBRE = "Acreedor " + std::to_string(i);
        });
        bulk(tableDef<CLIENTES>(), 50, [&](int i) {
            t_.CLI.CLAVE = code("CL", i);
            t_.CLI.NOMBRE = "Cliente " + std::to_string(i);
        });
        bulk(tableDef<PRODUCTO>(), 30, [&](int i) {
            t_.PROD.CLAVE = code("P", i);
            t_.PROD.DESCRIPCION = "Producto " + std::to_string(i);
            t_.PROD.PRECIO_1 = money(10, 500);
        });
        bulk(tableDef<MOTIVOS>(), 8, [&](int i) { t_.MOT.DESCRIPCION = "Motivo " + std::to_string(i); });
        bulk(tableDef<TIPSIN>(), 5, [&](int i) { t_.TIS.DESCRIPCION = "Tipo " + std::to_string(i); });
        bulk(tableDef<CIUDADES>(), 20, [&](int i) { t_.CIU.NOMBRE = cities[i - 1]; });
        bulk(tableDef<CHOFERES>(), o_.vehicles / 2 + 1, [&](int i) {
            t_.CHO.CLAVE = code("CH", i);
            t_.CHO.NOMBRE = "Chofer " + std::to_string(i);
            t_.CHO.ASEGURADORA = code("A", pick(5));
        });
    }

    void vehicle(int v) {
        std::string unit = code("U", v);
        std::string driver = code("CH", (v - 1) / 2 + 1);
        bulk(tableDef<UNIDADES>(), 1, [&](int) {
            t_.UNI.CLAVE = unit;
            t_.UNI.DESCRIPCION = "Unidad " + std::to_string(v);
            t_.UNI.FABRICANTE = "Ford";
            t_.UNI.MODELO = std::to_string(2026 - o_.years + pick(o_.years));
            t_.UNI.CHOFER = driver;
            t_.UNI.DEPARTAMENTO = code("D", pick(6));
            t_.UNI.ASEGURADORA = code("A", pick(5));
            t_.UNI.AGENCIA = code("AG", pick(6));
            t_.UNI.FECHA_DE_COMPRA = dayIn(0);
            t_.UNI.PRIMA[0] = money(1000, 9000);
        });
        std::int64_t odometer = 10000 + pick(5000);
        int loads = o_.years * o_.fuelLoadsPerVehicleYear;
        bulk(tableDef<CARGAS>(), loads, [&](int i) {
            t_.CAR.FECHA = dayIn((i - 1) * o_.years / loads);
            t_.CAR.UNIDAD = unit;
            t_.CAR.ESTACION = code("E", pick(20));
            t_.CAR.COMBUSTIBLE = "Gasolina";
            t_.CAR.TIPOGASOLINA = pick(3) == 3 ? "Diesel" : "Magna";
            t_.CAR.LITROS = money(20, 80);
            t_.CAR.PRECIO_UNITARIO = money(3, 5);
            t_.CAR.IMPORTE = t_.CAR.LITROS.decimal() * t_.CAR.PRECIO_UNITARIO.decimal();
            t_.CAR.KILOMETRAJE_ANTERIOR = odometer;
            odometer += 200 + pick(300);
            t_.CAR.KILOMETRAJE_ACTUAL = odometer;
            t_.CAR.RENDIMIENTO =
                (t_.CAR.KILOMETRAJE_ACTUAL.decimal() - t_.CAR.KILOMETRAJE_ANTERIOR.decimal()) /
                t_.CAR.LITROS.decimal();
            t_.CAR.TANQUELLENO = 1;
        });
        for (int r = 0; r < o_.years * 4; ++r) {
            bulk(tableDef<REPARACIONES>(), 1, [&](int) {
                t_.REP.FECHA = dayIn(r / 4);
                t_.REP.UNIDAD = unit;
                t_.REP.TALLER = code("T", pick(10));
                t_.REP.DESCRIPCION = "Servicio de mantenimiento";
                t_.REP.MANO_DE_OBRA = money(100, 900);
                t_.REP.NOTAS = "Revisión general";
            });
            std::int64_t folio = t_.REP.FOLIO.toInt();
            std::int32_t date = t_.REP.FECHA.toInt();
            bulk(tableDef<PIEZAS>(), 3, [&](int) {
                t_.PIE.FOLIO = folio;
                t_.PIE.PIEZA = code("R", pick(50));
                t_.PIE.CANTIDAD = pick(4);
                t_.PIE.PRECIO = money(50, 400);
                t_.PIE.IMPORTE = t_.PIE.CANTIDAD.decimal() * t_.PIE.PRECIO.decimal();
                t_.PIE.CATEGORIA = code("C", pick(5));
                t_.PIE.UNIDAD = unit;
                t_.PIE.FECHA = date;
            });
        }
        bulk(tableDef<SERVICIOS>(), 3, [&](int i) {
            t_.SER.CLAVE = unit + "-" + std::to_string(i);
            t_.SER.UNIDAD = unit;
            t_.SER.DESCRIPCION = "Servicio " + std::to_string(i);
            t_.SER.PERIODIIDAD = 90 * i;
            t_.SER.ULTIMOSERVICIO = dayIn(o_.years - 1);
            t_.SER.AVISAR = 10;
        });
        for (int j = 1; j <= o_.years * 6; ++j) {
            std::string reference = "V" + std::to_string(v) + "-" + std::to_string(j);
            bulk(tableDef<VIAJES>(), 1, [&](int) {
                t_.VIA.REFERENCIA = reference;
                t_.VIA.INICIO = dayIn((j - 1) / 6);
                t_.VIA.FIN = t_.VIA.INICIO.toInt() + pick(5);
                t_.VIA.ORIGEN = "Monterrey";
                t_.VIA.DESTRINO = "Saltillo";
                t_.VIA.UNIDAD = unit;
                t_.VIA.CHOFER = driver;
                t_.VIA.KILOMETROS = 100 + pick(900);
            });
            bulk(tableDef<GASTOSVIAJE>(), 2, [&](int) {
                t_.GAS.REFERENCIA = reference;
                t_.GAS.CONCEPTO = code("G", pick(5));
                t_.GAS.PROVEEDOR = code("AC", pick(10));
                t_.GAS.SUBTOTAL = money(50, 500);
                t_.GAS.TOTAL = t_.GAS.SUBTOTAL.text();
            });
            bulk(tableDef<ENTREGAS>(), 2, [&](int) {
                t_.ENT.REFERENCIA = reference;
                t_.ENT.PRODUCTO = code("P", pick(30));
                t_.ENT.CANTIDAD = pick(20);
                t_.ENT.CLIENTE = code("CL", pick(50));
                t_.ENT.TOTAL = money(100, 5000);
            });
            bulk(tableDef<PEDIDOS>(), 1, [&](int) {
                t_.PED.FECHA = dayIn((j - 1) / 6);
                t_.PED.UNIDAD = unit;
                t_.PED.CHOFER = driver;
                t_.PED.CLIENTE = code("CL", pick(50));
                t_.PED.DOMICILIO_1 = "Calle " + std::to_string(pick(200));
            });
            std::int64_t order = t_.PED.FOLIO.toInt();
            bulk(tableDef<DATOSPEDIDO>(), 3, [&](int) {
                t_.DAT.FOLIO = order;
                t_.DAT.PRODUCTO = code("P", pick(30));
                t_.DAT.CANTIDAD = pick(10);
            });
            bulk(tableDef<BITACORA>(), 1, [&](int) {
                t_.BIT.FECHA = dayIn((j - 1) / 6);
                t_.BIT.UNIDAD = unit;
                t_.BIT.CHOFER = driver;
                t_.BIT.NOTA = "Sin novedad";
            });
        }
        bulk(tableDef<INFRACCI>(), o_.years, [&](int i) {
            t_.INF.FECHA = dayIn(i - 1);
            t_.INF.UNIDAD = unit;
            t_.INF.CHOFER = driver;
            t_.INF.MOTIVO = "Motivo " + std::to_string(pick(8));
            t_.INF.IMPORTE = money(200, 2000);
        });
        for (int a = 0; a < o_.years / 2; ++a) {
            bulk(tableDef<SINIESTR>(), 1, [&](int) {
                t_.SIN.FECHA = dayIn(a * 2);
                t_.SIN.UNIDAD = unit;
                t_.SIN.CHOFER = driver;
                t_.SIN.TIPO = "Tipo " + std::to_string(pick(5));
                t_.SIN.ASEGURADORA = code("A", pick(5));
                t_.SIN.MONTODANOS = money(1000, 50000);
            });
            std::int64_t accident = t_.SIN.ID.toInt();
            bulk(tableDef<IMASIN>(), 2, [&](int i) {
                t_.ISI.SINESTRO = accident;
                t_.ISI.ARCHIVO =
                    "fotos/siniestro" + std::to_string(accident) + "-" + std::to_string(i) + ".jpg";
            });
        }
    }

    void company() {
        bulk(tableDef<LINEAS>(), 1, [&](int) {
            t_.LIN.EMPRESA = "Transportes Karvento S.A. de C.V.";
            t_.LIN.DR = "Flotilla";
        });
    }

    const FleetOptions& o_;
    Session t_;
    std::mt19937 random_;
    FleetCounts counts_;
};

} // namespace

FleetCounts generateFleet(const FleetOptions& options) {
    return Generator(options).run();
}

} // namespace karvento
