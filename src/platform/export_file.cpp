#include "platform/export_file.h"

#include "platform/xlsx_sheet_writer.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace karvento {

namespace {

constexpr int mostCopies = 1000;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A sheet that refuses every write: the export could not start.
class RefusedSheet final : public SpreadsheetWriter {
public:
    explicit RefusedSheet(const QString& reason) { fail(reason); }

protected:
    bool putText(int, int, std::string_view) override { return false; }
    bool putNumber(int, int, const Decimal&) override { return false; }
    bool finish() override { return false; }
};

// Answers 0 or the error; EEXIST when `to` is taken, which is never replaced.
int renameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A file system without that kind of rename: look first.
    struct stat status {};
    if (::lstat(target.constData(), &status) == 0) return EEXIST;
    return std::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

class FolderExport final : public ExportFile {
public:
    FolderExport(const QString& folder, const QString& title)
        : folder_(folder)
        , title_(title) {
        day_ = karvento::clock().today();
        time_ = karvento::clock().now();
        if (karvento::clock().today() != day_) { // midnight passed in between
            day_ = karvento::clock().today();
            time_ = karvento::clock().now();
        }
        path_ = QDir(folder_).filePath(FolderExportFiles::fileName(title_, day_, time_));
        const QString reason = makeTemporary();
        if (reason.isEmpty())
            sheet_ = std::make_unique<XlsxSheetWriter>(temporary_, folder_);
        else
            sheet_ = std::make_unique<RefusedSheet>(reason);
    }

    ~FolderExport() override {
        sheet_.reset();
        if (!finished_) removeTemporary();
    }

    SpreadsheetWriter& sheet() override { return *sheet_; }
    QString path() const override { return path_; }
    QString reason() const override { return reason_.isEmpty() ? sheet_->error() : reason_; }

    bool finish() override {
        if (finished_) return reason().isEmpty();
        finished_ = true;
        if (!sheet_->close()) {
            removeTemporary();
            return false;
        }
        for (int copy = 1; copy <= mostCopies; ++copy) {
            const QString target =
                QDir(folder_).filePath(FolderExportFiles::fileName(title_, day_, time_, copy));
            const int error = renameWithoutReplacing(temporary_, target);
            if (error == EEXIST) continue;
            if (error != 0) {
                reason_ =
                    QStringLiteral("The workbook could not be named %1: %2").arg(target, systemReason(error));
                removeTemporary();
                return false;
            }
            path_ = target;
            return true;
        }
        reason_ = QStringLiteral("%1 and its copies up to (%2) are all taken.")
                      .arg(path_, QString::number(mostCopies));
        removeTemporary();
        return false;
    }

private:
    // Answers why the folder cannot take the workbook, or nothing.
    QString makeTemporary() {
        std::error_code made;
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder_).toStdString()),
                                            made);
        if (made)
            return QStringLiteral("The folder %1 could not be made: %2")
                .arg(folder_, QString::fromLocal8Bit(made.message().c_str()));
        // Hidden while incomplete; made here, so that nobody else's file is ever written over.
        const QString hidden = QStringLiteral(".") + QFileInfo(path_).fileName() + QStringLiteral(".part");
        for (int attempt = 1; attempt <= mostCopies; ++attempt) {
            const QString name = attempt == 1 ? hidden : hidden + QStringLiteral(".%1").arg(attempt);
            const QString candidate = QDir(folder_).filePath(name);
            const int fd = ::open(QFile::encodeName(candidate).constData(),
                                  O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::close(fd);
                temporary_ = candidate;
                return {};
            }
            if (errno != EEXIST)
                return QStringLiteral("The folder %1 cannot be written: %2")
                    .arg(folder_, systemReason(errno));
        }
        return QStringLiteral("The folder %1 holds too many unfinished exports.").arg(folder_);
    }

    void removeTemporary() {
        if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }

    QString folder_;
    QString title_;
    std::int32_t day_ = 0;
    std::int32_t time_ = 0;
    QString path_;
    QString temporary_;
    QString reason_;
    bool finished_ = false;
    std::unique_ptr<SpreadsheetWriter> sheet_;
};

FolderExportFiles programExports;
ExportFileService* current = &programExports;

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

ExportFileService& exportFiles() {
    return *current;
}

ExportFileService* setExportFileService(ExportFileService* service) {
    ExportFileService* previous = current;
    current = service ? service : &programExports;
    return previous;
}

QString exportFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Karvento exports"));
}

FolderExportFiles::FolderExportFiles(QString folder)
    : folder_(std::move(folder)) {}

std::unique_ptr<ExportFile> FolderExportFiles::start(const QString& title) {
    return std::make_unique<FolderExport>(folder_.isEmpty() ? exportFolder() : folder_, title);
}

QString FolderExportFiles::fileName(const QString& title, std::int32_t day, std::int32_t time, int copy) {
    QString name = title;
    // A title is one name, never a way into another folder.
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control) c = QLatin1Char('-');
    const CivilDate date = civilDate(day).value_or(CivilDate{});
    const ClockParts at = clockParts(time);
    name += QStringLiteral(" %1-%2-%3 %4-%5-%6")
                .arg(date.year, 4, 10, QLatin1Char('0'))
                .arg(twoDigits(date.month), twoDigits(date.day), twoDigits(at.hour), twoDigits(at.minute),
                     twoDigits(at.second));
    if (copy > 1) name += QStringLiteral(" (%1)").arg(copy);
    return name + QStringLiteral(".xlsx");
}

} // namespace karvento
