#include "platform/picture_file.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvento {

QImage readPictureFile(const QString& path) {
    if (path.trimmed().isEmpty()) return {};
    // Opened without waiting (a pipe with no writer would block), then checked on the open file itself so
    // that nothing can swap it for a device in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat status {};
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        (limitBytes > 0 && status.st_size > limitBytes)) {
        ::close(fd);
        return {};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    return reader.read(); // null when the file is no image or decodes past the allocation limit
}

Written writePictureFile(const QImage& image, const QString& path, const char* format) {
    if (image.isNull()) return Written::failed(QStringLiteral("There is no picture to write."));
    UserFile file(path);
    if (!file.open()) return file.outcome();
    QImageWriter writer(&file.device(), format);
    if (!writer.write(image)) file.fail(writer.errorString());
    file.commit();
    return file.outcome();
}

} // namespace karvento
