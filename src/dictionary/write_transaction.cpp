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
    if (asRead_ && &field.owner() == &written_.buffer()) {
        Record& record = written_.buffer();
        const RecordImage now = record.image();
        record.restore(*asRead_);
        add(field);
        record.restore(now);
    }
    return values;
}

bool WriteTransaction::attach(const std::vector<const TableDef*>& tables,
                              const std::vector<std::pair<std::string, std::string>>& attached) {
    storage::TableFile& file = written_.file();
    schemas_ = attached;
    schemas_.emplace_back(written_.def().fileName, "main");
    for (const TableDef* table : tables) {
        if (schemaOf(*table)) continue;
        const std::string schema = file.attach(*table);
        if (schema.empty()) return false;
        schemas_.emplace_back(table->fileName, schema);
    }
    return true;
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
    std::vector<std::pair<int, SqlValue>> set;
    for (const auto& [field, v] : values)
        set.emplace_back(field->index(), v);
    std::vector<std::int64_t> changed;
    if (written_.file().setWhere(*schema, table, where.index(), value, set, changed) !=
        storage::WriteResult::Ok)
        return false;
    for (const std::int64_t rowid : changed)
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

} // namespace karvento
