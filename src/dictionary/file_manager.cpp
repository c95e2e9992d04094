#include "dictionary/file_manager.h"

#include "dictionary/session.h"

namespace karvento {

using storage::OpenResult;
using storage::Seek;
using storage::WriteResult;

FileManager::FileManager(Session& session, Record& buffer)
    : session_(session)
    , buffer_(buffer)
    , file_(buffer.def()) {}

MessageArgs FileManager::messageArgs(const std::string& message) const {
    return {def().fileName, file_.errorText(), message, {}, {}};
}

int FileManager::throwFor(int number, const std::string& message) {
    return globalErrors().Throw(number, messageArgs(message));
}

int FileManager::Open() {
    ++opens_;
    return Level::Benign;
}

int FileManager::Close() {
    if (opens_ > 0 && --opens_ == 0) {
        file_.close();
        numberPending_ = false;
        writable_ = true;
    }
    return Level::Benign;
}

int FileManager::UseFile() {
    if (opens_ == 0) {
        throwFor(42);
        return Level::Fatal;
    }
    return file_.isOpen() ? Level::Benign : openFile();
}

// At most two attempts; a missing file is created, a file that can't be written is used read-only after
// message 2, damaged keys are rebuilt after message 30.
int FileManager::openFile() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        storage::OpenResult result = file_.open(session_.directory, writable_);
        // Denied access may be another program's lock. One that ended left no lock behind (the next open
        // rolls back its journal), so recovering the lock is opening again at once.
        if (result == OpenResult::AccessDenied) result = file_.open(session_.directory, writable_);
        switch (result) {
        case OpenResult::Ok:
            numberPending_ = false;
            return Level::Benign;
        case OpenResult::Missing:
            if (!file_.create(session_.directory)) {
                throwFor(12);
                return Level::Fatal;
            }
            break;
        case OpenResult::AccessDenied:
            if (!writable_) {
                throwFor(26);
                return Level::Fatal;
            }
            throwFor(2);
            writable_ = false;
            break;
        case OpenResult::KeysDamaged:
            throwFor(30);
            if (!file_.rebuildKeys()) {
                throwFor(29);
                return Level::Fatal;
            }
            file_.close();
            break;
        case OpenResult::Failed:
            throwFor(26);
            return Level::Fatal;
        }
    }
    throwFor(26);
    return Level::Fatal;
}

void FileManager::setCurrent(std::int64_t rowid) {
    position_.rowid = rowid;
    buffer_.image(asRead_); // reuses its storage: joins set it for every record a view reads
}

// ---- reading

int FileManager::fetch(const Key& key, bool clearWhenMissing) {
    ahead_.clear();
    if (int rc = UseFile()) return rc;
    std::int64_t rowid = file_.findEqual(key.index(), storage::sqlValueOf(key.field()), buffer_);
    if (rowid < 0) {
        // A failed read is no missing record: the user hears of it.
        if (clearWhenMissing) buffer_.clear();
        throwFor(file_.lastReadMetALock() ? 31 : 1);
        return Level::Fatal;
    }
    if (rowid == 0) {
        if (clearWhenMissing) buffer_.clear();
        return Level::Notify;
    }
    setCurrent(rowid);
    position_.key = key.index();
    position_.value = storage::sqlValueOf(key.field());
    position_.seek = Seek::After;
    return Level::Benign;
}

int FileManager::Fetch(const Key& key) {
    return fetch(key, true);
}
int FileManager::TryFetch(const Key& key) {
    return fetch(key, false);
}

int FileManager::Set(const Key& key) {
    ahead_.clear();
    position_.key = key.index();
    position_.value = storage::sqlValueOf(key.field());
    position_.rowid = 0;
    position_.seek = Seek::AtOrAfter;
    return Level::Benign;
}

int FileManager::Set() {
    ahead_.clear();
    position_ = FilePosition{};
    return Level::Benign;
}

int FileManager::read(Seek direction) {
    readFailed_ = false;
    if (int rc = UseFile()) {
        readFailed_ = true;
        return rc;
    }
    bool forward = direction == Seek::After;
    if (!forward) ahead_.clear();
    if (ahead_.empty()) {
        storage::ReadSpec spec;
        spec.key = position_.key;
        Seek seek = position_.seek;
        if (forward && seek != Seek::AtOrAfter && seek != Seek::First)
            seek = position_.rowid ? Seek::After : Seek::First;
        if (!forward) seek = position_.rowid ? Seek::Before : Seek::Last;
        RecordImage kept = buffer_.image();
        int batch = forward && quickScan_ ? 64 : 1;
        int n = file_.readPage(spec, seek, position_.value, position_.rowid, batch, buffer_,
                               [&](std::int64_t rowid) {
                                   ahead_.push_back({rowid, batch > 1 ? buffer_.image() : RecordImage{}});
                                   return true;
                               });
        if (n < 0) {
            readFailed_ = true;
            throwFor(file_.lastReadMetALock() ? 31 : 1);
            return Level::Notify;
        }
        if (n == 0) return Level::Notify; // the end: no message
        if (batch > 1) buffer_.restore(kept);
    }
    Ahead next = std::move(ahead_.front());
    ahead_.pop_front();
    if (!next.image.texts.empty()) buffer_.restore(next.image);
    setCurrent(next.rowid);
    if (position_.key >= 0)
        position_.value = storage::sqlValueOf(buffer_.field(def().keys[position_.key].field));
    position_.seek = Seek::After;
    return Level::Benign;
}

int FileManager::Next() {
    return read(Seek::After);
}
int FileManager::Previous() {
    return read(Seek::Before);
}

void FileManager::storedAlongside(std::int64_t rowid,
                                  const std::vector<std::pair<int, storage::SqlValue>>& values) {
    if (rowid != position_.rowid || asRead_.texts.size() != std::size_t(buffer_.fieldCount())) return;
    for (const auto& [field, value] : values) {
        if (const auto* n = std::get_if<std::int64_t>(&value))
            asRead_.integers[std::size_t(field)] = *n;
        else
            asRead_.texts[std::size_t(field)] = std::get<std::string>(value);
    }
}

int FileManager::TryReGet(const FilePosition& position) {
    ahead_.clear();
    if (int rc = UseFile()) return rc;
    if (!file_.read(position.rowid, buffer_)) return Level::Notify;
    position_ = position;
    setCurrent(position.rowid);
    return Level::Benign;
}

void FileManager::RestoreFile(const SavedFile& saved) {
    ahead_.clear();
    buffer_.restore(saved.buffer);
    position_ = saved.position;
}

// ---- numbering and writing

int FileManager::number(const Key& key) {
    RecordImage before = buffer_.image();
    for (int repeats = 0;; ++repeats) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::int64_t highest = file_.highest(key.index());
            if (highest < 0) {
                throwFor(1);
                buffer_.restore(before);
                return Level::Notify;
            }
            buffer_.restore(before);
            key.field() = highest + 1;
            std::int64_t rowid = 0;
            int duplicate = -1;
            if (file_.insert(buffer_, rowid, duplicate) == WriteResult::Ok) {
                setCurrent(rowid);
                numberPending_ = true;
                return Level::Benign;
            }
        }
        if (globalErrors().Retry(35, repeats, messageArgs()) != Level::Benign) {
            buffer_.restore(before);
            return Level::Notify;
        }
    }
}

static const Key* autoNumberKey(Record& r) {
    for (int i = 0; i < r.keyCount(); ++i)
        if (r.key(i).def().autoNumber) return &r.key(i);
    return nullptr;
}

int FileManager::PrimeRecord(bool keepBuffer) {
    if (int rc = UseFile()) return rc;
    if (!keepBuffer) buffer_.clear();
    const Key* key = autoNumberKey(buffer_);
    return key ? number(*key) : Level::Benign;
}

int FileManager::insert(bool quiet) {
    ahead_.clear();
    if (int rc = UseFile()) return rc;
    int duplicate = -1;
    WriteResult result;
    if (numberPending_) {
        result = file_.update(position_.rowid, buffer_, nullptr, duplicate);
    } else if (const Key* key = autoNumberKey(buffer_)) {
        if (number(*key) != Level::Benign) return Level::Notify;
        numberPending_ = false;
        return Level::Benign;
    } else {
        std::int64_t rowid = 0;
        result = file_.insert(buffer_, rowid, duplicate);
        if (result == WriteResult::Ok) position_.rowid = rowid;
    }
    if (result == WriteResult::Ok) {
        numberPending_ = false;
        setCurrent(position_.rowid);
        return Level::Benign;
    }
    if (!quiet) {
        if (result == WriteResult::Duplicate && duplicate >= 0)
            throwFor(15, def().keys[duplicate].displayName);
        else
            throwFor(4);
    }
    return Level::Notify;
}

int FileManager::Insert() {
    return insert(false);
}
int FileManager::TryInsert() {
    return insert(true);
}

int FileManager::beginWith(const std::vector<const TableDef*>& others, std::vector<std::string>& schemas) {
    if (int rc = UseFile()) return rc;
    for (const TableDef* other : others) {
        FileManager& file = session_.access(*other);
        file.Open();
        const int rc = file.UseFile();
        file.Close();
        if (rc) {
            file_.detachAll();
            return rc;
        }
        schemas.push_back(file_.attach(*other));
    }
    if (!file_.begin()) {
        throwFor(24);
        file_.detachAll();
        return Level::Notify;
    }
    return Level::Benign;
}

AlsoWrites writesOf(const std::vector<FieldWrite>& beside) {
    AlsoWrites also;
    if (beside.empty()) return also;
    for (const FieldWrite& w : beside)
        also.tables.push_back(&w.field->owner().def());
    also.run = [beside](WriteTransaction& tx) {
        for (const FieldWrite& w : beside)
            if (!tx.store(*w.match, storage::sqlValueFor(w.match->def(), *w.sought),
                          {{w.field, storage::sqlValueFor(w.field->def(), *w.value)}})) {
                globalErrors().Throw(28, {w.field->owner().def().fileName, tx.errorText(), {}, {}, {}});
                return int(Level::Notify);
            }
        return int(Level::Benign);
    };
    return also;
}

int FileManager::Insert(const std::vector<FieldWrite>& beside) {
    return Insert(writesOf(beside));
}

int FileManager::Insert(const AlsoWrites& also) {
    if (!also) return insert(false);
    std::vector<std::string> schemas;
    if (int rc = beginWith(also.tables, schemas)) return rc;
    WriteTransaction tx(*this, nullptr);
    tx.useSchemas(also.tables, schemas);
    // What a failed attempt puts back: the record numbered at priming is still to be stored.
    const bool pending = numberPending_;
    const FilePosition position = position_;
    const RecordImage asRead = asRead_;
    const auto undo = [&] {
        file_.rollback();
        file_.detachAll();
        numberPending_ = pending;
        position_ = position;
        asRead_ = asRead;
        return Level::Notify;
    };
    if (insert(false) != Level::Benign) return undo();
    if (also.run(tx) != Level::Benign) return undo();
    if (!file_.commit()) {
        const std::string error = file_.errorText();
        undo();
        globalErrors().Throw(4, {def().fileName, error, {}, {}, {}});
        return Level::Notify;
    }
    file_.detachAll();
    tx.afterCommit(session_);
    return Level::Benign;
}

// Compares and stores in one transaction, so that a change made meanwhile is never overwritten.
int FileManager::store(bool quiet) {
    ahead_.clear();
    if (int rc = UseFile()) return rc;
    bool own = !file_.inTransaction();
    if (own && !file_.begin()) {
        if (!quiet) throwFor(24);
        return Level::Notify;
    }
    int duplicate = -1;
    WriteResult result = file_.update(position_.rowid, buffer_, &asRead_, duplicate);
    if (own) {
        if (result == WriteResult::Ok && !file_.commit()) result = WriteResult::Failed;
        if (result != WriteResult::Ok) file_.rollback();
    }
    if (result == WriteResult::Ok) {
        asRead_ = buffer_.image();
        return Level::Benign;
    }
    if (result == WriteResult::Changed || result == WriteResult::Gone) {
        if (file_.read(position_.rowid, buffer_)) asRead_ = buffer_.image();
        if (!quiet) throwFor(7);
        return Level::Notify;
    }
    if (!quiet) throwFor(28);
    return Level::User;
}

int FileManager::TryUpdate() {
    return store(true);
}
int FileManager::Update() {
    return store(false);
}

int FileManager::DeleteRecord(bool query) {
    ahead_.clear();
    if (query && globalErrors().Throw(11) != Level::Benign) return Level::Cancel;
    if (int rc = UseFile()) return rc;
    if (file_.remove(position_.rowid) != WriteResult::Ok) {
        throwFor(13);
        return Level::Notify;
    }
    return Level::Benign;
}

int FileManager::CancelAutoInc() {
    return session_.relate(def()).CancelAutoInc();
}

} // namespace karvento
