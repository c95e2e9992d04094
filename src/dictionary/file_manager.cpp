#include "dictionary/file_manager.h"

#include "dictionary/kept_values.h"
#include "dictionary/session.h"
#include "platform/message_box.h"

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
        primed_.reset();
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
            primed_.reset();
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

namespace {

const Key* autoNumberKey(Record& r) {
    for (int i = 0; i < r.keyCount(); ++i)
        if (r.key(i).def().autoNumber) return &r.key(i);
    return nullptr;
}

// The record PrimeRecord added for a form was gone or replaced when the form stored its own: it went in
// as a new record.
void tellRenumbered(const std::string& file, std::int64_t primed, std::int64_t stored) {
    messageBoxes().show({"Stored under another number",
                         "Record " + std::to_string(primed) + " of " + file +
                             " was deleted or replaced at another workstation meanwhile. What you entered "
                             "was stored as a new record, number " +
                             std::to_string(stored) + ".",
                         BoxIcon::Information, ButtonOk, ButtonOk});
}

} // namespace

FileManager::Standing FileManager::primedStanding() {
    if (!primed_) return Standing::Gone;
    const RecordImage held = buffer_.image();
    const bool read = file_.read(primed_->rowid, buffer_);
    const bool same = read && buffer_.holds(primed_->image, figuresKeptIn(def()));
    buffer_.restore(held);
    if (read) return same ? Standing::Stands : Standing::Replaced;
    bool gone = false;
    file_.matches(primed_->rowid, primed_->image, gone);
    return gone ? Standing::Gone : Standing::Unread;
}

// Each attempt reads the highest number and adds the buffer under the next one; one that fails (another
// thread or workstation took the number meanwhile) tries again, and after three in a row message 35 asks.
int FileManager::number(const Key& key, const std::vector<FieldWrite>& beside, bool relatives) {
    const RecordImage before = buffer_.image();
    for (int repeats = 0;; ++repeats) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            buffer_.restore(before);
            switch (add(Adding::Numbered, &key, beside, relatives, false)) {
            case Added::Done:
                return Level::Benign;
            case Added::Failed:
                buffer_.restore(before);
                return Level::Notify; // said why
            default:
                break;
            }
        }
        if (globalErrors().Retry(35, repeats, messageArgs()) != Level::Benign) {
            buffer_.restore(before);
            return Level::Notify;
        }
    }
}

int FileManager::PrimeRecord(bool keepBuffer) {
    ahead_.clear();
    if (int rc = UseFile()) return rc;
    if (!keepBuffer) buffer_.clear();
    const Key* key = autoNumberKey(buffer_);
    if (!key) return Level::Benign;
    // A new number has no relatives to keep yet.
    if (int rc = number(*key, {}, false)) return rc;
    primed_ = Primed{position_.rowid, buffer_.image()};
    return Level::Benign;
}

// A table whose relatives keep values of its records (kept_values.h) writes inside a transaction with
// their files joined, so that they follow each record in the same commit.
bool FileManager::beginKept(KeptRelatives& kept) {
    if (!kept.any() || file_.inTransaction()) return true;
    std::vector<std::string> schemas;
    if (beginWith(kept.relatives(), schemas) != Level::Benign) return false;
    kept.joined(std::move(schemas));
    return true;
}

// Commits (or, after a failed write, rolls back) what beginKept began; false when the commit failed.
bool FileManager::endKept(KeptRelatives& kept, bool ok) {
    if (!kept.begun) return ok;
    if (ok && !file_.commit()) ok = false;
    if (!ok) file_.rollback();
    file_.detachAll();
    if (ok) kept.committed();
    kept.tell();
    return ok;
}

// One attempt at adding the buffer, in one transaction with its relatives' kept values and the writes
// beside it: over the record primed for it (only while that record is still as it was added), as a new
// record under the next number, or as a new record. Its messages are shown once the transaction is over.
FileManager::Added FileManager::add(Adding how, const Key* key, const std::vector<FieldWrite>& beside,
                                    bool relatives, bool quiet) {
    std::optional<KeptRelatives> kept;
    std::vector<const TableDef*> others;
    if (relatives) {
        kept.emplace(session_, *this);
        others = kept->relatives();
    }
    const std::size_t keptFiles = others.size();
    for (const FieldWrite& w : beside)
        others.push_back(&w.field->owner().def());
    // The primed record is compared and stored in one transaction, or another could come between.
    const bool own = !others.empty() || how == Adding::OverPrimed;
    std::vector<std::string> schemas;
    if (own && beginWith(others, schemas) != Level::Benign) return Added::Failed; // message 24
    if (kept && own)
        kept->joined({schemas.begin(), schemas.begin() + static_cast<std::ptrdiff_t>(keptFiles)});
    std::optional<std::pair<int, MessageArgs>> tell;
    const auto end = [&](Added added) {
        if (own) {
            if (added != Added::Done) file_.rollback();
            file_.detachAll();
        }
        if (tell) globalErrors().Throw(tell->first, tell->second);
        if (kept) kept->tell();
        return added;
    };

    int duplicate = -1;
    std::int64_t rowid = 0;
    WriteResult result = WriteResult::Ok;
    switch (how) {
    case Adding::OverPrimed:
        rowid = primed_->rowid;
        switch (primedStanding()) {
        case Standing::Stands:
            result = file_.update(rowid, buffer_, nullptr, duplicate);
            break;
        case Standing::Unread:
            result = WriteResult::Failed;
            break;
        default:
            return end(Added::NotThere);
        }
        break;
    case Adding::Numbered: {
        const std::int64_t highest = file_.highest(key->index());
        if (highest < 0) {
            tell.emplace(1, messageArgs());
            return end(Added::Failed);
        }
        key->field() = highest + 1;
        if (file_.insert(buffer_, rowid, duplicate) != WriteResult::Ok) return end(Added::Taken);
        break;
    }
    case Adding::New:
        result = file_.insert(buffer_, rowid, duplicate);
        break;
    }
    if (result != WriteResult::Ok) {
        if (!quiet) {
            if (result == WriteResult::Duplicate && duplicate >= 0)
                tell.emplace(15, messageArgs(def().keys[duplicate].displayName));
            else
                tell.emplace(4, messageArgs());
        }
        return end(Added::Failed);
    }
    if (kept && kept->begun && !kept->followStored(buffer_, rowid, nullptr)) return end(Added::Failed);
    for (std::size_t i = 0; i < beside.size(); ++i) {
        const FieldWrite& w = beside[i];
        const TableDef& other = *others[keptFiles + i];
        const std::string& schema = schemas[keptFiles + i];
        int changed = 0;
        if (schema.empty() ||
            file_.setWhere(schema, other, w.match->def().index,
                           storage::sqlValueFor(w.match->def(), *w.sought), w.field->def().index,
                           storage::sqlValueFor(w.field->def(), *w.value), changed) != WriteResult::Ok) {
            tell.emplace(28, MessageArgs{other.fileName, file_.errorText(), {}, {}, {}});
            return end(Added::Failed);
        }
    }
    if (own && !file_.commit()) {
        tell.emplace(4, messageArgs());
        return end(Added::Failed);
    }
    end(Added::Done);
    setCurrent(rowid);
    if (kept) kept->committed();
    return Added::Done;
}

int FileManager::insert(bool quiet, const std::vector<FieldWrite>& beside) {
    ahead_.clear();
    if (int rc = UseFile()) return rc;
    const Key* key = autoNumberKey(buffer_);
    std::int64_t primedNumber = 0;
    if (primed_) {
        switch (add(Adding::OverPrimed, key, beside, true, quiet)) {
        case Added::Done:
            primed_.reset();
            return Level::Benign;
        case Added::NotThere:
            // Nothing of this form's is left to store over: it goes in as a new record.
            primedNumber = key ? key->field().toInt() : 0;
            primed_.reset();
            break;
        default:
            return Level::Notify; // said why
        }
    }
    if (!key)
        return add(Adding::New, nullptr, beside, true, quiet) == Added::Done ? Level::Benign : Level::Notify;
    if (int rc = number(*key, beside, true)) return rc;
    if (primedNumber && !quiet) tellRenumbered(fileName(), primedNumber, key->field().toInt());
    return Level::Benign;
}

int FileManager::Insert() {
    return insert(false, {});
}
int FileManager::TryInsert() {
    return insert(true, {});
}
int FileManager::Insert(const std::vector<FieldWrite>& beside) {
    return insert(false, beside);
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

// Compares and stores in one transaction, so that a change made meanwhile is never overwritten.
int FileManager::store(bool quiet) {
    ahead_.clear();
    if (int rc = UseFile()) return rc;
    KeptRelatives kept(session_, *this);
    if (!beginKept(kept)) return Level::Notify;
    bool own = !file_.inTransaction();
    if (own && !file_.begin()) {
        if (!quiet) throwFor(24);
        return Level::Notify;
    }
    int duplicate = -1;
    WriteResult result = file_.update(position_.rowid, buffer_, &asRead_, duplicate);
    bool followed = true;
    if (result == WriteResult::Ok && kept.begun)
        followed = kept.followStored(buffer_, position_.rowid, &asRead_);
    if (kept.begun) {
        if (!endKept(kept, result == WriteResult::Ok && followed) && result == WriteResult::Ok) {
            if (!followed) return kept.refused() ? Level::Notify : Level::User; // said why
            result = WriteResult::Failed;
        }
    } else if (own) {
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
    KeptRelatives kept(session_, *this);
    if (!beginKept(kept)) return Level::Notify;
    // The relatives follow the record as it is stored, whatever the buffer holds.
    const RecordImage held = buffer_.image();
    bool followed = true;
    WriteResult result = WriteResult::Ok;
    if (kept.begun && !file_.read(position_.rowid, buffer_)) result = WriteResult::Gone;
    if (result == WriteResult::Ok) result = file_.remove(position_.rowid);
    if (result == WriteResult::Ok && kept.begun) followed = kept.followDeleted(buffer_);
    buffer_.restore(held);
    if (!endKept(kept, result == WriteResult::Ok && followed) && result == WriteResult::Ok) {
        if (!followed) return Level::Notify; // said why
        result = WriteResult::Failed;
    }
    if (result != WriteResult::Ok) {
        throwFor(13);
        return Level::Notify;
    }
    return Level::Benign;
}

void FileManager::followOwnWrite(std::int64_t rowid, const RecordImage& stored,
                                 const std::vector<int>& fields) {
    const auto follow = [&](RecordImage& image) {
        if (image.texts.size() != stored.texts.size()) return;
        for (int f : fields) {
            image.texts[f] = stored.texts[f];
            image.integers[f] = stored.integers[f];
        }
    };
    if (position_.rowid == rowid) follow(asRead_);
    if (primed_ && primed_->rowid == rowid) follow(primed_->image); // still this form's own record
}

int FileManager::CancelAutoInc() {
    return session_.relate(def()).CancelAutoInc();
}

} // namespace karvento
