#include "dictionary/relation_manager.h"

#include "dictionary/session.h"

#include <algorithm>

namespace karvento {

using storage::SqlValue;
using storage::WriteResult;

namespace {
std::function<void(int)>& cascadeRowHook() {
    static std::function<void(int)> hook;
    return hook;
}

// A cascade never follows a blank or zero linking value: such a parent links no child.
bool links(const Field& value) {
    return !value.isBlank();
}

// Makes another table's file ready to be attached (created when missing); 0 when it is.
int readyToAttach(Session& session, const TableDef& table) {
    FileManager& other = session.access(table);
    other.Open();
    const int rc = other.UseFile();
    other.Close();
    return rc;
}

// Begins the one transaction over the table's file and those attached to it (message 24 when it can't).
int beginOver(FileManager& table) {
    if (table.file().begin()) return Level::Benign;
    table.throwFor(24);
    table.file().detachAll();
    return Level::Notify;
}
} // namespace

void RelationManager::setCascadeRowHook(std::function<void(int)> hook) {
    cascadeRowHook() = std::move(hook);
}

RelationManager::RelationManager(Session& session, FileManager& access)
    : session_(session)
    , access_(access) {}

std::vector<FileManager*> RelationManager::related(bool transitively) const {
    std::vector<const TableDef*> seen{&access_.def()};
    std::vector<FileManager*> out;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (i > 0 && !transitively) break;
        for (const RelationDef* r : relationsOf(*seen[i])) {
            const TableDef* other = r->parent == seen[i] ? r->child : r->parent;
            if (std::find(seen.begin(), seen.end(), other) != seen.end()) continue;
            seen.push_back(other);
            out.push_back(&session_.access(*other));
        }
    }
    return out;
}

int RelationManager::Open() {
    access_.Open();
    std::vector<FileManager*> others = related(openRelated_);
    openRelated_ = false;
    for (FileManager* f : others)
        f->Open();
    opened_.push_back(std::move(others));
    return access_.UseFile();
}

int RelationManager::Close() {
    if (!opened_.empty()) {
        for (FileManager* f : opened_.back())
            f->Close();
        opened_.pop_back();
    }
    return access_.Close();
}

void RelationManager::SetQuickScan(bool on) {
    access_.SetQuickScan(on);
    for (FileManager* f : related(false))
        f->SetQuickScan(on);
}

// Makes the table and the child files its cascades reach ready (and those the write carries along),
// attaches them to the table's connection and begins the one transaction over all of them (message 24
// when it can't begin).
int RelationManager::beginCascade(const std::vector<const RelationDef*>& cascades,
                                  std::vector<std::string>& schemas, WriteTransaction* also,
                                  const AlsoWrites* alsoWrites) {
    if (int rc = access_.UseFile()) return rc;
    storage::TableFile& file = access_.file();
    const auto ready = [this, &file](const TableDef& table) {
        const int rc = readyToAttach(session_, table);
        if (rc) file.detachAll();
        return rc;
    };
    std::vector<std::pair<std::string, std::string>> attached;
    for (const RelationDef* r : cascades) {
        if (int rc = ready(*r->child)) return rc;
        schemas.push_back(file.attach(*r->child));
        attached.emplace_back(r->child->fileName, schemas.back());
    }
    if (also) {
        for (const TableDef* table : alsoWrites->tables)
            if (int rc = ready(*table)) return rc;
        if (!also->attach(alsoWrites->tables, attached)) {
            access_.throwFor(24);
            file.detachAll();
            return Level::Notify;
        }
    }
    return beginOver(access_);
}

int RelationManager::Delete(bool query, const AlsoWrites& also) {
    if (query && globalErrors().Throw(11) != Level::Benign) return Level::Cancel;
    for (int repeats = 0;; ++repeats) {
        auto cascades = cascadesOnDelete(access_.def());
        std::vector<std::string> schemas;
        WriteTransaction tx(access_, nullptr);
        if (int rc = beginCascade(cascades, schemas, also ? &tx : nullptr, &also)) return rc;
        storage::TableFile& file = access_.file();
        auto finish = [&] { file.detachAll(); };
        Record& buffer = access_.buffer();
        if (!file.read(access_.rowid(), buffer)) {
            file.rollback();
            access_.throwFor(13);
            finish();
            return Level::Notify;
        }
        for (std::size_t i = 0; i < cascades.size(); ++i) {
            const RelationDef& r = *cascades[i];
            const Field& link = buffer.field(r.parentField);
            if (!links(link)) continue;
            int deleted = 0;
            SqlValue value = storage::sqlValueFor(r.child->fields[r.childField], link);
            if (schemas[i].empty() || file.deleteWhere(schemas[i], *r.child, r.childField, value,
                                                       cascadeRowHook(), deleted) != WriteResult::Ok) {
                std::string error = file.errorText();
                file.rollback();
                finish();
                globalErrors().Throw(13, {r.child->fileName, error, {}, {}, {}});
                return Level::Notify;
            }
        }
        if (file.remove(access_.rowid()) == WriteResult::Ok) {
            if (also)
                if (const int rc = also.run(tx)) {
                    file.rollback();
                    finish();
                    return rc;
                }
            if (file.commit()) {
                finish();
                access_.clearPending();
                tx.afterCommit(session_);
                return Level::Benign;
            }
        }
        file.rollback();
        finish();
        access_.throwFor(13);
        if (globalErrors().Retry(36, repeats) != Level::Benign) return Level::Notify;
    }
}

int RelationManager::Update(bool fromForm, const AlsoWrites& also) {
    auto cascades = cascadesOnUpdate(access_.def());
    std::vector<std::string> schemas;
    RecordImage asRead = access_.asRead();
    WriteTransaction tx(access_, &asRead);
    if (int rc = beginCascade(cascades, schemas, also ? &tx : nullptr, &also)) return rc;
    storage::TableFile& file = access_.file();
    auto finish = [&] { file.detachAll(); };
    Record& buffer = access_.buffer();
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
    if (result != WriteResult::Ok) {
        file.rollback();
        finish();
        // A row of a list edited in place names the key it would duplicate, as an added row does.
        if (result == WriteResult::Duplicate && !fromForm && duplicate >= 0)
            access_.throwFor(15, access_.def().keys[duplicate].displayName);
        else
            access_.throwFor(28);
        return Level::User;
    }
    for (std::size_t i = 0; i < cascades.size(); ++i) {
        const RelationDef& r = *cascades[i];
        // The old linking value is the one read for change.
        RecordImage now = buffer.image();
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
    if (also)
        if (const int rc = also.run(tx)) {
            file.rollback();
            finish();
            return rc;
        }
    if (!file.commit()) {
        finish();
        access_.throwFor(28);
        return Level::User;
    }
    finish();
    access_.watch();
    tx.afterCommit(session_);
    return Level::Benign;
}

int RelationManager::Insert(const AlsoWrites& also) {
    if (!also) return access_.Insert();
    std::vector<std::string> schemas;
    WriteTransaction tx(access_, nullptr);
    if (int rc = beginCascade({}, schemas, &tx, &also)) return rc;
    storage::TableFile& file = access_.file();
    const bool pending = access_.numberPending();
    int rc = access_.Insert();
    if (rc == Level::Benign) rc = also.run(tx);
    if (rc == Level::Benign && !file.commit()) {
        access_.throwFor(4);
        rc = Level::Notify;
    }
    if (rc != Level::Benign) {
        file.rollback();
        file.detachAll();
        access_.restorePending(pending); // the record numbered before is still there
        return rc;
    }
    file.detachAll();
    tx.afterCommit(session_);
    return Level::Benign;
}

int deleteRows(Session& session, const std::vector<RowsOf>& rows) {
    std::vector<const RowsOf*> work;
    for (const RowsOf& r : rows)
        if (r.table && !r.rowids.empty()) work.push_back(&r);
    if (work.empty()) return Level::Benign;
    FileManager& first = *work.front()->table;
    if (int rc = first.UseFile()) return rc;
    storage::TableFile& file = first.file();
    std::vector<std::pair<std::string, std::string>> schemas{{first.def().fileName, "main"}};
    const auto schemaOf = [&schemas](const TableDef& table) -> const std::string* {
        for (const auto& [fileName, schema] : schemas)
            if (fileName == table.fileName) return &schema;
        return nullptr;
    };
    const auto fail = [&](const std::string& fileName) {
        const std::string error = file.errorText();
        file.rollback();
        file.detachAll();
        globalErrors().Throw(13, {fileName, error, {}, {}, {}});
        return Level::Notify;
    };
    // Every file the deletions reach is attached before the transaction begins.
    const auto attach = [&](const TableDef& table) {
        if (schemaOf(table)) return true;
        if (readyToAttach(session, table)) return false;
        const std::string schema = file.attach(table);
        if (schema.empty()) return false;
        schemas.emplace_back(table.fileName, schema);
        return true;
    };
    for (const RowsOf* r : work) {
        bool ready = attach(r->table->def());
        for (const RelationDef* cascade : cascadesOnDelete(r->table->def()))
            ready = ready && attach(*cascade->child);
        if (!ready) {
            file.detachAll();
            return Level::Notify;
        }
    }
    if (const int rc = beginOver(first)) return rc;
    for (const RowsOf* r : work) {
        const TableDef& table = r->table->def();
        for (const std::int64_t rowid : r->rowids) {
            for (const RelationDef* cascade : cascadesOnDelete(table))
                if (file.removeChildrenOf(*schemaOf(table), table, cascade->parentField, rowid,
                                          *schemaOf(*cascade->child), *cascade->child,
                                          cascade->childField) != WriteResult::Ok)
                    return fail(cascade->child->fileName);
            if (file.removeIn(*schemaOf(table), table, rowid) != WriteResult::Ok) return fail(table.fileName);
        }
    }
    if (!file.commit()) return fail(first.def().fileName);
    file.detachAll();
    return Level::Benign;
}

int RelationManager::CancelAutoInc() {
    if (!access_.numberPending()) return Level::Benign;
    return Delete(false);
}

} // namespace karvento
