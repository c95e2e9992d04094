/*
 * Generates a three-vehicle, two-year fleet and checks three things: the table counts that
 * generateFleet returns, that each part line belongs to a repair of the same vehicle, and that
 * generating again with the same options into a second folder gives identical fuel loads. The two
 * Sessions read their own folders side by side.
 */
#include "dictionary/storage_fixture.h"
#include "fleet/fleet_fixture.h"

using namespace karvento;
using karvento::testing::StorageTest;

class Fleet : public StorageTest {};

TEST_F(Fleet, ASmallFleetIsConsistentAndTheSameForTheSameSeed) {
    FleetOptions o;
    o.directory = (dir / "one").string();
    o.vehicles = 3;
    o.years = 2;
    o.fuelLoadsPerVehicleYear = 5;
    std::filesystem::create_directories(o.directory);
    FleetCounts counts = generateFleet(o);
    // Fuel loads are vehicles × years × loads per vehicle-year, so 3 × 2 × 5 = 30.
    EXPECT_EQ(counts["CARGAS"], 3 * 2 * 5);
    EXPECT_EQ(counts["UNIDADES"], 3);
    EXPECT_EQ(counts["LINEAS"], 1);
    EXPECT_EQ(counts.size(), 34u); // every table, the cities counted once
    EXPECT_TRUE(boxes.shown.empty());

    Session t(o.directory);
    t.Relate.REPARACIONES.Open();
    t.Access.PIEZAS.Open();
    t.PIE.clear();
    t.Access.PIEZAS.Set(t.PIE.KEYFOLIO);
    int lines = 0;
    while (t.Access.PIEZAS.Next() == 0) { // every part line belongs to a repair of its vehicle
        t.REP.FOLIO = t.PIE.FOLIO;
        ASSERT_EQ(t.Access.REPARACIONES.TryFetch(t.REP.KEYFOLIO), 0);
        EXPECT_TRUE(t.REP.UNIDAD == t.PIE.UNIDAD);
        ++lines;
    }
    EXPECT_EQ(lines, counts["PIEZAS"]);
    t.Relate.LINEAS.Open();
    t.LIN.clear();
    t.Access.LINEAS.Set(t.LIN.KEYEMPRESA);
    ASSERT_EQ(t.Access.LINEAS.Next(), 0);
    EXPECT_FALSE(t.LIN.EMPRESA.isBlank());

    // The same options, seed included, go to a second folder, so the two CARGAS files can be
    // compared in folio order.
    o.directory = (dir / "two").string();
    std::filesystem::create_directories(o.directory);
    generateFleet(o);
    Session u(o.directory);
    u.Relate.CARGAS.Open();
    t.Relate.CARGAS.Open();
    t.CAR.clear();
    u.CAR.clear();
    t.Access.CARGAS.Set(t.CAR.KEYFOLIO);
    u.Access.CARGAS.Set(u.CAR.KEYFOLIO);
    while (t.Access.CARGAS.Next() == 0) {
        // u must yield a record wherever t does. Records u holds past t's last one are not looked
        // at by this loop.
        ASSERT_EQ(u.Access.CARGAS.Next(), 0);
        EXPECT_TRUE(t.CAR == u.CAR);
    }
}
