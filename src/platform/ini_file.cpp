/*
 * Reads and rewrites an INI file line by line for the process-wide IniManager. Each fetch parses
 * the whole file into an IniText. Each apply takes the manager's mutex and then an flock on a
 * neighbouring lock file, edits the parsed lines, and writes them back through UserFile only when
 * the bytes changed. init must run first, since an empty path_ turns every call into a no-op. kill
 * writes the sector list read by init back to the bookkeeping section and clears the path.
 */
#include "platform/ini_file.h"

#include "platform/user_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace karvento {

namespace {

const QString Bookkeeping = QStringLiteral("__Dont_Touch_Me__");
const QString Sectors = QStringLiteral("Sectors");

// The file as lines; sections and keys are found without case, everything else is kept as it was.
class IniText {
public:
    explicit IniText(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
        const QString all = QString::fromUtf8(file.readAll());
        lines_ = all.split('\n');
        for (QString& line : lines_)
            if (line.endsWith('\r')) line.chop(1);
        // Trailing empty lines are dropped so bytes() ends with exactly one newline and repeated
        // rewrites do not grow the file.
        while (!lines_.isEmpty() && lines_.back().isEmpty())
            lines_.removeLast();
    }

    std::optional<QString> value(const QString& section, const QString& key) const {
        const int at = keyLine(section, key);
        if (at < 0) return std::nullopt;
        // The value is everything after the first '=', trimmed; for example, " Left = 10 " gives
        // "10".
        return lines_[at].mid(lines_[at].indexOf('=') + 1).trimmed();
    }

    void set(const QString& section, const QString& key, const QString& value) {
        const QString line = key + '=' + value;
        const int at = keyLine(section, key);
        if (at >= 0) {
            lines_[at] = line;
            return;
        }
        const int header = sectionLine(section);
        if (header < 0) {
            // A new section goes at the end of the file, after one blank line unless the file is
            // empty.
            if (!lines_.isEmpty()) lines_.append(QString());
            lines_.append('[' + section + ']');
            lines_.append(line);
            return;
        }
        int end = sectionEnd(header);
        // A new key goes after the section's last non-blank line, so blank lines before the next
        // header stay below it.
        while (end > header + 1 && lines_[end - 1].trimmed().isEmpty())
            --end;
        lines_.insert(end, line);
    }

    void remove(const QString& section, const QString& key) {
        const int at = keyLine(section, key);
        if (at >= 0) lines_.removeAt(at);
    }

    QByteArray bytes() const { return (lines_.join('\n') + '\n').toUtf8(); }

private:
    static bool isHeader(const QString& line) {
        const QString t = line.trimmed();
        return t.startsWith('[') && t.endsWith(']');
    }
    int sectionLine(const QString& section) const {
        for (int i = 0; i < lines_.size(); ++i) {
            const QString t = lines_[i].trimmed();
            // Header names are compared trimmed and without case, so "[ Window ]" matches
            // "window".
            if (isHeader(t) && t.mid(1, t.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    int sectionEnd(int header) const {
        int i = header + 1;
        while (i < lines_.size() && !isHeader(lines_[i]))
            ++i;
        return i;
    }
    int keyLine(const QString& section, const QString& key) const {
        const int header = sectionLine(section);
        if (header < 0) return -1;
        for (int i = header + 1, end = sectionEnd(header); i < end; ++i) {
            const int eq = lines_[i].indexOf('=');
            // eq > 0 skips lines without '=' and lines that begin with it, whose key would be
            // empty.
            if (eq > 0 && lines_[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
        }
        return -1;
    }

    QStringList lines_;
};

// Holds an exclusive lock on "<file>.lock" against the other copies of the program while a change is made.
class ProcessLock {
public:
    explicit ProcessLock(const QString& path)
        : fd_(::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        // flock waits until no other process holds the lock. When the lock file cannot be opened,
        // fd_ stays negative and no lock is taken.
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~ProcessLock() {
        if (fd_ >= 0) ::close(fd_); // closing releases the lock
    }
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

private:
    int fd_;
};

} // namespace

QString IniManager::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(FileName);
}

void IniManager::init(const QString& path) {
    {
        std::lock_guard guard(lock_);
        // The state is reset under the mutex first. The fetches below take the mutex themselves,
        // so it is released in between.
        path_ = path.isEmpty() ? defaultPath() : path;
        told_ = false;
        sectors_.clear();
    }
    // A missing count reads as 0, and a missing numbered entry becomes an empty string so the
    // positions are kept.
    const int count = fetch(Bookkeeping, Sectors).value_or(QStringLiteral("0")).toInt();
    QStringList entries;
    for (int n = 1; n <= count; ++n)
        entries.append(fetch(Bookkeeping, Sectors + '_' + QString::number(n)).value_or(QString()));
    std::lock_guard guard(lock_);
    sectors_ = entries;
}

void IniManager::kill() {
    if (!active()) return;
    // The count goes first, then Sectors_1 to Sectors_n, all in one rewrite.
    std::vector<IniChange> changes{{Bookkeeping, Sectors, QString::number(sectors_.size())}};
    for (int n = 0; n < sectors_.size(); ++n)
        changes.push_back({Bookkeeping, Sectors + '_' + QString::number(n + 1), sectors_[n]});
    apply(changes);
    std::lock_guard guard(lock_);
    // From here on active() is false, and fetch and apply do nothing.
    path_.clear();
}

std::optional<QString> IniManager::fetch(const QString& section, const QString& key) const {
    std::lock_guard guard(lock_);
    if (path_.isEmpty()) return std::nullopt;
    return IniText(path_).value(section, key);
}

void IniManager::update(const QString& section, const QString& key, const QString& value) {
    apply({{section, key, value}});
}

void IniManager::remove(const QString& section, const QString& key) {
    apply({{section, key, std::nullopt}});
}

void IniManager::apply(const std::vector<IniChange>& changes) {
    QString failed;
    QString path;
    {
        std::lock_guard guard(lock_);
        if (path_.isEmpty()) return;
        // The folder is created so the first write into a fresh configuration folder can succeed.
        QDir().mkpath(QFileInfo(path_).absolutePath());
        // Threads queue on the mutex and processes on the lock file. The file is read only after
        // both are held, so no other writer's change is lost.
        ProcessLock processLock(path_);
        IniText text(path_);
        const QByteArray before = text.bytes();
        for (const IniChange& change : changes) {
            if (change.value)
                text.set(change.section, change.key, *change.value);
            else
                text.remove(change.section, change.key);
        }
        // Unchanged content skips the write, so repeating an identical store causes no rewrite.
        if (text.bytes() == before) return;
        UserFile file(path_);
        if (file.open()) file.device().write(text.bytes());
        // told_ limits the message to the first failure since init. The reason and path are copied
        // out for use after the mutex is released.
        if (file.commit() || told_) return;
        told_ = true;
        failed = file.reason();
        path = path_;
    }
    // Once a run: every window that closes stores its place. Told outside the lock, since the box waits.
    tellNotWritten(FileName, QStringLiteral("settings file"), path, failed);
}

IniManager& INIMgr() {
    static IniManager manager;
    return manager;
}

} // namespace karvento
