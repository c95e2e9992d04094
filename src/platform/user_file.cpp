#include "platform/user_file.h"

#include "platform/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvento {

namespace {

constexpr int mostAttempts = 100;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString randomPart() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 8; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return part;
}

// Answers 0 or the error; EEXIST when `to` is taken.
int renameWithoutReplacing(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without that kind of rename: look first.
    struct stat status {};
    if (::lstat(to.constData(), &status) == 0) return EEXIST;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// The new name reaches the disk with the file (best effort: not every file system syncs a folder).
void syncFolder(const QString& file) {
    const int fd = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// The temporary while it is written: buffered writes straight to its descriptor, which keep the first
// failure with its system reason (a buffered file would report a short write without one).
class UserFile::Device final : public QIODevice {
public:
    ~Device() override { close(); }

    bool openFile(int fd) {
        fd_ = fd;
        return QIODevice::open(QIODevice::WriteOnly);
    }
    int handle() const { return fd_; }
    const QString& failure() const { return failure_; }

    bool flushBuffer() {
        for (qsizetype done = 0; done < buffer_.size() && failure_.isEmpty();) {
            const ssize_t written =
                ::write(fd_, buffer_.constData() + done, std::size_t(buffer_.size() - done));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0)
                failure_ = systemReason(written < 0 ? errno : EIO);
            else
                done += written;
        }
        buffer_.clear();
        return failure_.isEmpty();
    }
    bool isSequential() const override { return false; }
    qint64 size() const override {
        struct stat status {};
        return fd_ >= 0 && ::fstat(fd_, &status) == 0 ? qint64(status.st_size) + buffer_.size() : 0;
    }
    bool seek(qint64 position) override {
        if (!flushBuffer() || ::lseek(fd_, position, SEEK_SET) < 0) return false;
        return QIODevice::seek(position);
    }
    void close() override {
        if (fd_ < 0) return;
        flushBuffer();
        QIODevice::close();
        ::close(fd_);
        fd_ = -1;
    }
    // Closes without writing what is still buffered: the file is dropped.
    void abandon() {
        buffer_.clear();
        close();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (!failure_.isEmpty()) return -1;
        buffer_.append(data, qsizetype(length));
        if (buffer_.size() >= kBuffer && !flushBuffer()) return -1;
        return length;
    }

private:
    static constexpr qsizetype kBuffer = 256 * 1024;
    int fd_ = -1;
    QByteArray buffer_;
    QString failure_;
};

UserFile::UserFile(const QString& path, Target target)
    : path_(path)
    , device_(std::make_unique<Device>())
    , replaces_(target == Target::Replaces) {
    const QFileInfo info(path);
    if (info.isSymLink()) path_ = info.symLinkTarget();
}

UserFile::~UserFile() {
    discard();
}

bool UserFile::create() {
    if (!temporary_.isEmpty() || !reason().isEmpty()) return reason().isEmpty();
    const QFileInfo target(path_);
    const QByteArray name = QFile::encodeName(path_);
    struct stat existing {};
    const bool exists = ::stat(name.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        failWrite(systemReason(EISDIR));
        return false;
    }
    const bool replacing = exists && replaces_;
    // The rename would replace a file its owner made read-only: the system's own rule for writing the file
    // decides instead, before anything is written (root may).
    if (replacing && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0) {
        if (errno == EACCES)
            fail(QStringLiteral("The file is read-only."));
        else
            failWrite(systemReason(errno));
        return false;
    }
    // Hidden while incomplete, and made here so that nobody else's file is ever written over.
    const QDir folder = target.absoluteDir();
    const QString stem = QStringLiteral(".") + target.fileName().left(60) + u'.';
    for (int attempt = 0; attempt < mostAttempts; ++attempt) {
        const QString candidate = folder.filePath(stem + randomPart() + QStringLiteral(".part"));
        // Nobody else's to read until it has the permissions of the file it replaces.
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            failWrite(systemReason(errno));
            return false;
        }
        if (replacing) ::fchmod(fd, existing.st_mode & 07777);
        temporary_ = candidate;
        if (keepOpen_)
            device_->openFile(fd);
        else
            ::close(fd);
        return true;
    }
    fail(QStringLiteral("No temporary name was free in %1.").arg(folder.path()));
    return false;
}

bool UserFile::open() {
    if (device_->isOpen()) return true;
    keepOpen_ = true;
    return create();
}

QIODevice& UserFile::device() {
    return *device_;
}

bool UserFile::flush() {
    return device_->isOpen() && device_->flushBuffer();
}

void UserFile::fail(const QString& reason) {
    if (ownReason_.isEmpty()) ownReason_ = Written::failed(reason).reason;
}

void UserFile::failWrite(const QString& reason) {
    if (systemReason_.isEmpty()) systemReason_ = Written::failed(reason).reason;
}

bool UserFile::complete() {
    if (completed_ || temporary_.isEmpty()) {
        if (temporary_.isEmpty() && reason().isEmpty()) fail(QStringLiteral("The file was never made."));
        return reason().isEmpty();
    }
    completed_ = true;
    if (device_->isOpen()) {
        // After a failure what is still buffered goes with the temporary, unwritten.
        if (reason().isEmpty() && device_->flushBuffer() && ::fsync(device_->handle()) != 0)
            failWrite(systemReason(errno));
        if (!device_->failure().isEmpty()) failWrite(device_->failure());
        if (reason().isEmpty()) device_->close();
    } else if (reason().isEmpty()) {
        // Written by name: only its way to the disk is left.
        const int fd = ::open(QFile::encodeName(temporary_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) failWrite(systemReason(errno));
        if (fd >= 0) ::close(fd);
    }
    if (reason().isEmpty()) return true;
    discard();
    return false;
}

bool UserFile::commit() {
    if (!complete()) return false;
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) != 0) {
        failWrite(systemReason(errno));
        discard();
        return false;
    }
    temporary_.clear();
    syncFolder(path_);
    return true;
}

UserFile::Placed UserFile::commitNew(const QString& target) {
    if (!complete()) return Placed::Failed;
    const int error = renameWithoutReplacing(QFile::encodeName(temporary_), QFile::encodeName(target));
    if (error == EEXIST) return Placed::Taken;
    if (error != 0) {
        failWrite(systemReason(error));
        discard();
        return Placed::Failed;
    }
    temporary_.clear();
    path_ = target;
    syncFolder(path_);
    return Placed::Done;
}

void UserFile::discard() {
    device_->abandon();
    if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
}

void tellNotWritten(const std::string& title, const QString& what, const QString& path,
                    const QString& reason) {
    messageBoxes().show(
        {title,
         QStringLiteral("The %1 could not be written to %2.\n%3").arg(what, path, reason).toStdString(),
         BoxIcon::Warning, ButtonOk, ButtonOk});
}

} // namespace karvento
