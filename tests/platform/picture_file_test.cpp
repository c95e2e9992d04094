/*
 * Checks that readPictureFile gives an image only for regular files that decode as pictures. Text,
 * empty files, directories, pipes, devices, missing paths and an empty path all give a null image.
 * So do pictures whose decoded size passes the reader's allocation limit.
 */
#include "platform/picture_file.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace karvento {
namespace {

class PictureFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString write(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Saves a solid blue image of the given size and format, so each case has a real picture file
    // with known dimensions.
    QString picture(const char* name, int width, int height, const char* format = "PNG") {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
};

TEST_F(PictureFile, ReadsOnlyRegularFilesThatArePictures) {
    const QString pipe = dir.filePath("pipe");
    // A named pipe with no writer would block an ordinary open; the case list expects
    // readPictureFile to answer for it without waiting.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Case {
        QString path;
        bool read;
    };
    const Case cases[] = {
        {picture("a.png", 8, 6), true},
        {picture("b.jpg", 8, 6, "JPG"), true},
        {write("c.txt", "no picture here"), false},
        {write("d.png", ""), false},
        {dir.path(), false},                  // a directory
        {pipe, false},                        // a pipe with no writer: answered at once, never waited on
        {QStringLiteral("/dev/zero"), false}, // a device
        {dir.filePath("missing.png"), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!readPictureFile(c.path).isNull(), c.read) << c.path.toStdString();
    EXPECT_EQ(readPictureFile(cases[0].path).size(), QSize(8, 6));
}

TEST_F(PictureFile, PicturesPastTheAllocationLimitAreNotRead) {
    const QString big = picture("big.png", 3000, 3000); // 36 MB decoded, a small file
    const int kept = QImageReader::allocationLimit();
    // The limit is in megabytes, and 3000 by 3000 RGB32 pixels come to about 36 MB decoded, far
    // over 8, though the one-colour PNG is small. Restoring the saved limit shows the same file
    // reads again.
    QImageReader::setAllocationLimit(8);
    EXPECT_TRUE(readPictureFile(big).isNull());
    QImageReader::setAllocationLimit(kept);
    EXPECT_FALSE(readPictureFile(big).isNull());
}

} // namespace
} // namespace karvento
