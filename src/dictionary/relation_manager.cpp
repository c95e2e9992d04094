/*
 * Opens a table with the tables related to it, and deletes or updates its records together with
 * their cascaded child rows and the values that relatives keep of them, all inside one transaction
 * begun through the table's FileManager. Delete and CancelAutoInc both go through remove. remove
 * attaches the cascade children and the kept relatives through beginCascade, reads the record,
 * deletes the matching child rows, removes the record and commits. Update writes the record
 * against its image as read, then carries a changed linking value into the cascade children.
 * deleteRows does the delete work for stored rows across several tables in one transaction. Every
 * failure path after the transaction begins rolls back or detaches the attached files before it
 * returns a level.
 */
#include "dictionary/relation_manager.h"

#include "dictionary/kept_values.h"
#include "dictionary/session.h"

#include <algorithm>
#include <memory>

namespace karvento {

using storage::SqlValue;
using storage::WriteResult;

namespace {
// A function-local static, so one hook is shared by every RelationManager. It stays empty until
// setCascadeRowHook stores one, and remove hands it to deleteWhere for every cascade.
std::function<void(int)>& cascadeRowHook() {
    static std::function<void(int)> hook;
    return hook;
}

// A cascade never follows a blank or zero linking value: such a parent links no child.
bool links(const Field& value) {
    return !value.isBlank();
}
} // namespace

void RelationManager::setCascadeRowHook(std::function<void(int)> hook) {
    cascadeRowHook() = std::move(hook);
}

RelationManager::RelationManager(Session& session, FileManager& access)
    : session_(session)
    , access_(access) {}

// A breadth-first walk that starts at this table, kept in seen[0]. With transitively false the
// loop stops after that first entry, so only direct relatives come back. For PEDIDOS that gives
// DATOSPEDIDO, then CHOFERES, CLIENTES and UNIDADES, in relationsOf order. The seen check keeps
// any table from being listed twice.
std::vector<FileManager*> RelationManager::related(bool transitively) const {
    std::vector<const TableDef*> seen{&access_.def()};
    std::vector<FileManager*> out;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (i > 0 && !transitively) break;
        for (const RelationDef* r : relationsOf(*seen[i])) {
            // Takes the far end of the relation: the child when this table is the parent,
            // otherwise the parent.
            const TableDef* other = r->parent == seen[i] ? r->child : r->parent;
            if (std::find(seen.begin(), seen.end(), other) != seen.end()) continue;
            seen.push_back(other);
            out.push_back(&session_.access(*other));
        }
    }
    return out;
}

// openRelated_ applies to one Open only. After SetOpenRelated, the next Open opens every table
// reachable through relations; the flag is then cleared, so later Opens take only direct
// relatives. The result is that of UseFile, not of the Open calls.
int RelationManager::Open() {
    access_.Open();
    std::vector<FileManager*> others = related(openRelated_);
    openRelated_ = false;
    for (FileManager* f : others)
        f->Open();
    // Each Open pushes the list it opened, so the matching Close closes exactly those files, last
    // opened first.
    opened_.push_back(std::move(others));
    return access_.UseFile();
}

int RelationManager::Close() {
    // When no Open is recorded, only the table itself is closed.
    if (!opened_.empty()) {
        for (FileManager* f : opened_.back())
            f->Close();
        opened_.pop_back();
    }
    return access_.Close();
}

// Reaches direct relatives only, even when Open opened further tables.
void RelationManager::SetQuickScan(bool on) {
    access_.SetQuickScan(on);
    for (FileManager* f : related(false))
        f->SetQuickScan(on);
}

// The table, the child files its cascades reach and the files of the relatives that keep values of its
// records, in one transaction.
int RelationManager::beginCascade(const std::vector<const RelationDef*>& cascades,
                                  std::vector<std::string>& schemas, KeptRelatives& kept) {
    // Cascade children go first and kept relatives after them, so the schemas come back in that
    // order. With 2 cascades and 3 relatives, kept receives entries 2 to 4, and schemas is cut
    // back to 2 so that entry i belongs to cascades[i].
    std::vector<const TableDef*> others;
    for (const RelationDef* r : cascades)
        others.push_back(r->child);
    const std::vector<const TableDef*> relatives = kept.relatives();
    others.insert(others.end(), relatives.begin(), relatives.end());
    // On failure kept is never joined and schemas is left as beginWith filled it.
    if (int rc = access_.beginWith(others, schemas)) return rc;
    kept.joined({schemas.begin() + static_cast<std::ptrdiff_t>(cascades.size()), schemas.end()});
    schemas.resize(cascades.size());
    return Level::Benign;
}

int RelationManager::Delete(bool query) {
    // Message 11 asks for confirmation; any answer other than Benign cancels before any
    // transaction begins.
    if (query && globalErrors().Throw(11) != Level::Benign) return Level::Cancel;
    return remove(access_.rowid(), false);
}

// Each pass begins a fresh transaction with freshly built cascades and kept relatives. Only the
// last failure path loops, and globalErrors().Retry(36, repeats) decides whether another pass
// runs.
int RelationManager::remove(std::int64_t rowid, bool primedOnly) {
    for (int repeats = 0;; ++repeats) {
        auto cascades = cascadesOnDelete(access_.def());
        std::vector<std::string> schemas;
        KeptRelatives kept(session_, access_);
        if (int rc = beginCascade(cascades, schemas, kept)) return rc;
        storage::TableFile& file = access_.file();
        auto finish = [&] { file.detachAll(); };
        Record& buffer = access_.buffer();
        const FileManager::Standing standing =
            primedOnly ? access_.primedStanding() : FileManager::Standing::Stands;
        if (standing == FileManager::Standing::Gone || standing == FileManager::Standing::Replaced) {
            // The record primed is gone, or another stands in its place: nothing is left to undo.
            file.rollback();
            finish();
            access_.clearPending();
            return Level::Benign;
        }
        // A record that cannot be read at rowid is reported with message 13 and is not retried.
        if (!file.read(rowid, buffer)) {
            file.rollback();
            access_.throwFor(13);
            finish();
            return Level::Notify;
        }
        // Child rows are deleted before the parent. A failure in any cascade rolls back everything
        // done in this pass, the parent included. An empty schema for a child counts as a failed
        // delete.
        for (std::size_t i = 0; i < cascades.size(); ++i) {
            const RelationDef& r = *cascades[i];
            const Field& link = buffer.field(r.parentField);
            if (!links(link)) continue;
            int deleted = 0;
            // The parent's linking value is converted to the type of the child's field before
            // matching.
            SqlValue value = storage::sqlValueFor(r.child->fields[r.childField], link);
            if (schemas[i].empty() || file.deleteWhere(schemas[i], *r.child, r.childField, value,
                                                       cascadeRowHook(), deleted) != WriteResult::Ok) {
                // The error text is read before rollback and detach, and message 13 then names the
                // child's file.
                std::string error = file.errorText();
                file.rollback();
                finish();
                globalErrors().Throw(13, {r.child->fileName, error, {}, {}, {}});
                return Level::Notify;
            }
        }
        if (file.remove(rowid) == WriteResult::Ok) {
            // The kept values are worked out again in the same transaction; a refusal undoes the
            // delete, and tell reports why.
            if (!kept.followDeleted(buffer)) {
                file.rollback();
                finish();
                kept.tell();
                return Level::Notify;
            }
            if (file.commit()) {
                finish();
                kept.committed();
                // Pending priming is cleared only when the deleted row is the primed one.
                if (access_.primed() && access_.primed()->rowid == rowid) access_.clearPending();
                return Level::Benign;
            }
        }
        // Reached when remove or commit fails.
        file.rollback();
        finish();
        access_.throwFor(13);
        if (globalErrors().Retry(36, repeats) != Level::Benign) return Level::Notify;
    }
}

// Optimistic write: update compares the stored row with asRead. Changed means another writer
// altered the row since it was read; Gone means it was deleted. In either case the buffer is read
// again and watched, and message 8 (form) or 7 is shown.
int RelationManager::Update(bool fromForm) {
    auto cascades = cascadesOnUpdate(access_.def());
    std::vector<std::string> schemas;
    KeptRelatives kept(session_, access_);
    if (int rc = beginCascade(cascades, schemas, kept)) return rc;
    storage::TableFile& file = access_.file();
    auto finish = [&] { file.detachAll(); };
    Record& buffer = access_.buffer();
    RecordImage asRead = access_.asRead();
    int duplicate = -1;
    WriteResult result = file.update(access_.rowid(), buffer, &asRead, duplicate);
    if (result == WriteResult::Changed || result == WriteResult::Gone) {
        file.rollback();
        finish();
        file.read(access_.rowid(), buffer);
        access_.watch();
        access_.throwFor(fromForm ? 8 : 7);
        return Level::Notify;
    }
    // Any other write failure: a Duplicate with a known key index names that key with message 15,
    // otherwise message 28 is shown; both return User.
    if (result != WriteResult::Ok) {
        file.rollback();
        finish();
        // A changed record that would duplicate a unique key names that key, as an added one does.
        if (result == WriteResult::Duplicate && duplicate >= 0)
            access_.throwFor(15, access_.def().keys[duplicate].displayName);
        else
            access_.throwFor(28);
        return Level::User;
    }
    for (std::size_t i = 0; i < cascades.size(); ++i) {
        const RelationDef& r = *cascades[i];
        // The old linking value is the one read for change.
        RecordImage now = buffer.image();
        // The buffer briefly takes the as-read image to yield the old linking value, then gets the
        // new one back. With REP:FOLIO changed from 10 to 12, PIEZAS rows holding 10 are set to
        // 12. A blank old value or an unchanged one moves nothing.
        buffer.restore(asRead);
        SqlValue from = storage::sqlValueFor(r.child->fields[r.childField], buffer.field(r.parentField));
        bool oldLinks = links(buffer.field(r.parentField));
        buffer.restore(now);
        SqlValue to = storage::sqlValueFor(r.child->fields[r.childField], buffer.field(r.parentField));
        if (!oldLinks || from == to) continue;
        int changed = 0;
        if (schemas[i].empty() ||
            file.updateWhere(schemas[i], *r.child, r.childField, from, to, changed) != WriteResult::Ok) {
            std::string error = file.errorText();
            file.rollback();
            finish();
            globalErrors().Throw(28, {r.child->fileName, error, {}, {}, {}});
            return Level::User;
        }
    }
    // A refusal by kept returns Notify; any other failure there returns User.
    if (!kept.followStored(buffer, access_.rowid(), &asRead)) {
        file.rollback();
        finish();
        kept.tell();
        return kept.refused() ? Level::Notify : Level::User;
    }
    // A failed commit detaches the files without calling rollback and reports message 28.
    if (!file.commit()) {
        finish();
        access_.throwFor(28);
        return Level::User;
    }
    finish();
    kept.committed();
    access_.watch();
    return Level::Benign;
}

// Entries with no table or no rows are dropped, and the first remaining entry's file hosts the
// transaction. Tables are matched by fileName, so a table reached twice is attached once.
int deleteRows(const std::vector<RowsOf>& rows) {
    std::vector<const RowsOf*> work;
    for (const RowsOf& r : rows)
        if (r.table && !r.rows.empty()) work.push_back(&r);
    if (work.empty()) return Level::Benign;
    FileManager& first = *work.front()->table;
    Session& session = first.session();
    // Every other file the deletions reach, and those of the parents that keep values of the rows, are
    // attached before the transaction begins.
    std::vector<const TableDef*> tables;
    // Leaves out the first table, whose file is the host, and adds each other file once; the order
    // of tables is the order of the schemas beginWith returns.
    const auto reach = [&](const TableDef& table) {
        if (table.fileName == first.def().fileName) return;
        for (const TableDef* t : tables)
            if (t->fileName == table.fileName) return;
        tables.push_back(&table);
    };
    for (const RowsOf* r : work) {
        reach(r->table->def());
        for (const RelationDef* cascade : cascadesOnDelete(r->table->def()))
            reach(*cascade->child);
        for (const TableDef* relative : KeptRelatives(session, *r->table).relatives())
            reach(*relative);
    }
    std::vector<std::string> schemas;
    if (int rc = first.beginWith(tables, schemas)) return rc;
    storage::TableFile& file = first.file();
    // Gives "main" for the host file, the attached schema for any other, and "" for a file that
    // was never attached, which the callers treat as a failure.
    const auto schemaOf = [&](const TableDef& table) -> std::string {
        if (table.fileName == first.def().fileName) return "main";
        for (std::size_t i = 0; i < tables.size(); ++i)
            if (tables[i]->fileName == table.fileName) return schemas[i];
        return {};
    };
    std::vector<std::unique_ptr<KeptRelatives>> kept;
    // An empty fileName means the newest KeptRelatives refused and tell explains why; otherwise
    // message 13 names the file.
    const auto fail = [&](const std::string& fileName) {
        const std::string error = file.errorText();
        file.rollback();
        file.detachAll();
        if (fileName.empty())
            kept.back()->tell();
        else
            globalErrors().Throw(13, {fileName, error, {}, {}, {}});
        return Level::Notify;
    };
    for (const RowsOf* r : work) {
        const TableDef& table = r->table->def();
        const std::string in = schemaOf(table);
        if (in.empty()) return fail(table.fileName);
        // One KeptRelatives per table, all kept alive, so that committed runs for each of them
        // only after the single commit.
        kept.push_back(std::make_unique<KeptRelatives>(session, table, file, in));
        std::vector<std::string> relatives;
        for (const TableDef* relative : kept.back()->relatives())
            relatives.push_back(schemaOf(*relative));
        kept.back()->joined(std::move(relatives));
        Record& row = r->table->buffer(); // lent: what the thread holds in it comes back
        // The table's buffer is borrowed as a scratch row; held is put back on every exit, so the
        // thread's values survive.
        const RecordImage held = row.image();
        for (const StoredRow& stored : r->rows) {
            // A negative result is an error, 0 means the row is not there.
            const std::int64_t found = file.readAt(in, table, stored.rowid, row);
            if (found < 0) {
                row.restore(held);
                return fail(table.fileName);
            }
            // Gone already, or not as this thread stored it: another workstation's now.
            if (found == 0 || !row.holds(stored.image)) continue;
            for (const RelationDef* cascade : cascadesOnDelete(table)) {
                const std::string child = schemaOf(*cascade->child);
                if (child.empty() ||
                    file.removeChildrenOf(in, table, cascade->parentField, stored.rowid, child,
                                          *cascade->child, cascade->childField) != WriteResult::Ok) {
                    row.restore(held);
                    return fail(cascade->child->fileName);
                }
            }
            if (file.removeIn(in, table, stored.rowid) != WriteResult::Ok) {
                row.restore(held);
                return fail(table.fileName);
            }
            if (!kept.back()->followDeleted(row)) {
                row.restore(held);
                return fail({}); // said why
            }
        }
        row.restore(held);
    }
    // A failed commit is reported against the host table's file.
    if (!file.commit()) return fail(first.def().fileName);
    file.detachAll();
    for (const auto& k : kept)
        k->committed();
    return Level::Benign;
}

// Deletes the record numbered at priming, unless another record stands in its place by now.
int RelationManager::CancelAutoInc() {
    // With nothing primed there is nothing to cancel.
    if (!access_.primed()) return Level::Benign;
    return remove(access_.primed()->rowid, true);
}

} // namespace karvento
