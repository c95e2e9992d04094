#pragma once

#include <QIODevice>
#include <QString>
#include <memory>
#include <string>

namespace karvento {

// What became of writing a file: in place, or why not.
struct Written {
    QString reason; // empty when the file is in place

    explicit operator bool() const { return reason.isEmpty(); }
    static Written failed(const QString& why) {
        return {why.isEmpty() ? QStringLiteral("The file could not be written.") : why};
    }
};

// A file of the user's, or of the program's own, written whole or not at all. The bytes go to a hidden
// temporary file in the target's folder, which takes the target's name only once everything is written
// and on the disk; until then, and whatever goes wrong, the file that has the name stays as it was. A
// failed or abandoned write removes the temporary. Every file the program writes goes through here.
class UserFile {
public:
    enum class Placed { Done, Taken, Failed };
    // Replaces: commit() puts the file in place of the one at the path, which keeps its permissions and
    // is refused at once when the user may not write it. NewName: commitNew() gives the file a name
    // nobody has, so whatever is at the path is no concern of it.
    enum class Target { Replaces, NewName };

    // A symbolic link is followed: the file it names is the one replaced.
    explicit UserFile(const QString& path, Target target = Target::Replaces);
    ~UserFile(); // not committed: the temporary goes
    UserFile(const UserFile&) = delete;
    UserFile& operator=(const UserFile&) = delete;

    // Makes the temporary, empty, for a writer that opens it by name (temporaryPath()). False when the
    // folder cannot take it or the target is a folder; reason() says why.
    bool create();
    // create(), then opens the temporary for writing through device(). The first failed write is kept,
    // with the system's reason; every write after it fails too.
    bool open();
    QIODevice& device();
    // What device() holds goes to the file, so that it can be read or added to by name.
    bool flush();
    const QString& temporaryPath() const { return temporary_; }

    // A writer's own part failed: the file will not be put in place.
    void fail(const QString& reason);
    // A write the writer made outside device() was refused by the system, for `reason`.
    void failWrite(const QString& reason);
    // What was written reaches the disk and the temporary is closed. False when any write failed.
    bool complete();
    // complete(), then the temporary takes the target's name, replacing the file there. False: the
    // temporary is gone and the target untouched.
    bool commit();
    // complete(), then the temporary takes `target`, which is never replaced: Taken leaves the temporary
    // to be tried under another name.
    Placed commitNew(const QString& target);

    const QString& path() const { return path_; }
    // Why the file is not in place: what the system said of the first write it refused, when it said
    // anything (a full disk is the cause of a writer's failure, not the other way round); otherwise the
    // writer's own first reason.
    const QString& reason() const { return systemReason_.isEmpty() ? ownReason_ : systemReason_; }
    Written outcome() const { return reason().isEmpty() ? Written{} : Written::failed(reason()); }

private:
    void discard();

    QString path_;
    QString temporary_;
    class Device;
    std::unique_ptr<Device> device_;
    QString systemReason_;
    QString ownReason_;
    bool replaces_ = true;
    bool keepOpen_ = false;
    bool completed_ = false;
};

// Tells the user that a file was not written, with where and why: "The <what> could not be written to
// <path>.\n<reason>".
void tellNotWritten(const std::string& title, const QString& what, const QString& path,
                    const QString& reason);

} // namespace karvento
