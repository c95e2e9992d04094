#pragma once

#include <QString>
#include <QStringList>

namespace karvento {

// The name that keeps one copy of the program per working directory: "{" + 32 characters derived from
// the upper-cased application name and the upper-cased short form of the directory + "}", in the shape of
// a GUID.
QString instanceName(const QString& applicationName, const QString& directoryShortForm);
// The short form of a directory here is its canonical path (links resolved), so every way of naming
// the same directory gives the same name.
QString directoryShortForm(const QString& directory);

// Whether a word of the command line (after the program's name) begins with "/ForceRun", in any case.
bool forceRunGiven(const QString& commandTail);
// The same for the arguments as the process received them.
bool forceRunGiven(const QStringList& arguments);

// The named lock that refuses a second copy: a lock file of that name in the user's runtime directory,
// held with flock, so a crashed copy leaves nothing held.
class InstanceLock {
public:
    enum class Result { Held, AlreadyRunning, Unavailable };

    InstanceLock() = default;
    ~InstanceLock() { release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result acquire(const QString& name);
    bool held() const { return fd_ >= 0; }
    void release();

    static QString lockPath(const QString& name);

private:
    int fd_ = -1;
};

} // namespace karvento
