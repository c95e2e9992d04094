/*
 * Carries a record's write into other tables over the written table's file: sums read with
 * sumsWhere and values set with setWhere, each under the schema its table was attached as.
 * useSchemas must run before sums or store, since a table it did not list has no schema and both
 * answer false for it. store keeps every row it changed, and afterCommit passes those rows and
 * their values to the session's managers. together chains two AlsoWrites into one.
 */
#include "dictionary/write_transaction.h"

#include "dictionary/session.h"

#include <algorithm>

namespace karvento {

using storage::SqlValue;

WriteTransaction::WriteTransaction(FileManager& written, const RecordImage* asRead)
    : written_(written)
    , asRead_(asRead) {}

const TableDef& WriteTransaction::written() const {
    return written_.def();
}

std::vector<SqlValue> WriteTransaction::linkValues(const Field& field) const {
    std::vector<SqlValue> values;
    const auto add = [&values](const Field& f) {
        if (f.isBlank()) return;
        const SqlValue v = storage::sqlValueOf(f);
        if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    };
    add(field);
    // Only a change of the written record itself has a second value; a field of any other record
    // gives just its current value.
    if (asRead_ && &field.owner() == &written_.buffer()) {
        Record& record = written_.buffer();
        // The as-read image is put in the buffer just long enough to read the field, then the
        // current image goes back. A code changed from A to B gives {B, A}; an unchanged code
        // gives {A}.
        const RecordImage now = record.image();
        record.restore(*asRead_);
        add(field);
        record.restore(now);
    }
    return values;
}

void WriteTransaction::useSchemas(const std::vector<const TableDef*>& tables,
                                  const std::vector<std::string>& schemas) {
    schemas_.clear();
    // The written table's own file is always the main schema, and it is listed first.
    schemas_.emplace_back(written_.def().fileName, "main");
    for (std::size_t i = 0; i < tables.size() && i < schemas.size(); ++i)
        if (!schemas[i].empty()) schemas_.emplace_back(tables[i]->fileName, schemas[i]);
}

const std::string* WriteTransaction::schemaOf(const TableDef& table) const {
    for (const auto& [fileName, schema] : schemas_)
        if (fileName == table.fileName) return &schema;
    return nullptr;
}

bool WriteTransaction::sums(const Field& where, const SqlValue& value,
                            const std::vector<const Field*>& summed, std::vector<double>& totals) {
    const TableDef& table = where.owner().def();
    const std::string* schema = schemaOf(table);
    if (!schema) return false;
    std::vector<int> fields;
    for (const Field* f : summed)
        fields.push_back(f->index());
    return written_.file().sumsWhere(*schema, table, where.index(), value, fields, totals);
}

bool WriteTransaction::store(const Field& where, const SqlValue& value,
                             const std::vector<std::pair<const Field*, SqlValue>>& values) {
    const TableDef& table = where.owner().def();
    const std::string* schema = schemaOf(table);
    if (!schema) return false;
    storage::TableFile& file = written_.file();
    std::vector<std::int64_t> rows;
    // The rows are listed before any value is set, so they stay the rows that matched even when a
    // set value is the where field itself.
    if (file.rowidsWhere(*schema, table, where.index(), value, rows) != storage::WriteResult::Ok)
        return false;
    std::vector<std::pair<int, SqlValue>> set;
    for (const auto& [field, v] : values) {
        int changed = 0;
        // A failure stops the loop midway: earlier sets stay in the transaction, and none of these
        // rows is added to stored_.
        if (file.setWhere(*schema, table, where.index(), value, field->index(), v, changed) !=
            storage::WriteResult::Ok)
            return false;
        set.emplace_back(field->index(), v);
    }
    for (const std::int64_t rowid : rows)
        stored_.push_back({&table, rowid, set});
    return true;
}

std::string WriteTransaction::errorText() const {
    return written_.file().errorText();
}

void WriteTransaction::afterCommit(Session& session) const {
    for (const Stored& s : stored_)
        session.access(*s.table).storedAlongside(s.rowid, s.values);
}

AlsoWrites together(AlsoWrites first, AlsoWrites then) {
    if (!first) return then;
    if (!then) return first;
    AlsoWrites both;
    both.tables = first.tables;
    both.tables.insert(both.tables.end(), then.tables.begin(), then.tables.end());
    // first runs before then, and an answer other than 0 returns at once without running then.
    both.run = [first = std::move(first.run), then = std::move(then.run)](WriteTransaction& tx) {
        if (const int rc = first(tx)) return rc;
        return then(tx);
    };
    return both;
}

} // namespace karvento
