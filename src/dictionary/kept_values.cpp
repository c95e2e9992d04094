/*
 * Declares which parent tables keep figures summed from their child lines and which child lines
 * keep copies of parent fields. KeptRelatives applies those declarations inside the transaction of
 * a single write. For a parent record, it pushes the copies down to the children and then works
 * its figures out again from the stored lines. For a child record, it works out the figures again
 * for the parent it now links to and for the parent it was moved from. Any failure is held until
 * the caller has rolled back and calls tell(); after commit, committed() brings parent records the
 * thread holds up to date. restoreCopies runs the child side of the copies in a transaction of its
 * own.
 */
#include "dictionary/kept_values.h"

#include "dictionary/repair_figures.h"
#include "dictionary/session.h"
#include "dictionary/trip_figures.h"
#include "platform/message_box.h"

#include <utility>

namespace karvento {

using storage::SqlValue;
using storage::WriteResult;

namespace {

// Every label passed here must name a field of the table, because the result of findField is
// dereferenced without a check.
int fieldOf(const TableDef& table, const char* label) {
    return table.findField(label)->index;
}

std::string repairFigures(Record& repair, const std::vector<Decimal>& sums) {
    // Only sums[0] is used, because repairs sum one child field, PIE:IMPORTE.
    return workOutRepairTotals(static_cast<REPARACIONES&>(repair), sums[0]);
}

std::string tripExpenses(Record& trip, const std::vector<Decimal>& sums) {
    return workOutTripTotals(static_cast<VIAJES&>(trip), tripExpenseTotals(), sums);
}

std::string tripSales(Record& trip, const std::vector<Decimal>& sums) {
    return workOutTripTotals(static_cast<VIAJES&>(trip), tripSaleTotals(), sums);
}

// A trip's totals over one kind of its lines, linked by the trip's number.
KeptValues tripLines(const TableDef& lines, const char* link, const std::vector<TripTotal>& totals,
                     std::string (*workOut)(Record&, const std::vector<Decimal>&)) {
    const TableDef& via = tableDef<VIAJES>();
    KeptValues kept;
    kept.parent = &via;
    kept.child = &lines;
    kept.parentField = fieldOf(via, "VIA:REFERENCIA");
    kept.childField = fieldOf(lines, link);
    for (const TripTotal& total : totals) {
        // summed and figures are filled in step, so the i-th trip figure comes from the i-th
        // summed line field.
        kept.summed.push_back(fieldOf(lines, total.summed));
        kept.figures.push_back(fieldOf(via, total.total));
    }
    kept.workOut = workOut;
    return kept;
}

std::vector<KeptValues> declare() {
    const TableDef& rep = tableDef<REPARACIONES>();
    const TableDef& pie = tableDef<PIEZAS>();
    KeptValues lines;
    lines.parent = &rep;
    lines.child = &pie;
    lines.parentField = fieldOf(rep, "REP:FOLIO");
    lines.childField = fieldOf(pie, "PIE:FOLIO");
    lines.summed = {fieldOf(pie, "PIE:IMPORTE")};
    // One summed amount gives three figures, which repairFigures works out together.
    lines.figures = {fieldOf(rep, "REP:SUB_TOTAL"), fieldOf(rep, "REP:IVA"), fieldOf(rep, "REP:TOTAL")};
    lines.workOut = repairFigures;
    lines.copied = {{fieldOf(rep, "REP:FECHA"), fieldOf(pie, "PIE:FECHA")},
                    {fieldOf(rep, "REP:UNIDAD"), fieldOf(pie, "PIE:UNIDAD")}};
    // Built in this order: repairs with parts lines, then trips with expense lines, then trips
    // with deliveries; trips are therefore the parent in two relations.
    return {lines, tripLines(tableDef<GASTOSVIAJE>(), "GAS:REFERENCIA", tripExpenseTotals(), tripExpenses),
            tripLines(tableDef<ENTREGAS>(), "ENT:REFERENCIA", tripSaleTotals(), tripSales)};
}

// A blank or zero linking value links no relative, as in the cascades.
bool links(const Field& value) {
    return !value.isBlank();
}

} // namespace

const std::vector<KeptValues>& keptValues() {
    // Built once on first use; the TableDef pointers are compared by address everywhere else.
    static const std::vector<KeptValues> kept = declare();
    return kept;
}

std::vector<int> figuresKeptIn(const TableDef& parent) {
    std::vector<int> fields;
    for (const KeptValues& kept : keptValues())
        if (kept.parent == &parent) fields.insert(fields.end(), kept.figures.begin(), kept.figures.end());
    return fields;
}

KeptRelatives::KeptRelatives(Session& session, FileManager& written)
    : KeptRelatives(session, written.def(), written.file(), "main") {}

// A table can be the parent in some relations and the child in others, so both lists can be
// filled.
KeptRelatives::KeptRelatives(Session& session, const TableDef& written, storage::TableFile& on,
                             std::string schema)
    : session_(session)
    , written_(written)
    , file_(on)
    , schema_(std::move(schema)) {
    for (const KeptValues& kept : keptValues()) {
        if (kept.parent == &written) asParent_.push_back(&kept);
        if (kept.child == &written) asChild_.push_back(&kept);
    }
}

std::vector<const TableDef*> KeptRelatives::relatives() const {
    std::vector<const TableDef*> others;
    // Parents first, then children, in keptValues() order; joined() and schemas_ rely on this same
    // order.
    for (const KeptValues* kept : asParent_)
        others.push_back(kept->child);
    for (const KeptValues* kept : asChild_)
        others.push_back(kept->parent);
    return others;
}

void KeptRelatives::joined(std::vector<std::string> schemas) {
    schemas_ = std::move(schemas);
    begun = true;
}

bool KeptRelatives::followStored(Record& record, std::int64_t rowid, const RecordImage* before) {
    storage::TableFile& file = file_;
    for (std::size_t i = 0; i < asParent_.size(); ++i) {
        const KeptValues& kept = *asParent_[i];
        const Field& link = record.field(kept.parentField);
        if (!links(link)) continue;
        // The record's link value is converted with the child field's definition, so the child
        // rows are matched under their own column type.
        const SqlValue value = storage::sqlValueFor(kept.child->fields[kept.childField], link);
        if (schemas_[i].empty()) return failed(*kept.child); // its file could not be joined
        std::vector<std::pair<int, SqlValue>> copies;
        for (const auto& [from, into] : kept.copied)
            copies.emplace_back(into, storage::sqlValueFor(kept.child->fields[into], record.field(from)));
        int changed = 0;
        // Writes the copied fields into every child row with this link; it runs before sumWhere,
        // so the sums see the transaction's own writes.
        if (file.setWhere(schemas_[i], *kept.child, kept.childField, value, copies, changed) !=
            WriteResult::Ok)
            return failed(*kept.child);
        if (!kept.workOut) continue;
        std::vector<Decimal> sums;
        if (!file.sumWhere(schemas_[i], *kept.child, kept.childField, value, kept.summed, sums))
            return failed(*kept.child);
        if (const std::string why = kept.workOut(record, sums); !why.empty()) return refuse(why);
        // Only the figure fields are rewritten at rowid, in the written table's own schema.
        if (file.storeFields(schema_, rowid, record, kept.figures) != WriteResult::Ok)
            return failed(written_);
    }
    for (std::size_t i = 0; i < asChild_.size(); ++i) {
        const KeptValues& kept = *asChild_[i];
        const Field& link = record.field(kept.childField);
        const SqlValue now = storage::sqlValueOf(link);
        // schemas_ holds the parent relations first, so child relation i sits at asParent_.size()
        // + i.
        if (links(link) && !workOutParent(kept, asParent_.size() + i, link)) return false;
        if (!before) continue;
        // The parent it was moved from.
        const RecordImage current = record.image();
        // link refers to the record's field, so after this restore it reads the old value. For
        // example, a line moved from repair 5 to repair 7 has 7 worked out first, then 5 from the
        // lines it has left.
        record.restore(*before);
        const bool moved = links(link) && storage::sqlValueOf(link) != now;
        const bool done = !moved || workOutParent(kept, asParent_.size() + i, link);
        record.restore(current);
        if (!done) return false;
    }
    return true;
}

bool KeptRelatives::followDeleted(const Record& record) {
    for (std::size_t i = 0; i < asChild_.size(); ++i) {
        const Field& link = record.field(asChild_[i]->childField);
        if (links(link) && !workOutParent(*asChild_[i], asParent_.size() + i, link)) return false;
    }
    return true;
}

// The figures of the parent whose link equals the child's, worked out again from every child it has.
bool KeptRelatives::workOutParent(const KeptValues& kept, std::size_t relative, const Field& childLink) {
    // Relations that only copy fields keep no figures, so nothing is read.
    if (!kept.workOut) return true;
    storage::TableFile& file = file_;
    const std::string& schema = schemas_[relative];
    if (schema.empty()) return failed(*kept.parent); // its file could not be joined
    const SqlValue value = storage::sqlValueFor(kept.parent->fields[kept.parentField], childLink);
    // Every return goes through done(), which puts back whatever the thread held in this buffer.
    Record& parent = session_.buffer(*kept.parent); // lent: what the thread holds in it comes back
    const RecordImage held = parent.image();
    const auto done = [&](bool ok) {
        parent.restore(held);
        return ok;
    };
    const std::int64_t row = file.readWhere(schema, *kept.parent, kept.parentField, value, parent);
    if (row < 0) return done(failed(*kept.parent));
    if (row == 0) return done(true); // a line of no repair keeps nothing
    std::vector<Decimal> sums;
    // The children are summed in schema_, because the child here is the written table itself.
    if (!file.sumWhere(schema_, *kept.child, kept.childField, storage::sqlValueOf(childLink), kept.summed,
                       sums))
        return done(failed(*kept.child));
    if (const std::string why = kept.workOut(parent, sums); !why.empty()) return done(refuse(why));
    if (file.storeFields(schema, row, parent, kept.figures) != WriteResult::Ok)
        return done(failed(*kept.parent));
    // Remembered so that committed() can refresh any copy of this parent the thread is holding.
    figuresWritten_.push_back({kept.parent, row, parent.image(), kept.figures});
    return done(true);
}

void KeptRelatives::committed() {
    for (const Written& w : figuresWritten_)
        session_.access(*w.table).followOwnWrite(w.rowid, w.record, w.fields);
    // Cleared so that the next transaction starts with no pending refreshes.
    figuresWritten_.clear();
}

bool KeptRelatives::refuse(const std::string& why) {
    refused_ = true;
    refusal_ = MessageBoxRequest{"Amount too large", why, BoxIcon::Warning, ButtonOk, ButtonOk};
    return false;
}

bool KeptRelatives::failed(const TableDef& table) {
    // The connection's error text is captured now, before the rollback can replace it.
    failure_ = MessageArgs{table.fileName, file_.errorText(), {}, {}, {}};
    return false;
}

void KeptRelatives::tell() {
    // std::exchange empties each optional, so a second call to tell() shows nothing; a refusal is
    // shown before a store failure.
    if (refusal_) messageBoxes().show(*std::exchange(refusal_, std::nullopt));
    if (failure_) globalErrors().Throw(28, *std::exchange(failure_, std::nullopt));
}

int restoreCopies(FileManager& children, const std::vector<std::int64_t>& rowids) {
    std::vector<const KeptValues*> copying;
    std::vector<const TableDef*> parents;
    for (const KeptValues& kept : keptValues())
        if (kept.child == &children.def() && !kept.copied.empty()) {
            copying.push_back(&kept);
            parents.push_back(kept.parent);
        }
    // When there is nothing to copy, no transaction is started at all.
    if (copying.empty() || rowids.empty()) return Level::Benign;
    std::vector<std::string> schemas;
    if (int rc = children.beginWith(parents, schemas)) return rc;
    storage::TableFile& file = children.file();
    Session& session = children.session();
    Record& child = children.buffer(); // lent, with the parents' buffers: what they held comes back
    const RecordImage heldChild = child.image();
    std::vector<RecordImage> heldParents;
    for (const KeptValues* kept : copying)
        heldParents.push_back(session.buffer(*kept->parent).image());
    const auto end = [&](bool ok) {
        // A commit that fails is treated like any other failure: it is rolled back, and message 28
        // reports the error text captured before the rollback.
        if (ok) ok = file.commit();
        const std::string error = file.errorText();
        if (!ok) file.rollback();
        file.detachAll();
        child.restore(heldChild);
        for (std::size_t i = 0; i < copying.size(); ++i)
            session.buffer(*copying[i]->parent).restore(heldParents[i]);
        if (!ok) globalErrors().Throw(28, {children.fileName(), error, {}, {}, {}});
        return ok ? Level::Benign : Level::Notify;
    };
    for (const std::int64_t rowid : rowids) {
        if (!file.read(rowid, child)) continue; // deleted meanwhile
        std::vector<int> fields;
        for (std::size_t i = 0; i < copying.size(); ++i) {
            const KeptValues& kept = *copying[i];
            const Field& link = child.field(kept.childField);
            if (!links(link)) continue;
            // schemas is indexed like parents, which was filled in step with copying.
            if (schemas[i].empty()) return end(false); // its file could not be joined
            Record& parent = session.buffer(*kept.parent);
            const std::int64_t row =
                file.readWhere(schemas[i], *kept.parent, kept.parentField,
                               storage::sqlValueFor(kept.parent->fields[kept.parentField], link), parent);
            if (row < 0) return end(false);
            if (row == 0) continue; // a line of no stored repair keeps what it has
            for (const auto& [from, into] : kept.copied) {
                child.field(into).assign(parent.field(from));
                fields.push_back(into);
            }
        }
        // Only the copied fields are stored, in "main"; a row whose parents all had blank or
        // missing links is left unwritten.
        if (!fields.empty() && file.storeFields("main", rowid, child, fields) != WriteResult::Ok)
            return end(false);
    }
    return end(true);
}

} // namespace karvento
