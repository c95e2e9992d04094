/*
 * Holds the fixed catalogues the fleet generator draws from, each a constant array behind a
 * function that returns a std::span over it. Several tables depend on each other through matching
 * strings: job specialities match workshop specialities, job category codes match part categories,
 * model tyre sizes match tyre part names, and expense kinds match creditor kinds. Changing a
 * string on one side without the other changes what the writers find. Plan keeps code lists in the
 * order of some of these tables, so those tables' row order is part of the contract. taxOn and
 * priceOf hold the two money rules that several writers share.
 */
#include "fleet/fleet_stock.h"

namespace karvento::fleet {

namespace {

// Twenty models spread over all six Body values that drawSide draws. Each row's tyre size text has
// a part named "Llanta " plus that size in partTable, which is what tyreFor matches; a size with
// no such part leaves partLines with the part it drew. The fuel-type strings here are among those
// that pricePerGallon and writeFuelLoads compare by name. The Truck and Tractor rows are the ones
// writeServices treats as heavy.
constexpr VehicleModel modelTable[] = {
    {"Nissan", "Versa", Body::Sedan, "Sedán", "5 pasajeros", 11, 32, 4, "185/65 R15", "32", "1.6", 4, "4",
     "Automática", "Gasoline", "Magna", 330, 8},
    {"Chevrolet", "Aveo", Body::Sedan, "Sedán", "5 pasajeros", 11, 31, 4, "185/60 R15", "32", "1.5", 4, "4",
     "Standard", "Gasoline", "Magna", 290, 6},
    {"Volkswagen", "Jetta", Body::Sedan, "Sedán", "5 pasajeros", 13, 30, 4, "205/55 R16", "35", "1.4", 4, "4",
     "Automática", "Gasoline", "Premium", 480, 4},
    {"Toyota", "Corolla", Body::Sedan, "Sedán", "5 pasajeros", 13, 33, 4, "205/55 R16", "35", "2.0", 4, "4",
     "Automática", "Gasoline", "Magna", 450, 3},
    {"Dodge", "Attitude", Body::Sedan, "Sedán", "5 pasajeros", 11, 34, 4, "175/65 R14", "32", "1.2", 3, "4",
     "Standard", "Gasoline", "Magna", 270, 3},
    {"Nissan", "NP300 Estacas", Body::Pickup, "Pick-up estacas", "1.2 toneladas", 21, 20, 4, "195/R15", "50",
     "2.5", 4, "2", "Standard", "Gasoline", "Magna", 420, 12},
    {"Toyota", "Hilux", Body::Pickup, "Pick-up doble cabina", "1 tonelada", 21, 22, 4, "265/65 R17", "35",
     "2.7", 4, "4", "Standard", "Gasoline", "Magna", 560, 6},
    {"Ford", "Ranger", Body::Pickup, "Pick-up", "1 tonelada", 21, 21, 4, "255/70 R16", "35", "2.5", 4, "2",
     "Standard", "Gasoline", "Magna", 520, 5},
    {"RAM", "2500 Heavy Duty", Body::Pickup, "Pick-up", "1.5 toneladas", 32, 14, 4, "245/70 R17", "65", "6.4",
     8, "4", "Automática", "Gasoline", "Magna", 980, 4},
    {"Chevrolet", "Silverado 3500", Body::LightTruck, "Chasis cabina", "3.5 toneladas", 36, 11, 6,
     "LT235/80 R17", "80", "6.6", 8, "2", "Automática", "Gasoline", "Magna", 950, 4},
    {"Ford", "Transit Van", Body::Van, "Van de carga", "1.5 toneladas", 25, 18, 4, "235/65 R16", "55", "3.5",
     6, "4", "Automática", "Gasoline", "Magna", 780, 5},
    {"Mercedes-Benz", "Sprinter 515", Body::Van, "Van de carga", "2 toneladas", 24, 20, 6, "235/65 R16", "65",
     "2.1", 4, "4", "Standard", "Diesel", "Diesel", 1150, 4},
    {"Volkswagen", "Crafter", Body::Van, "Van de carga", "2 toneladas", 20, 22, 4, "235/65 R16", "60", "2.0",
     4, "4", "Standard", "Diesel", "Diesel", 990, 3},
    {"Nissan", "Urvan", Body::Van, "Van de pasajeros", "15 pasajeros", 21, 17, 4, "195/R15", "50", "2.5", 4,
     "4", "Standard", "Gas", "Gas LP", 690, 4},
    {"Isuzu", "ELF 400", Body::LightTruck, "Camión de reparto", "3.5 toneladas", 26, 14, 6, "215/85 R16",
     "80", "3.0", 4, "2", "Standard", "Diesel", "Diesel", 890, 7},
    {"Hino", "300 Serie 816", Body::LightTruck, "Camión de reparto", "4.5 toneladas", 26, 13, 6, "7.50 R16",
     "85", "4.0", 4, "2", "Standard", "Diesel", "Diesel", 1050, 5},
    {"International", "4300", Body::Truck, "Camión rabón", "8 toneladas", 60, 8, 6, "11R22.5", "100", "7.6",
     6, "2", "Standard", "Diesel", "Diesel", 1850, 5},
    {"Freightliner", "M2 106", Body::Truck, "Camión tórton", "14 toneladas", 70, 7, 10, "11R22.5", "100",
     "6.7", 6, "2", "Standard", "Diesel", "Diesel", 2350, 4},
    {"Kenworth", "T680", Body::Tractor, "Tractocamión", "30 toneladas", 150, 6, 10, "295/75 R22.5", "110",
     "12.9", 6, "2", "Standard", "Diesel", "Diesel", 3100, 4},
    {"Freightliner", "Cascadia", Body::Tractor, "Tractocamión", "30 toneladas", 150, 7, 10, "295/75 R22.5",
     "110", "14.8", 6, "2", "Automática", "Diesel", "Diesel", 3300, 4},
};

// Sixteen makers: every maker that the model rows name, plus three that have no model here.
constexpr const char* makerTable[] = {"Nissan",   "Chevrolet", "Volkswagen",    "Toyota",
                                      "Dodge",    "Ford",      "RAM",           "Mercedes-Benz",
                                      "Isuzu",    "Hino",      "International", "Freightliner",
                                      "Kenworth", "Hyundai",   "Mitsubishi",    "Peterbilt"};

// The four fuel-type names that pricePerGallon and writeFuelLoads compare against; pricePerGallon
// gives the first of them its fallback base price.
constexpr const char* fuelTypeTable[] = {"Magna", "Premium", "Diesel", "Gas LP"};

// Each rgb value packs red, green and blue as bytes from high to low, as colourOf unpacks it. The
// first two rows are identical, so that colour fills two of the twelve rows and comes up twice as
// often under an even choice of row.
constexpr Colour bodyColourTable[] = {
    {"Blanco", 0xF2F2F0},       {"Blanco", 0xF2F2F0},      {"Blanco Oxford", 0xE8E6DF},
    {"Gris Plata", 0xB8BCC0},   {"Gris Oxford", 0x5A5E63}, {"Rojo", 0xB0202A},
    {"Azul Marino", 0x1F2F5C},  {"Negro", 0x202022},       {"Arena", 0xCDBB95},
    {"Verde Bosque", 0x2E5A3A}, {"Naranja", 0xE07020},     {"Azul Eléctrico", 0x2060C0},
};
// Six interior descriptions, held as plain text.
constexpr const char* interiorTable[] = {"Gris", "Negro", "Beige", "Tela gris", "Vinil negro", "Gris oscuro"};

// Eight departments, each with a distinct three-letter code and a name.
constexpr Department departmentTable[] = {
    {"DIR", "Dirección General"},
    {"VEN", "Ventas"},
    {"DIS", "Distribución"},
    {"MAN", "Mantenimiento"},
    {"COM", "Compras"},
    {"ADM", "Administración y Finanzas"},
    {"LOG", "Logística y Tráfico"},
    {"SAC", "Servicio al Cliente"},
};

// Six insurers, each with a distinct three-letter code and a name; writeAccidents copies the
// vehicle's insurer into each accident.
constexpr Named insurerTable[] = {
    {"ATL", "Seguros Atlántida, S.A."},       {"PVN", "Protección Vial del Norte"},
    {"CUM", "Aseguradora Cumbres"},           {"PRO", "Seguros La Providencia"},
    {"SMA", "Grupo Asegurador Sierra Madre"}, {"BAJ", "Seguros del Bajío"},
};

// Eight dealer names; Plan.dealerCodes keeps one code per row in this order, so an index into
// dealers() also indexes those codes.
constexpr const char* dealerTable[] = {
    "Automotriz Regia del Norte, S.A. de C.V.",
    "Camiones y Tractocamiones Regios, S.A.",
    "Autos Cumbres, S.A. de C.V.",
    "Distribuidora Automotriz Lincoln, S.A.",
    "Vehículos Comerciales del Noreste, S.A.",
    "Grupo Automotor Sierra Madre, S.A. de C.V.",
    "Autocamiones de Saltillo, S.A. de C.V.",
    "Flotillas y Vans del Bajío, S.A. de C.V.",
};

// Six job titles for contacts, held as plain text.
constexpr const char* positionTable[] = {"Gerente de ventas",   "Asesor de flotillas", "Gerente de servicio",
                                         "Jefe de refacciones", "Crédito y cobranza",  "Asesor de seguros"};

// Twenty-six stations with their city; Plan.stationCodes follows this order. writeFuelLoads uses a
// vehicle's homeStations entries as indexes into those codes, and otherwise draws any index below
// their count.
constexpr Station stationTable[] = {
    {"Gasolinera Las Torres", "Monterrey"},
    {"Servicio Constitución", "Monterrey"},
    {"Estación Lincoln", "Monterrey"},
    {"Gasolinera San Nicolás", "Monterrey"},
    {"Servicio Del Valle", "Monterrey"},
    {"Estación Ruiz Cortines", "Monterrey"},
    {"Gasolinera Aeropuerto", "Monterrey"},
    {"Servicio Carretera Nacional", "Monterrey"},
    {"Estación Los Ángeles", "Monterrey"},
    {"Gasolinera Santa Catarina", "Monterrey"},
    {"Servicio Escobedo", "Monterrey"},
    {"Estación Apodaca", "Monterrey"},
    {"Gasolinera Guadalupe", "Monterrey"},
    {"Servicio La Silla", "Monterrey"},
    {"Estación Cumbres", "Monterrey"},
    {"Gasolinera Mitras", "Monterrey"},
    {"Servicio Universidad", "Monterrey"},
    {"Estación Colón", "Monterrey"},
    {"Diesel y Servicios Carretera 57", "Saltillo"},
    {"Gasolinera El Mezquital", "Monterrey"},
    {"Servicio Saltillo Oriente", "Saltillo"},
    {"Estación Derramadero", "Saltillo"},
    {"Gasolinera Ramos Arizpe", "Saltillo"},
    {"Servicio Monclova Centro", "Monclova"},
    {"Estación Nuevo Laredo Aduana", "Nuevo Laredo"},
    {"Gasolinera Bulevar Revolución", "Torreón"},
};

// Twelve workshops with their speciality. Every speciality named in jobTable appears here at least
// once, so workshopFor always finds an able workshop for these jobs and reaches its any-workshop
// branch only through its 20 % roll. Plan.workshopCodes is in this order, which is what lets
// workshopFor index it with positions from here.
constexpr Workshop workshopTable[] = {
    {"Taller Mecánico Hermanos Garza", "Servicio general"},
    {"Servicio Automotriz del Norte", "Servicio general"},
    {"Frenos y Suspensiones Lincoln", "Frenos y suspensión"},
    {"Diesel Pesado de Monterrey", "Motores diesel y tractocamiones"},
    {"Hojalatería y Pintura Cantú", "Hojalatería y pintura"},
    {"Llantas y Servicios Regios", "Llantas y alineación"},
    {"Electro Auto Servicio Treviño", "Sistema eléctrico"},
    {"Radiadores Zaragoza", "Enfriamiento y aire acondicionado"},
    {"Transmisiones Automáticas Leal", "Transmisiones y embragues"},
    {"Taller Villarreal e Hijos", "Servicio general"},
    {"Mecánica Pesada Escobedo", "Motores diesel y tractocamiones"},
    {"Servicio Express Cumbres", "Servicio general"},
};

// Ten category codes, each used by at least one part row and by at least one job in jobTable.
constexpr PartCategory categoryTable[] = {
    {"LUB", "Lubricantes y filtros"},
    {"MOT", "Motor"},
    {"FRE", "Frenos"},
    {"SUS", "Suspensión y dirección"},
    {"ELE", "Sistema eléctrico"},
    {"LLA", "Llantas"},
    {"ENF", "Enfriamiento"},
    {"TRA", "Transmisión y embrague"},
    {"CAR", "Carrocería y cristales"},
    {"ACC", "Accesorios de seguridad"},
};

// The rows are grouped by category, and Plan.partCodes follows this order, so writeRepairs finds a
// part's code by its index here. partLines draws a quantity and a price in cents from each row's
// ranges, caps tyre quantities at the model's tyre count, and cuts an over-ceiling first line to
// one piece. tyreFor scans the names for an exact "Llanta " plus size match, so renaming a tyre
// row changes which models find it.
constexpr Part partTable[] = {
    {"LUB", "Aceite de motor 15W40 (litro)", 95, 140, 5, 40},
    {"LUB", "Aceite sintético 5W30 (litro)", 150, 220, 4, 6},
    {"LUB", "Filtro de aceite", 180, 650, 1, 2},
    {"LUB", "Filtro de aire", 250, 1200, 1, 1},
    {"LUB", "Filtro de combustible", 220, 900, 1, 2},
    {"LUB", "Filtro de cabina", 200, 450, 1, 1},
    {"LUB", "Grasa multiusos (kilo)", 120, 180, 1, 3},
    {"LUB", "Aceite de transmisión (litro)", 160, 240, 3, 12},
    {"LUB", "Líquido de frenos DOT 4", 140, 220, 1, 2},
    {"MOT", "Banda de distribución", 900, 2800, 1, 1},
    {"MOT", "Banda de accesorios", 350, 900, 1, 1},
    {"MOT", "Bujía de iridio", 180, 320, 4, 8},
    {"MOT", "Bobina de encendido", 900, 2200, 1, 2},
    {"MOT", "Juego de juntas de motor", 1800, 6500, 1, 1},
    {"MOT", "Sensor de oxígeno", 1200, 2600, 1, 1},
    {"MOT", "Inyector", 1800, 5200, 1, 4},
    {"MOT", "Bomba de gasolina", 1800, 4500, 1, 1},
    {"MOT", "Turbocargador", 18000, 42000, 1, 1},
    {"FRE", "Balatas delanteras (juego)", 650, 2400, 1, 1},
    {"FRE", "Balatas traseras (juego)", 600, 2200, 1, 1},
    {"FRE", "Disco de freno", 900, 2800, 1, 2},
    {"FRE", "Tambor de freno", 1600, 5200, 1, 2},
    {"FRE", "Cilindro de rueda", 350, 900, 1, 2},
    {"FRE", "Manguera de freno", 250, 650, 1, 2},
    {"FRE", "Cámara de freno de aire", 1400, 3200, 1, 2},
    {"SUS", "Amortiguador delantero", 900, 3200, 2, 2},
    {"SUS", "Amortiguador trasero", 850, 3000, 2, 2},
    {"SUS", "Rótula inferior", 450, 1200, 1, 2},
    {"SUS", "Terminal de dirección", 380, 950, 1, 2},
    {"SUS", "Horquilla", 1200, 3800, 1, 2},
    {"SUS", "Hoja de muelle", 1800, 5200, 1, 2},
    {"SUS", "Buje de barra estabilizadora", 120, 380, 2, 4},
    {"SUS", "Bomba de dirección hidráulica", 2800, 7500, 1, 1},
    {"ELE", "Batería 12 V", 1900, 4200, 1, 2},
    {"ELE", "Alternador", 3500, 9800, 1, 1},
    {"ELE", "Marcha", 3200, 8800, 1, 1},
    {"ELE", "Foco de faro", 120, 450, 1, 2},
    {"ELE", "Juego de fusibles", 60, 180, 1, 1},
    {"ELE", "Relevador", 90, 280, 1, 2},
    {"ELE", "Calavera trasera", 650, 2400, 1, 1},
    {"LLA", "Llanta 185/65 R15", 1350, 1900, 2, 4},
    {"LLA", "Llanta 185/60 R15", 1300, 1850, 2, 4},
    {"LLA", "Llanta 205/55 R16", 1600, 2400, 2, 4},
    {"LLA", "Llanta 175/65 R14", 1150, 1600, 2, 4},
    {"LLA", "Llanta 195/R15", 1700, 2500, 2, 4},
    {"LLA", "Llanta 265/65 R17", 3200, 4800, 2, 4},
    {"LLA", "Llanta 255/70 R16", 2900, 4300, 2, 4},
    {"LLA", "Llanta 245/70 R17", 3100, 4600, 2, 4},
    {"LLA", "Llanta LT235/80 R17", 3300, 4900, 2, 6},
    {"LLA", "Llanta 235/65 R16", 2600, 3900, 2, 4},
    {"LLA", "Llanta 215/85 R16", 3000, 4400, 2, 6},
    {"LLA", "Llanta 7.50 R16", 3200, 4700, 2, 6},
    {"LLA", "Llanta 11R22.5", 6800, 9800, 2, 6},
    {"LLA", "Llanta 295/75 R22.5", 7200, 10500, 2, 6},
    {"LLA", "Válvula para llanta", 40, 120, 2, 6},
    {"ENF", "Bomba de agua", 900, 3200, 1, 1},
    {"ENF", "Termostato", 250, 650, 1, 1},
    {"ENF", "Radiador", 2800, 9500, 1, 1},
    {"ENF", "Anticongelante (galón)", 180, 320, 1, 4},
    {"ENF", "Manguera de radiador", 220, 650, 1, 2},
    {"ENF", "Motoventilador", 1500, 3800, 1, 1},
    {"TRA", "Kit de clutch", 3800, 14000, 1, 1},
    {"TRA", "Collarín", 650, 1800, 1, 1},
    {"TRA", "Junta homocinética", 1200, 3400, 1, 2},
    {"TRA", "Cruceta de cardán", 450, 1400, 1, 2},
    {"TRA", "Soporte de transmisión", 450, 1300, 1, 1},
    {"CAR", "Parabrisas", 2800, 9800, 1, 1},
    {"CAR", "Espejo lateral", 650, 2400, 1, 2},
    {"CAR", "Defensa delantera", 2400, 8500, 1, 1},
    {"CAR", "Manija de puerta", 250, 750, 1, 2},
    {"CAR", "Pintura automotriz (litro)", 450, 950, 1, 4},
    {"CAR", "Plumas limpiaparabrisas (par)", 180, 450, 1, 1},
    {"ACC", "Extintor de 4.5 kilos", 650, 1200, 1, 1},
    {"ACC", "Botiquín de primeros auxilios", 250, 600, 1, 1},
    {"ACC", "Triángulos de seguridad", 280, 550, 1, 1},
    {"ACC", "Tapete de uso rudo", 450, 1200, 1, 2},
};

// Each job names one or more category codes separated by spaces, which partsOf splits, and a
// speciality that workshopFor matches against workshopTable. Every listed code has parts, so
// partLines never starts from an empty list of candidates for these rows. pickJob takes the first
// row outright 35 % of the time before its general pick, which makes it the most frequent repair.
constexpr RepairJob jobTable[] = {
    {"Servicio preventivo: aceite y filtros", "LUB", "Servicio general"},
    {"Afinación mayor", "MOT LUB", "Servicio general"},
    {"Cambio de balatas y rectificado", "FRE", "Frenos y suspensión"},
    {"Reparación de suspensión delantera", "SUS", "Frenos y suspensión"},
    {"Cambio de amortiguadores", "SUS", "Frenos y suspensión"},
    {"Falla eléctrica: batería y alternador", "ELE", "Sistema eléctrico"},
    {"Cambio de llantas", "LLA", "Llantas y alineación"},
    {"Reparación del sistema de enfriamiento", "ENF", "Enfriamiento y aire acondicionado"},
    {"Cambio de clutch", "TRA", "Transmisiones y embragues"},
    {"Hojalatería y pintura", "CAR", "Hojalatería y pintura"},
    {"Revisión general y equipo de seguridad", "ACC LUB", "Servicio general"},
    {"Reparación de motor", "MOT ENF", "Motores diesel y tractocamiones"},
};

// writeRepairs adds sentences from this list to about 30 % of repairs, asking for a length from 40
// to 160.
constexpr const char* repairNoteTable[] = {
    "Garantía de 90 días en mano de obra.",
    "Se entregan las piezas usadas al chofer.",
    "Pendiente revisar ruido en la caja de velocidades en el próximo servicio.",
    "El taller recomienda cambiar las llantas traseras en los próximos 5,000 kilómetros.",
    "Se presentó cotización previa y fue autorizada por Mantenimiento.",
    "La unidad se recogió con grúa en el patio.",
    "Se lavó el motor antes de la revisión.",
    "Trabajo realizado en sábado con cargo extra por urgencia.",
    "La pieza se pidió a la agencia; tardó tres días en llegar.",
    "Se hizo prueba de manejo de 20 kilómetros sin fallas.",
};

// Nine kinds, the last two marked heavy-only, so a car, pickup, van or light truck chooses among
// seven and a Truck or Tractor among nine. writeServices takes two to four of them after a
// shuffle, never more than a light vehicle has. A kind whose warning days nearly fill its period
// still gives a valid range, because of the max() in the not-due branch.
constexpr ServiceKind serviceTable[] = {
    {"Cambio de aceite y filtros", 90, 5000, 10, false},
    {"Rotación y presión de llantas", 120, 8000, 7, false},
    {"Afinación mayor", 365, 30000, 15, false},
    {"Revisión de frenos", 180, 15000, 10, false},
    {"Verificación de emisiones", 180, 0, 20, false},
    {"Revisión de suspensión y dirección", 365, 20000, 15, false},
    {"Lavado de inyectores", 365, 25000, 10, false},
    {"Engrasado de chasis y quinta rueda", 30, 3000, 5, true},
    {"Inspección físico-mecánica federal", 365, 0, 30, true},
};

// Eight coverage rows; only the cargo row carries true in its last field.
constexpr CoverageRow coverageTable[] = {
    {"Daños materiales", 5, 0, 28, false},        {"Robo total", 10, 0, 14, false},
    {"Resp. civil", 0, 3000000, 3, false},        {"Gastos médicos", 0, 250000, 2, false},
    {"Defensa legal", 0, 500000, 1, false},       {"Asistencia vial", 0, 15000, 1, false},
    {"Carga transportada", 10, 1500000, 4, true}, {"Cristales", 20, 40000, 2, false},
};

// The same five periods, from monthly to annual, as premiumPeriodTable holds, in the same order
// but with English words.
constexpr const char* premiumPeriodTable[] = {"Mensual", "Bimestral", "Trimestral", "Semestral", "Anual"};
constexpr const char* driverPeriodTable[] = {"Month", "Bimonthly", "Quarterly", "Semester", "Annual"};
// Four driver coverage names, held as plain text.
constexpr const char* driverCoverageTable[] = {"Vida", "Gastos médicos", "Acc. personales", "Amplia"};

// Each row's third string names a kind that at least one row of creditorTable also carries, so
// every expense category has a creditor of its kind. VIATICO is the only row with 0 where the
// others have 16.
constexpr ExpenseCategory expenseTable[] = {
    {"CASETA", "Casetas de peaje", "Autopistas", 16, 80, 1800},
    {"COMBUS", "Combustible en ruta", "Combustibles", 16, 900, 9000},
    {"ALIMEN", "Alimentos del operador", "Restaurantes", 16, 120, 650},
    {"HOSPED", "Hospedaje", "Hotelería", 16, 550, 1400},
    {"MANIOB", "Maniobras de carga y descarga", "Maniobras", 16, 400, 2500},
    {"PENSION", "Pensión y estacionamiento", "Estacionamientos", 16, 80, 450},
    {"REPRUT", "Reparaciones en ruta", "Refacciones y llantas", 16, 350, 6000},
    {"BASCULA", "Báscula", "Básculas", 16, 90, 250},
    {"VIATICO", "Viáticos sin comprobante", "Varios", 0, 100, 500},
};

// Eighteen creditors with their kind; Plan.creditorCodes keeps their codes in this order.
constexpr Creditor creditorTable[] = {
    {"Autopistas del Noreste, S.A.", "Autopistas"},
    {"Caminos y Cuotas de Coahuila", "Autopistas"},
    {"Vía Corta Saltillo-Monterrey", "Autopistas"},
    {"Servicio Gasolinero Carretera 57", "Combustibles"},
    {"Diesel del Altiplano, S.A.", "Combustibles"},
    {"Restaurante El Fogón Norteño", "Restaurantes"},
    {"Cocina Económica Doña Mary", "Restaurantes"},
    {"Tacos y Gorditas El Güero", "Restaurantes"},
    {"Hotel Plaza Real", "Hotelería"},
    {"Motel La Posta del Camino", "Hotelería"},
    {"Maniobras y Grúas Treviño", "Maniobras"},
    {"Cargadores Unidos del Mercado", "Maniobras"},
    {"Estacionamiento Central", "Estacionamientos"},
    {"Pensión de Tráileres Los Pinos", "Estacionamientos"},
    {"Llantera La Rápida", "Refacciones y llantas"},
    {"Refaccionaria El Camionero", "Refacciones y llantas"},
    {"Báscula Pública del Norte", "Básculas"},
    {"Varios sin factura", "Varios"},
};

// Sixteen business kinds, kept apart from the thirty names that follow.
constexpr const char* customerKindTable[] = {
    "Abarrotes",   "Ferretería",   "Materiales", "Distribuidora", "Comercializadora", "Farmacia",
    "Tienda",      "Constructora", "Depósito",   "Mini Súper",    "Papelería",        "Purificadora",
    "Restaurante", "Tlapalería",   "Cremería",   "Mueblería",
};
constexpr const char* customerNameTable[] = {
    "La Esperanza",   "El Martillo", "San José",    "Garza",        "Hermanos Treviño", "Del Valle",
    "La Providencia", "El Sol",      "Santa Fe",    "Los Pinos",    "La Económica",     "El Ahorro",
    "Villarreal",     "La Norteña",  "El Progreso", "Guadalupana",  "San Miguel",       "La Victoria",
    "Cantú",          "Las Palmas",  "El Roble",    "Sierra Madre", "La Moderna",       "Del Centro",
    "El Puente",      "La Estrella", "Monterrey",   "Leal",         "Elizondo",         "La Perla",
};

// Twenty-eight products. priceOf reads a product's price as cents with two decimals, so each row's
// price must be given in cents, not pesos.
constexpr Product productTable[] = {
    {"Agua purificada garrafón 20 L", "Garrafón retornable", "Tarima", "Garrafón", 48, 3800, 0, 10, 120},
    {"Refresco de cola 600 ml", "Caja con 24 botellas", "Tarima", "Caja", 60, 31000, 16, 5, 80},
    {"Agua natural 1 L", "Paquete con 12 botellas", "Tarima", "Paquete", 70, 9800, 0, 5, 100},
    {"Aceite vegetal 1 L", "Caja con 12 botellas", "Tarima", "Caja", 50, 42000, 0, 2, 40},
    {"Azúcar estándar 50 kg", "Bulto", "Tonelada", "Bulto", 20, 125000, 0, 2, 40},
    {"Harina de trigo 44 kg", "Bulto", "Tonelada", "Bulto", 22, 68000, 0, 2, 40},
    {"Frijol pinto 25 kg", "Costal", "Tonelada", "Costal", 40, 89000, 0, 1, 20},
    {"Arroz súper extra 25 kg", "Costal", "Tonelada", "Costal", 40, 61000, 0, 1, 20},
    {"Detergente en polvo 10 kg", "Bolsa", "Tarima", "Bolsa", 60, 39500, 16, 2, 30},
    {"Papel higiénico 4 rollos", "Bulto con 12 paquetes", "Tarima", "Bulto", 40, 41000, 16, 2, 30},
    {"Leche entera 1 L", "Caja con 12 litros", "Tarima", "Caja", 84, 28800, 0, 5, 60},
    {"Huevo blanco 30 piezas", "Caja con 12 cartones", "Tarima", "Caja", 40, 85000, 0, 1, 25},
    {"Cemento gris 50 kg", "Saco", "Tonelada", "Saco", 20, 24500, 16, 10, 200},
    {"Varilla corrugada 3/8\"", "Pieza de 12 m", "Tonelada", "Pieza", 88, 21000, 16, 10, 300},
    {"Block de concreto 15x20x40", "Pieza", "Millar", "Pieza", 1000, 1450, 16, 100, 2000},
    {"Arena de río", "Metro cúbico", "Viaje", "M3", 7, 42000, 16, 1, 14},
    {"Grava 3/4\"", "Metro cúbico", "Viaje", "M3", 7, 45000, 16, 1, 14},
    {"Cal hidratada 25 kg", "Saco", "Tarima", "Saco", 40, 9500, 16, 5, 80},
    {"Mortero 50 kg", "Saco", "Tonelada", "Saco", 20, 19800, 16, 5, 100},
    {"Yeso 40 kg", "Saco", "Tarima", "Saco", 50, 15500, 16, 5, 80},
    {"Tabique rojo recocido", "Pieza", "Millar", "Pieza", 1000, 520, 16, 500, 5000},
    {"Tubo PVC hidráulico 1/2\"", "Tramo de 6 m", "Paquete", "Tramo", 50, 8900, 16, 5, 100},
    {"Pintura vinílica blanca 19 L", "Cubeta", "Tarima", "Cubeta", 36, 149000, 16, 1, 20},
    {"Impermeabilizante acrílico 19 L", "Cubeta", "Tarima", "Cubeta", 36, 168000, 16, 1, 20},
    {"Lámina galvanizada cal. 26", "Hoja de 3.05 m", "Paquete", "Hoja", 25, 38500, 16, 5, 60},
    {"Alambre recocido cal. 16", "Rollo de 20 kg", "Tonelada", "Rollo", 50, 59000, 16, 1, 20},
    {"Clavo estándar 2 1/2\"", "Caja de 25 kg", "Tarima", "Caja", 40, 78000, 16, 1, 15},
    {"Hielo en bolsa 5 kg", "Bolsa", "Tonelada", "Bolsa", 200, 3500, 0, 20, 200},
};

// Fourteen fines. writeTickets stores the reason text as written and draws the amount in whole
// pesos within the row's range.
constexpr Fine fineTable[] = {
    {"Exceso de velocidad", 1500, 3500},
    {"Estacionarse en lugar prohibido", 800, 1600},
    {"No respetar la luz roja del semáforo", 2000, 4000},
    {"Conducir usando el teléfono celular", 1800, 3000},
    {"No portar licencia de conducir", 900, 1800},
    {"Circular sin tarjeta de circulación", 900, 1800},
    {"Vuelta prohibida", 700, 1400},
    {"Circular en carril confinado", 2000, 4000},
    {"Falta de verificación vehicular", 1500, 2700},
    {"Exceso de dimensiones o de peso", 5000, 15000},
    {"Obstruir la circulación", 700, 1500},
    {"No ceder el paso al peatón", 1000, 2200},
    {"Luces en mal estado", 500, 900},
    {"Circular sin placas o con placa oculta", 1800, 3200},
};

// writeTickets attaches sentences from this list to about 30 % of tickets.
constexpr const char* ticketNoteTable[] = {
    "Se pagó con el descuento por pronto pago.",
    "El chofer no estuvo de acuerdo con la infracción; se presentó inconformidad.",
    "Se retuvo la tarjeta de circulación como garantía.",
    "Pagada en línea; se archivó el comprobante.",
    "Se descontará al operador según el reglamento interno.",
    "El agente no entregó copia de la boleta; se solicitó en la delegación.",
    "Se recogió la unidad del corralón al día siguiente.",
};

// Ten kinds, with the two marked true being thefts, which take the vehicle's theft deductible.
// writeAccidents skips the pictures of a theft whose upper figure exceeds 100,000: that holds for
// total theft, but not for stolen parts, whose figures both stay under it. Each drawn damage also
// adds to the vehicle's total for the chart choice.
constexpr AccidentKind accidentTable[] = {
    {"Choque frontal", 25000, 180000, false},  {"Alcance", 8000, 60000, false},
    {"Colisión lateral", 12000, 90000, false}, {"Volcadura", 60000, 450000, false},
    {"Atropellamiento", 20000, 150000, false}, {"Robo total", 250000, 900000, true},
    {"Robo de autopartes", 4000, 35000, true}, {"Rotura de cristales", 2500, 15000, false},
    {"Daños por granizo", 6000, 45000, false}, {"Golpe estacionado", 3000, 25000, false},
};

// These follow the opening sentence of each accident description, asked for with a length from 80
// to 400.
constexpr const char* accidentRemarkTable[] = {
    "Se levantó acta con tránsito municipal.",
    "El ajustador llegó al lugar en 40 minutos.",
    "El tercero aceptó su responsabilidad y firmó el convenio.",
    "No hubo lesionados.",
    "El chofer sufrió golpes leves y fue atendido en la Cruz Roja.",
    "La unidad se trasladó con grúa al taller de la aseguradora.",
    "La carga no sufrió daños y se transbordó a otra unidad.",
    "Se presentó denuncia ante el Ministerio Público.",
    "El pavimento estaba mojado por la lluvia.",
    "La visibilidad era baja por neblina.",
    "Se tomaron fotografías del lugar y de ambos vehículos.",
    "El seguro cubrió el siniestro menos el deducible.",
};

// Eight views. writeAccidents copies the list for each accident and removes each view it uses, so
// the up to three pictures of one accident never share a description.
constexpr const char* pictureViewTable[] = {
    "Vista frontal del daño",         "Costado del conductor", "Costado del copiloto", "Parte trasera",
    "Placas del tercero involucrado", "Lugar del accidente",   "Detalle del golpe",    "Tablero y odómetro",
};

// Thirty remarks for the driving log; noteLength asks for anything from 40 up to 1000, so one
// entry can join many of them.
constexpr const char* logRemarkTable[] = {
    "Se revisaron niveles de aceite y anticongelante; todo en orden.",
    "El chofer reporta ruido en la suspensión delantera al pasar topes.",
    "Presión baja en la llanta trasera izquierda; se infló a la presión indicada.",
    "Unidad lavada y aspirada por dentro.",
    "Se entregó la unidad al taller para revisión del tablero.",
    "Se encendió la luz de revisar motor en carretera; se siguió a baja velocidad hasta el patio.",
    "Carga entregada completa y sin daños; el cliente firmó de conformidad.",
    "Retraso de dos horas por obras en la autopista.",
    "Se cambió el foco del faro derecho.",
    "Golpe menor en la defensa trasera al maniobrar en el andén, sin terceros involucrados.",
    "El GPS dejó de transmitir durante el recorrido y volvió al llegar a la ciudad.",
    "La tarjeta de combustible fue rechazada en la estación; se pagó en efectivo y se anexa la factura.",
    "Inspección de salida: frenos, luces, llantas y documentos en regla.",
    "Se recibió la unidad con el tanque a un cuarto.",
    "Revisión de la bitácora de horas de manejo del operador.",
    "El aire acondicionado no enfría; queda pendiente la revisión.",
    "Se instaló un extintor nuevo y se revisó el botiquín.",
    "El cliente pidió cambiar la hora de entrega; se reprogramó para el día siguiente.",
    "Se detectó una fuga pequeña de aceite bajo el motor; se programó cita en el taller.",
    "La unidad quedó en la pensión por cierre de la carretera.",
    "El operador reporta vibración en el volante arriba de 90 kilómetros por hora.",
    "Se colocaron los sellos de seguridad en la caja antes de salir.",
    "Revisión aleatoria de la Guardia Nacional en la caseta; sin observaciones.",
    "Se cambiaron las plumas del limpiaparabrisas.",
    "Se rellenó el depósito de líquido de frenos.",
    "La batería no dio marcha por la mañana; se pasó corriente y se programó el cambio.",
    "Se entregó la unidad a otro operador por vacaciones del titular.",
    "Kilometraje verificado contra la última carga de combustible; coincide.",
    "El cliente rechazó parte de la mercancía por empaque dañado; se regresó al almacén.",
    "Se realizó la limpieza de la caja refrigerada.",
};

// Ten remarks held as plain text for vehicle records.
constexpr const char* vehicleRemarkTable[] = {
    "Tarjeta de circulación y póliza en la guantera.",
    "Cuenta con GPS y botón de pánico.",
    "Asignada a la ruta de reparto del área metropolitana.",
    "Llanta de refacción nueva, gato y llave de cruz en la caja.",
    "La unidad tiene seguro de carga adicional.",
    "Se compró con plan de financiamiento a 36 meses.",
    "Tiene rótulos con el logotipo de la empresa en ambos costados.",
    "La verificación de emisiones está al corriente.",
    "Solo debe conducirla personal con licencia federal.",
    "La garantía de la agencia cubre el motor por 5 años.",
};

// Eight delivery instructions held as plain text for orders.
constexpr const char* orderRemarkTable[] = {
    "Entregar antes de las 10:00.",
    "Llamar al encargado al llegar.",
    "Recibe el almacén por la puerta trasera.",
    "El cliente paga contra entrega.",
    "Acceso restringido para camiones después de las 18:00.",
    "Traer copia de la factura para firma.",
    "Descargar en la bodega 3.",
    "Confirmar existencias antes de salir.",
};

// Five office staff names.
constexpr const char* staffTable[] = {"Laura Elizondo Cantú", "Jorge Tamez Ríos", "Patricia Leal Garza",
                                      "Ricardo Saldaña Luna", "Mónica Cavazos Ibarra"};

} // namespace

// Each accessor returns a span over its array. The arrays have static storage duration, so the
// spans stay valid for the whole run and callers may keep them.
std::span<const VehicleModel> vehicleModels() {
    return modelTable;
}
std::span<const char* const> makers() {
    return makerTable;
}
std::span<const char* const> fuelTypes() {
    return fuelTypeTable;
}
std::span<const Colour> bodyColours() {
    return bodyColourTable;
}
std::span<const char* const> interiorColours() {
    return interiorTable;
}
std::span<const Department> departments() {
    return departmentTable;
}
std::span<const Named> insurers() {
    return insurerTable;
}
std::span<const char* const> dealers() {
    return dealerTable;
}
std::span<const char* const> contactPositions() {
    return positionTable;
}
std::span<const Station> stations() {
    return stationTable;
}
std::span<const Workshop> workshops() {
    return workshopTable;
}
std::span<const PartCategory> partCategories() {
    return categoryTable;
}
// The order returned here is the order partLines' indexes and Plan.partCodes share.
std::span<const Part> parts() {
    return partTable;
}
std::span<const RepairJob> repairJobs() {
    return jobTable;
}
std::span<const char* const> repairNotes() {
    return repairNoteTable;
}
std::span<const ServiceKind> serviceKinds() {
    return serviceTable;
}
std::span<const CoverageRow> coverageRows() {
    return coverageTable;
}
std::span<const char* const> premiumPeriods() {
    return premiumPeriodTable;
}
std::span<const char* const> driverPremiumPeriods() {
    return driverPeriodTable;
}
std::span<const char* const> driverCoverages() {
    return driverCoverageTable;
}
std::span<const ExpenseCategory> expenseCategories() {
    return expenseTable;
}
std::span<const Creditor> creditors() {
    return creditorTable;
}
std::span<const char* const> customerKinds() {
    return customerKindTable;
}
std::span<const char* const> customerNames() {
    return customerNameTable;
}
std::span<const Product> products() {
    return productTable;
}
// Multiplies by percent / 100 and rounds to two places: 1,234.56 at 16 gives 197.5296 before
// rounding. writeRepairs then adds this rounded tax to the subtotal for its total.
Decimal taxOn(const Decimal& amount, const Decimal& percent) {
    return (percent / Decimal(100) * amount).rounded(2);
}
// list must be 0 to 3, because it indexes the four percentages without a check. A price of 3800
// cents is 38.00, and on list 2 it becomes 38.00 × 92 / 100 = 34.96.
Decimal priceOf(const Product& product, int list) {
    constexpr int percent[] = {100, 96, 92, 88};
    return (Decimal::fromScaled(product.priceCents, 2) * Decimal(percent[list]) / Decimal(100)).rounded(2);
}
std::span<const Fine> fines() {
    return fineTable;
}
std::span<const char* const> ticketNotes() {
    return ticketNoteTable;
}
std::span<const AccidentKind> accidentKinds() {
    return accidentTable;
}
std::span<const char* const> accidentRemarks() {
    return accidentRemarkTable;
}
// writeAccidents copies this span into a vector before erasing from it, so the table itself never
// changes.
std::span<const char* const> accidentPictureViews() {
    return pictureViewTable;
}
std::span<const char* const> logRemarks() {
    return logRemarkTable;
}
std::span<const char* const> vehicleRemarks() {
    return vehicleRemarkTable;
}
std::span<const char* const> orderRemarks() {
    return orderRemarkTable;
}
// The staff names are returned in table order.
std::span<const char* const> officeStaff() {
    return staffTable;
}

} // namespace karvento::fleet
