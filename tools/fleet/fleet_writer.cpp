/*
 * Implements FleetWriter and the put helpers. The constructor refuses a folder holding any table
 * file, then creates each file and opens a transaction on it. add numbers, inserts and counts
 * records; commit commits and closes every file, and without it the destructor rolls them all
 * back. A table sharing another's file is reached through that file.
 */
#include "fleet/fleet_writer.h"

#include "runtime/text.h"

#include <filesystem>
#include <stdexcept>

namespace karvento::fleet {

namespace {

// One declaration per file: CIUDADES2 writes through CIUDADES.
std::vector<const TableDef*> files() {
    std::vector<const TableDef*> out;
    for (const TableDef* def : allTables())
        if (!def->sharesFileOf) out.push_back(def);
    return out;
}

const Key* numberedKey(Record& record) {
    for (int i = 0; i < record.keyCount(); ++i)
        if (record.key(i).def().autoNumber) return &record.key(i);
    return nullptr;
}

[[noreturn]] void refuse(const Field& field, const std::string& what) {
    throw std::logic_error(field.def().label + ": " + what + " does not fit the field");
}

} // namespace

FleetWriter::FleetWriter(const std::string& directory)
    : t_(directory) {
    const std::filesystem::path dir = directory.empty() ? "." : directory;
    // Every file is checked before any is created, so a refused folder is left untouched.
    for (const TableDef* def : files())
        if (std::filesystem::exists(dir / def->fileName))
            throw std::runtime_error(dir.string() + " already holds table files (" + def->fileName +
                                     "); a fleet is generated into an empty folder");
    for (const TableDef* def : files()) {
        storage::TableFile& file = t_.access(*def).file();
        if (!file.create(directory) || file.open(directory, true) != storage::OpenResult::Ok)
            throw std::runtime_error("cannot create " + file.path() + ": " + file.errorText());
        file.connection().exec("PRAGMA synchronous = OFF"); // a generated fleet can be generated again
        if (!file.begin()) throw std::runtime_error("cannot write " + file.path() + ": " + file.errorText());
    }
}

FleetWriter::~FleetWriter() {
    if (committed_) return;
    for (const TableDef* def : files())
        t_.access(*def).file().rollback();
}

void FleetWriter::add(Record& record) {
    const TableDef& def = record.def();
    // Numbers run per table label from 1 and are set before the insert, so callers can read the
    // key back after add.
    if (const Key* key = numberedKey(record)) put(key->field(), ++lastNumber_[def.label]);
    storage::TableFile& file = t_.access(def).file();
    std::int64_t rowid = 0;
    int duplicate = -1;
    const storage::WriteResult result = file.insert(record, rowid, duplicate);
    // A duplicate on a known key is a generator fault; any other failure is a storage error.
    if (result == storage::WriteResult::Duplicate && duplicate >= 0)
        throw std::logic_error(def.label + ": a second record with the same " + def.keys[duplicate].label);
    if (result != storage::WriteResult::Ok)
        throw std::runtime_error("cannot write " + file.path() + ": " + file.errorText());
    // A table sharing a file is counted under the owning table's label.
    ++counts_[def.sharesFileOf ? def.sharesFileOf->label : def.label];
}

void FleetWriter::commit() {
    for (const TableDef* def : files()) {
        storage::TableFile& file = t_.access(*def).file();
        if (!file.commit()) throw std::runtime_error("cannot write " + file.path() + ": " + file.errorText());
        file.close();
    }
    committed_ = true;
}

void put(Field& field, std::string_view text) {
    // The text is checked against the field size before assigning, so nothing is stored cut.
    if (!fitsIn(text, std::size_t(field.size()))) refuse(field, "\"" + std::string(text) + "\"");
    field = text;
}

void put(Field& field, const Decimal& value) {
    if (!field.assign(value)) refuse(field, value.toString());
}

void put(Field& field, std::int64_t value) {
    if (!field.assign(value)) refuse(field, std::to_string(value));
}

} // namespace karvento::fleet
