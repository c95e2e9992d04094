/*
 * Reads a report view's records from the session's table files for the report loop. The
 * constructor resolves the table, key, appended order, range limits, filter and joins, stopping at
 * the first failure with its reason in error_; next() and limits() then return nothing. The range
 * is taken only at the first next() or limits(). next() hands out records from page_, refilled
 * either a page at a time in key order (readPage) or one key value at a time sorted by the
 * appended fields (readBlock), each read resuming after lastPoint_ and lastRowid_. Every read
 * keeps and restores the primary buffer's image, so that buffer changes only when next() restores
 * a held record.
 */
#include "reports/engine/table_record_source.h"

#include "dictionary/session.h"
#include "reports/engine/filter_compiler.h"
#include "runtime/collation.h"

#include <algorithm>
#include <limits>

namespace karvento::reports {

namespace {

// The part of a label before its first colon, naming its table: "CAR:FECHA" gives "CAR"; a label
// with no colon gives an empty prefix.
std::string prefixOf(std::string_view label) {
    const std::size_t colon = label.find(':');
    return std::string(colon == std::string_view::npos ? std::string_view{} : label.substr(0, colon));
}

// Numbers in filters are compared whole: the stored decimal is scaled back to its value.
FilterColumn filterColumn(const FieldDef& field) {
    const std::string sql = storage::columnSql(field);
    // Texts compare under the key collation, the same one the key's order uses; dates, times and
    // other types compare as stored, with no collation or scale.
    switch (field.type) {
    case FieldType::String:
    case FieldType::Memo:
        return {sql, storage::keyCollation};
    case FieldType::Decimal:
        return {sql, "", field.places};
    default:
        return {sql, ""};
    }
}

} // namespace

// Dates and times become their stored integers narrowed to 32 bits; every type not named here,
// numbers included, goes through the field's decimal.
FieldValue fieldValueOf(const Field& field) {
    switch (field.type()) {
    case FieldType::String:
    case FieldType::Memo:
        return FieldValue::text(field.text());
    case FieldType::Date:
        return FieldValue::date(static_cast<std::int32_t>(field.toInt()));
    case FieldType::Time:
        return FieldValue::time(static_cast<std::int32_t>(field.toInt()));
    default:
        return FieldValue::number(field.decimal());
    }
}

// Each step runs only if those before it succeeded, since each uses what they resolved: the
// appended order and the range need the key, and the filter and joins need primary_. The primary
// file is opened last, after the joins' files.
TableRecordSource::TableRecordSource(Session& t, const ReportView& view, const ValueSource& globals)
    : t_(t)
    , globals_(globals)
    , rangeLow_(view.rangeLow)
    , rangeHigh_(view.rangeHigh)
    , testedLow_(view.testedLow)
    , testedHigh_(view.testedHigh) {
    const TableDef* table = findTable(view.table);
    if (!table) {
        error_ = "unknown table " + view.table;
        return;
    }
    primary_ = &t.access(*table);
    reader_.emplace(*primary_);
    reader_->reuseJoins = true;
    if (!view.key.empty()) {
        reader_->spec.key = table->keyIndex(view.key);
        if (reader_->spec.key < 0) {
            error_ = "unknown key " + view.key;
            return;
        }
    }
    // Each field appended to the order must exist in the table, have a non-negative index and
    // follow a key; thenBy_ keeps their indices in the view's order for readBlock's sort.
    for (const std::string& label : view.appendedOrder) {
        const FieldDef* field = table->findField(label);
        if (!field || field->index < 0 || reader_->spec.key < 0) {
            error_ = "cannot order by " + label + " after the key";
            return;
        }
        thenBy_.push_back(field->index);
    }
    checkRange();
    if (error_.empty()) prepareFilter(view, globals);
    if (error_.empty()) prepareJoins(view);
    if (error_.empty() && !use(*primary_)) error_ = "cannot open " + table->fileName;
}

// Closes every file use() recorded, including one whose UseFile() failed, since use() records a
// file before checking it.
TableRecordSource::~TableRecordSource() {
    for (FileManager* file : opened_)
        file->Close();
}

// A file already recorded is neither opened nor checked again and counts as usable, so a table
// used twice is opened once. Otherwise it is opened, recorded for the destructor, and usable only
// when UseFile() returns 0.
bool TableRecordSource::use(FileManager& file) {
    for (FileManager* known : opened_)
        if (known == &file) return true;
    file.Open();
    opened_.push_back(&file);
    return file.UseFile() == 0;
}

// A view may have a plain range or a tested range, not both. Each limit named needs the view's key
// and must be a program value globals_ knows or a field of the thread's buffers; its value is read
// only later, in takeRange().
void TableRecordSource::checkRange() {
    if ((!testedLow_.empty() || !testedHigh_.empty()) && (!rangeLow_.empty() || !rangeHigh_.empty())) {
        error_ = "a tested range on a ranged view";
        return;
    }
    for (const std::string* name : {&rangeLow_, &rangeHigh_, &testedLow_, &testedHigh_}) {
        if (name->empty()) continue;
        if (reader_->spec.key < 0) {
            error_ = "a range needs a key";
            return;
        }
        if (!(isProgramValue(*name) ? globals_.knows(*name) : find(*name) != nullptr)) {
            error_ = "unknown range limit " + *name;
            return;
        }
    }
}

// Program values come from globals_, others from the field in the thread's record buffers, as they
// stand when the range is taken.
FieldValue TableRecordSource::limitValue(const std::string& name) const {
    return isProgramValue(name) ? globals_.value(name) : value(name);
}

// The limits take the key field's type by passing through it, as typed-in values would. A tested range's
// codes compare with those stored in the key's field as the step's test compares them (the key's
// collation: case and trailing blanks ignored), so the records read are all those the test can pass.
void TableRecordSource::takeRange() {
    // Set first, so the range is taken once, by whichever of next() and limits() runs first, even
    // when the view has no limits.
    rangeTaken_ = true;
    // A tested range applies only when no plain range is set; checkRange() has refused views with
    // both.
    const bool tested = rangeLow_.empty() && rangeHigh_.empty();
    const std::string& low = tested ? testedLow_ : rangeLow_;
    const std::string& high = tested ? testedHigh_ : rangeHigh_;
    if (low.empty() && high.empty()) return;
    storage::ReadSpec& spec = reader_->spec;
    // whole_ keeps the view's spec before the tested limits narrow it, for holdFirstOfWhole() and
    // limits().
    if (tested) whole_ = spec;
    Field& keyField = primary_->buffer().field(primary_->def().keys[std::size_t(spec.key)].field);
    // The key field is overwritten to convert each limit; restoring this image leaves the
    // program's record as it was.
    const RecordImage kept = primary_->buffer().image();
    // A text limit is assigned as text, any other as a number; the SQL value is read back from the
    // field after it has converted it.
    const auto limit = [&](const std::string& name) {
        const FieldValue value = limitValue(name);
        if (value.kind() == FieldValue::Kind::Text)
            keyField.assign(std::string_view(value.text()));
        else
            keyField.assign(value.number());
        return storage::sqlValueOf(keyField);
    };
    // Only the limits named are set: a view with only a low limit reads from it to the end of the
    // key.
    if (!low.empty()) {
        spec.hasLow = true;
        spec.low = limit(low);
    }
    if (!high.empty()) {
        spec.hasHigh = true;
        spec.high = limit(high);
    }
    primary_->buffer().restore(kept);
}

// When no record of the view lies in the tested range, its first record all the same: the loop has read
// a record, and the report completes with none printed, as it does over records that all fail the test.
bool TableRecordSource::holdFirstOfWhole() {
    // Only a tested range sets whole_. At most one record, the first of the view without its
    // range, is read into page_.
    if (!whole_) return false;
    ViewReader whole(*primary_);
    whole.spec = *whole_;
    Record& buffer = primary_->buffer();
    const int read =
        whole.read(storage::Seek::First, {}, 0, 1, [&](std::int64_t rowid) { hold(rowid, buffer); });
    // A failed read goes to throwFor(), with the code chosen by whether the last read met a lock.
    if (read < 0) primary_->throwFor(primary_->file().lastReadMetALock() ? 31 : 1);
    return read > 0;
}

void TableRecordSource::prepareFilter(const ReportView& view, const ValueSource& globals) {
    if (view.filter.empty()) return;
    const TableDef& table = primary_->def();
    // Maps a label of the primary table to its column and comparison; labels of other tables and
    // unknown ones give nothing.
    const auto columns = [&table](std::string_view label) -> std::optional<FilterColumn> {
        const FieldDef* field = table.findField(std::string(label));
        if (!field) return std::nullopt;
        return filterColumn(*field);
    };
    // compileFilter() writes its own reason into error_ when it fails.
    const std::optional<CompiledFilter> compiled = compileFilter(view.filter, columns, &error_);
    if (!compiled) return;
    // The filter's names are bound to program values now, once; the values travel with the spec
    // for every read.
    auto values = filterValues(*compiled, [&globals](std::string_view name) {
        return std::optional<FieldValue>(globals.value(name));
    });
    if (!values) {
        error_ = "unbound name in the filter";
        return;
    }
    reader_->spec.filter = compiled->where;
    reader_->spec.filterValues = std::move(*values);
}

// A join reads its code from the primary record or from a record joined before it: any other buffer
// would hold a record of no relation to the one read.
void TableRecordSource::prepareJoins(const ReportView& view) {
    // read lists the tables available to the next join: the primary, then each table joined so
    // far, in the view's order.
    std::vector<const TableDef*> read{&primary_->def()};
    for (const ReportJoin& join : view.joins) {
        const TableDef* table = findTable(join.table);
        const int key = table ? table->keyIndex(join.key) : -1;
        const Field* on = find(join.on);
        if (key < 0 || !on) {
            error_ = "unknown join " + join.table + " by " + join.key + " on " + join.on;
            return;
        }
        // The join's code field must belong to a table already in read: joining B on "A:CODE"
        // needs A as the primary or joined earlier. A prefix naming no table finds null, which is
        // never in read.
        if (std::find(read.begin(), read.end(), findTable(prefixOf(join.on))) == read.end()) {
            error_ = "join " + join.table + " on " + join.on + ", a field of no table read before it";
            return;
        }
        read.push_back(table);
        FileManager& file = t_.access(*table);
        if (!use(file)) {
            error_ = "cannot open " + table->fileName;
            return;
        }
        // Each join keeps its file, the buffer's key it reads by and the field giving the code;
        // reader_->join() reads them for every record.
        reader_->joins.push_back({&file, &file.buffer().key(key), on});
    }
}

// page_ grows only when every Row is in use, so Rows and their images are reused from page to
// page; the record's image is copied into the existing one.
void TableRecordSource::hold(std::int64_t rowid, const Record& buffer) {
    if (held_ == page_.size()) page_.emplace_back();
    Row& row = page_[held_++];
    row.rowid = rowid;
    buffer.image(row.image);
}

bool TableRecordSource::readPage() {
    Record& buffer = primary_->buffer();
    // Reading loads each record into the primary buffer; restoring this image afterwards leaves
    // the buffer as next() last set it.
    const RecordImage kept = buffer.image();
    taken_ = held_ = 0;
    const bool first = !started_;
    // The first call reads from the view's start; later ones resume after the last record held, by
    // its key point and its rowid, which orders records with equal keys.
    int read = reader_->read(first ? storage::Seek::First : storage::Seek::After, lastPoint_, lastRowid_,
                             pageSize, [&](std::int64_t rowid) {
                                 hold(rowid, buffer);
                                 lastRowid_ = rowid;
                             });
    // The buffer still holds the last record read, so its point is where the next page starts.
    if (read > 0) lastPoint_ = reader_->pointOf(buffer);
    // A tested range that holds no record still yields the view's first record, once.
    if (read == 0 && first && holdFirstOfWhole()) read = 1;
    buffer.restore(kept);
    started_ = true;
    // On a failed read the page held is dropped and no more pages are read.
    if (read < 0) {
        primary_->throwFor(primary_->file().lastReadMetALock() ? 31 : 1);
        exhausted_ = true;
        held_ = 0;
        return false;
    }
    // A short page ends the view: 250 records read as 100, 100 and 50, the last marking the source
    // exhausted; 200 records need a third read that returns none.
    if (read < pageSize) exhausted_ = true;
    return read > 0;
}

// Records of one key value, ordered by the fields appended to the key: the file orders by the key alone,
// so each key value's records are read whole and sorted here. Memory holds one key value's records.
bool TableRecordSource::readBlock() {
    Record& buffer = primary_->buffer();
    const RecordImage kept = buffer.image();
    // The first record past the last key value read names the next one.
    std::vector<storage::SqlValue> value;
    const bool first = !started_;
    // One record after the last key value read: the largest rowid puts the resume point past every
    // record of that value, so this reads the next value's first record and keeps only its point.
    int read = reader_->read(first ? storage::Seek::First : storage::Seek::After, lastPoint_,
                             std::numeric_limits<std::int64_t>::max(), 1,
                             [&](std::int64_t) { value = reader_->pointOf(buffer); });
    started_ = true;
    taken_ = held_ = 0;
    // The fallback record is alone, so it needs no sort, and the source ends with it.
    if (read == 0 && first && holdFirstOfWhole()) {
        buffer.restore(kept);
        exhausted_ = true;
        return true;
    }
    if (read > 0) {
        lastPoint_ = value;
        ViewReader block(*primary_);
        block.spec = reader_->spec;
        // The block reads within the view's spec, filter included, narrowed to the one key value
        // on both sides.
        block.spec.hasLow = block.spec.hasHigh = true;
        block.spec.low = block.spec.high = value[0];
        std::int64_t after = 0;
        // Pages of pageSize are read, each resuming after the last rowid held, until a short page,
        // so every record of the value ends up in page_.
        do {
            read = block.read(after ? storage::Seek::After : storage::Seek::First, value, after, pageSize,
                              [&](std::int64_t rowid) {
                                  hold(rowid, buffer);
                                  after = rowid;
                              });
        } while (read == pageSize);
    }
    buffer.restore(kept);
    if (read < 0) {
        primary_->throwFor(primary_->file().lastReadMetALock() ? 31 : 1);
        exhausted_ = true;
        held_ = 0;
        return false;
    }
    // No record past the last key value: the view is done.
    if (held_ == 0) {
        exhausted_ = true;
        return false;
    }
    const TableDef& table = primary_->def();
    // stable_sort keeps the file's order among records equal in every appended field. Texts
    // compare with compareKeys(); other types by their stored integer, so 5 against 3 gives 1 and
    // the 3 comes first.
    std::stable_sort(page_.begin(), page_.begin() + std::ptrdiff_t(held_), [&](const Row& a, const Row& b) {
        for (const int field : thenBy_) {
            const FieldType type = table.fields[std::size_t(field)].type;
            const int order =
                type == FieldType::String
                    ? compareKeys(a.image.texts[std::size_t(field)], b.image.texts[std::size_t(field)])
                    : (a.image.integers[std::size_t(field)] > b.image.integers[std::size_t(field)]) -
                          (a.image.integers[std::size_t(field)] < b.image.integers[std::size_t(field)]);
            if (order != 0) return order < 0;
        }
        return false;
    });
    return true;
}

bool TableRecordSource::next() {
    if (!error_.empty()) return false;
    if (!rangeTaken_) takeRange();
    // page_ is refilled only when every held record has been taken, and never once the source is
    // exhausted; an error or an empty read ends the loop.
    if (taken_ == held_ && (exhausted_ || !(thenBy_.empty() ? readPage() : readBlock()))) return false;
    const Row& row = page_[taken_++];
    // The record goes back into the thread's buffer and becomes the file's current one, so
    // per-record code reads the record handed out.
    primary_->buffer().restore(row.image);
    primary_->setCurrent(row.rowid);
    // A failed read has been said; the record prints with the joined one blank all the same.
    reader_->join();
    return true;
}

// Each label's lookup is cached, a miss as null, so fields_ answers it from then on; the table is
// the one its prefix names, and the pointer is to the field in the thread's buffer, so values
// follow whatever record it holds.
const Field* TableRecordSource::find(std::string_view label) const {
    const auto known = fields_.find(label);
    if (known != fields_.end()) return known->second;
    const Field* field = nullptr;
    if (const TableDef* table = findTable(prefixOf(label))) field = t_.buffer(*table).find(label);
    fields_.emplace(std::string(label), field);
    return field;
}

// A label no table knows gives an empty value.
FieldValue TableRecordSource::value(std::string_view label) const {
    const Field* field = find(label);
    return field ? fieldValueOf(*field) : FieldValue{};
}

// The label's field at the first and at the last record of the view in its order; a side with no
// record stays empty, as both do for a field the primary record lacks or for a source with an
// error.
std::pair<FieldValue, FieldValue> TableRecordSource::limits(std::string_view label) {
    if (!error_.empty()) return {};
    if (!rangeTaken_) takeRange();
    Record& buffer = primary_->buffer();
    const Field* field = buffer.find(label);
    if (!field) return {};
    const RecordImage kept = buffer.image();
    // The progress runs over the whole view, whatever part of it a tested range reads.
    ViewReader view(*primary_);
    view.spec = whole_ ? *whole_ : reader_->spec;
    std::pair<FieldValue, FieldValue> edges;
    if (view.readEdge(storage::Seek::First) > 0) edges.first = fieldValueOf(*field);
    if (view.readEdge(storage::Seek::Last) > 0) edges.second = fieldValueOf(*field);
    buffer.restore(kept);
    return edges;
}

} // namespace karvento::reports
