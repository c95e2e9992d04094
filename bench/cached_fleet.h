#pragma once

#include "big_fleet.h"
#include "fleet/fleet_fixture.h"
#include "runtime/schema.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>

namespace karvento::bench {

// A fleet generated once into a cache folder that later runs read again: the folder `name` under
// $KARVENTO_BENCH_CACHE, or under karvento-bench-cache in the temporary folder. Benchmarks never write it
// (see scratchCopy); a folder whose generation did not finish is generated again, and removing it makes
// the next run generate it anew.
inline std::string cachedFleet(const std::string& name, FleetOptions options) {
    namespace fs = std::filesystem;
    const char* root = std::getenv("KARVENTO_BENCH_CACHE");
    const fs::path dir =
        (root && *root ? fs::path(root) : fs::temp_directory_path() / "karvento-bench-cache") / name;
    const fs::path done = dir / "generated";
    if (fs::exists(done)) return dir.string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    options.directory = dir.string();
    generateFleet(options);
    std::ofstream(done) << "generated\n";
    return dir.string();
}

// The benchmarks' fleet (fixturegen --benchmark), cached.
inline const std::string& benchmarkFleetCached() {
    static const std::string dir = cachedFleet("benchmark", benchmarkFleet({}));
    return dir;
}

// `rows` fuel loads and about as many part lines (a repair has 2.5 on average) over 100 vehicles and ten
// years, the other tables small: what the storage's scaling benchmarks measure at each size. Cached.
inline const std::string& scalingFleet(std::int64_t rows) {
    static std::map<std::int64_t, std::string> made;
    auto known = made.find(rows);
    if (known != made.end()) return known->second;
    FleetOptions options;
    options.vehicles = 100;
    options.years = 10;
    options.fuelLoads = rows;
    options.repairs = rows * 2 / 5;
    for (auto* count :
         {&options.trips, &options.orders, &options.logEntries, &options.tickets, &options.accidents})
        *count = 1;
    return made.emplace(rows, cachedFleet("scaling-" + std::to_string(rows), options)).first->second;
}

// Copies of some table files of a cached fleet in a folder of their own, removed when the run ends: what
// a benchmark that writes works on.
inline std::string scratchCopy(const std::string& fleet, const std::string& name,
                               std::initializer_list<const TableDef*> tables) {
    const std::string dir = runFolder(name);
    for (const TableDef* table : tables)
        std::filesystem::copy_file(std::filesystem::path(fleet) / table->fileName,
                                   std::filesystem::path(dir) / table->fileName);
    return dir;
}

} // namespace karvento::bench
