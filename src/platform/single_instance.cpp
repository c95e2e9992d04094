/*
 * Builds the name that keeps one copy of the program per directory, reads a "/ForceRun" word from
 * the command line, and holds the lock that refuses a second copy. instanceName takes the output
 * of directoryShortForm, and InstanceLock::acquire takes the name, which becomes a file in the
 * runtime directory; the lock lasts as long as its descriptor stays open.
 */
#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace karvento {

QString instanceName(const QString& applicationName, const QString& directoryShortForm) {
    auto rightTrimmed = [](QString text) {
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    const QByteArray source =
        (rightTrimmed(applicationName.toUpper()) + rightTrimmed(directoryShortForm.toUpper()))
            .toLatin1()
            .left(63);
    // Each character comes from (i + c) % 16, and both 0 and 1 give '0'. For example, i = 1 and c
    // = 'A' (65) give 66 % 16 = 2, so digits[1] is '1'.
    static const char digits[] = "0123456789ABCDE";
    QString name = QStringLiteral("{");
    for (int i = 1; i <= 32; ++i) {
        // Only the first 32 bytes count, and positions past the end of the source use a blank.
        const int c = i <= source.size() ? static_cast<unsigned char>(source[i - 1]) : ' ';
        const int k = (i + c) % 16;
        name += QLatin1Char(digits[k == 0 ? 0 : k - 1]);
        if (i == 8 || i == 12 || i == 16 || i == 20) name += '-';
    }
    return name + '}';
}

QString directoryShortForm(const QString& directory) {
    // The canonical path is empty when the directory does not exist, so the cleaned absolute path
    // stands in for it.
    const QString canonical = QFileInfo(directory).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(directory).absoluteFilePath()) : canonical;
}

bool forceRunGiven(const QString& commandTail) {
    QStringList words;
    QString word;
    bool quoted = false;
    auto endWord = [&] {
        if (!word.isEmpty()) words.append(word);
        word.clear();
    };
    for (int i = 0; i < commandTail.size(); ++i) {
        const QChar c = commandTail[i];
        // Inside quotes, a doubled quote gives one literal quote; any other quote opens or closes
        // the quoted part.
        if (c == '"') {
            if (quoted && i + 1 < commandTail.size() && commandTail[i + 1] == '"') {
                word += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (quoted) {
            word += c;
        } else if (c.unicode() <= ' ' || c == ',') {
            endWord();
        } else if (c == '/' && !word.isEmpty()) {
            endWord();
            word += c;
        } else {
            word += c;
        }
    }
    endWord();
    for (const QString& w : words)
        if (w.startsWith(QStringLiteral("/ForceRun"), Qt::CaseInsensitive)) return true;
    return false;
}

bool forceRunGiven(const QStringList& arguments) {
    // Rebuild the command line after the program's name, each argument one quoted word.
    QStringList quoted;
    for (int i = 1; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        // Wrapping each argument in quotes keeps blanks, commas and slashes inside it from
        // splitting it.
        quoted.append('"' + argument.replace('"', QStringLiteral("\"\"")) + '"');
    }
    return forceRunGiven(quoted.join(' '));
}

QString InstanceLock::lockPath(const QString& name) {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(name);
}

InstanceLock::Result InstanceLock::acquire(const QString& name) {
    // A lock this object already holds is dropped before the new one is tried.
    release();
    const int fd = ::open(QFile::encodeName(lockPath(name)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Result::Unavailable;
    // LOCK_NB makes the call fail at once rather than wait for another holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return Result::Held;
    }
    // EWOULDBLOCK means another process holds the lock. Any other error leaves the state unknown.
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? Result::AlreadyRunning : Result::Unavailable;
}

void InstanceLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

} // namespace karvento
