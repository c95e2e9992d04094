#pragma once

#include "dictionary/session.h"
#include "fleet/fleet_fixture.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace karvento::fleet {

// Writes generated records through the storage layer into an empty data directory: each table file
// holds one transaction from the start until commit(), and the numbers of auto-numbered keys run
// 1, 2, 3... in the order the records are added. Any write that fails throws, so that a fleet is either
// whole or reported as broken; what was not committed is rolled back.
class FleetWriter {
public:
    explicit FleetWriter(const std::string& directory);
    ~FleetWriter();
    FleetWriter(const FleetWriter&) = delete;
    FleetWriter& operator=(const FleetWriter&) = delete;

    Session& session() { return t_; }
    // Adds the record in the table's buffer; an auto-numbered key's field takes the next number first.
    void add(Record& record);
    void commit();
    const FleetCounts& counts() const { return counts_; }

private:
    Session t_;
    std::map<std::string, std::int64_t> lastNumber_;
    FleetCounts counts_;
    bool committed_ = false;
};

// Assignments that lose nothing: a text longer than its field or a number that does not fit is a fault
// of the generator and throws instead of being stored cut.
void put(Field& field, std::string_view text);
void put(Field& field, const Decimal& value);
void put(Field& field, std::int64_t value);

} // namespace karvento::fleet
