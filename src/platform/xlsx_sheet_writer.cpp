#include "platform/xlsx_sheet_writer.h"

#include "platform/background_work.h"
#include "platform/workbook_check.h"
#include "platform/zip_last_entry.h"
#include "runtime/utf8.h"

#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <xlsxwriter.h>

namespace karvento {

namespace {

// The library writes numbers with the C library's formatting, which follows the user's locale: under a
// locale with a decimal comma the file would hold "12,34" and be unreadable. Every call into it runs
// under the C numeric conventions of the calling OS thread.
class CNumbers {
public:
    CNumbers()
        : previous_(uselocale(cLocale())) {}
    ~CNumbers() { uselocale(previous_); }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    static locale_t cLocale() {
        static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
        return c ? c : LC_GLOBAL_LOCALE;
    }
    locale_t previous_;
};

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// "_x" four hex digits "_" is how the format escapes a character; such text of the user's own must not
// turn into that character.
bool startsEscape(std::string_view text, std::size_t i) {
    return i + 7 <= text.size() && text[i] == '_' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
           isHex(text[i + 2]) && isHex(text[i + 3]) && isHex(text[i + 4]) && isHex(text[i + 5]) &&
           text[i + 6] == '_';
}

// `error`: the system's error number right after the failed call.
QString reasonOf(lxw_error status, int error) {
    switch (status) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        if (error == 0) return QStringLiteral("The file could not be made.");
        return QStringLiteral("The file could not be made: %1")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("A text is longer than the 32,767 characters a cell holds.");
    default:
        return QString::fromUtf8(lxw_strerror(status));
    }
}

QString scratchFailure(int error) {
    return QStringLiteral("The rows could not all be written to the scratch file: %1")
        .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO)));
}

// The text as the sheet stores it, into `out`.
void storeText(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != 0 && byte < 0x80 && !startsEscape(text, i)) {
            out += text[i++]; // other control characters the library escapes itself
            continue;
        }
        if (byte == '_') {
            out += "_x005F_"; // the underscore itself, escaped
            ++i;
            continue;
        }
        const char32_t cp = nextCodePoint(text, i);
        // Characters an XML file cannot carry travel as escapes.
        if (cp == 0 || cp == 0xFFFE || cp == 0xFFFF) {
            static const char* hex = "0123456789ABCDEF";
            out += "_x";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(cp >> shift) & 0xF];
            out += '_';
        } else {
            appendUtf8(out, cp);
        }
    }
}

// Packing writes the sheet once more, whole, beside its scratch file, and the library does not say when that
// write fails: the sheet would stop short with no reason given. The room for it (the rows, and a head and
// tail far smaller than the margin) is asked of the system first, so that a full disk or a file-size limit
// is told in the system's words. Answers the system's refusal, or 0.
int roomToPack(std::FILE* scratch, const QByteArray& folder) {
    constexpr off_t headAndTail = 16 * 1024;
    struct stat rows {};
    if (!scratch || folder.isEmpty() || ::fstat(::fileno(scratch), &rows) != 0) return 0;
    QTemporaryFile probe(QFile::decodeName(folder) + QStringLiteral("/.room-XXXXXX"));
    if (!probe.open()) return 0;
    const int error = ::fallocate(probe.handle(), 0, 0, rows.st_size + headAndTail) == 0 ? 0 : errno;
    // Only a refusal of room answers; a file system that cannot reserve says nothing of it.
    return error == ENOSPC || error == EFBIG || error == EDQUOT ? error : 0;
}

// The application properties: this program, and the workbook's one sheet.
std::string applicationProperties() {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\n"
           R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties" )"
           R"(xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
           "<Application>Karvento</Application><DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
           R"(<HeadingPairs><vt:vector size="2" baseType="variant"><vt:variant><vt:lpstr>Worksheets</vt:lpstr>)"
           "</vt:variant><vt:variant><vt:i4>1</vt:i4></vt:variant></vt:vector></HeadingPairs>"
           R"(<TitlesOfParts><vt:vector size="1" baseType="lpstr"><vt:lpstr>Sheet1</vt:lpstr></vt:vector>)"
           "</TitlesOfParts><LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>"
           "<HyperlinksChanged>false</HyperlinksChanged></Properties>";
}

} // namespace

XlsxSheetWriter::XlsxSheetWriter(const QString& path, const QString& scratchFolder)
    : path_(QFile::encodeName(path))
    , scratchFolder_(QFile::encodeName(scratchFolder)) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = scratchFolder_.isEmpty() ? nullptr : scratchFolder_.data();
    options.use_zip64 = LXW_FALSE;
    CNumbers numbers;
    workbook_ = workbook_new_opt(path_.constData(), &options);
    if (workbook_) sheet_ = workbook_add_worksheet(workbook_, nullptr);
    if (!sheet_) fail(QStringLiteral("The workbook could not be started."));
}

XlsxSheetWriter::~XlsxSheetWriter() {
    if (!workbook_) return;
    CNumbers numbers;
    lxw_workbook_free(workbook_); // nothing is written; the scratch files go with it
}

bool XlsxSheetWriter::check(int status, int error) {
    if (status == LXW_NO_ERROR) return true;
    fail(reasonOf(lxw_error(status), error));
    return false;
}

bool XlsxSheetWriter::putText(int row, int column, std::string_view text) {
    storeText(text, text_);
    CNumbers numbers;
    errno = 0;
    const int status =
        worksheet_write_string(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), text_.c_str(), nullptr);
    lastRow_ = row;
    return check(status) && scratchWritten(errno);
}

bool XlsxSheetWriter::putNumber(int row, int column, const Decimal& value) {
    CNumbers numbers;
    errno = 0;
    const int status =
        worksheet_write_number(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), value.toDouble(), nullptr);
    lastRow_ = row;
    return check(status) && scratchWritten(errno);
}

// The library hands the rows it leaves behind to its scratch file and does not say when that write fails
// (a full disk, a file-size limit): the sheet would end mid-row without a word.
bool XlsxSheetWriter::scratchWritten(int error) {
    if (!sheet_->optimize_tmpfile || !std::ferror(sheet_->optimize_tmpfile)) return true;
    fail(scratchFailure(error));
    return false;
}

bool XlsxSheetWriter::putColumn(int column, int characters, std::string_view numberFormat) {
    CNumbers numbers;
    lxw_format* format = nullptr;
    if (!numberFormat.empty()) {
        format = workbook_add_format(workbook_);
        if (!format) return check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        format_set_num_format(format, std::string(numberFormat).c_str());
    }
    const auto at = lxw_col_t(column - 1);
    return check(worksheet_set_column(sheet_, at, at, characters, format));
}

void XlsxSheetWriter::putTitle(const QString& title) {
    title_ = title.trimmed().toUtf8();
}

bool XlsxSheetWriter::finish() {
    lxw_doc_properties properties{};
    properties.title = title_.data();
    if (!check(workbook_set_properties(workbook_, &properties))) return false;
    lxw_workbook* workbook = workbook_;
    std::FILE* scratch = sheet_->optimize_tmpfile;
    workbook_ = nullptr; // closing frees it, whatever the outcome
    sheet_ = nullptr;
    lxw_error status = LXW_NO_ERROR;
    int error = 0;
    int noRoom = 0;
    bool scratchFailed = false;
    bool propertiesWritten = true;
    QString readBack;
    runInBackground([&, workbook, scratch] {
        CNumbers numbers; // on the thread that packs the file
        errno = 0;
        if (scratch && (std::fflush(scratch) != 0 || std::ferror(scratch))) {
            scratchFailed = true;
            error = errno;
            lxw_workbook_free(workbook);
            return;
        }
        noRoom = roomToPack(scratch, scratchFolder_);
        if (noRoom != 0) {
            lxw_workbook_free(workbook);
            return;
        }
        status = workbook_close(workbook);
        error = errno;
        if (status != LXW_NO_ERROR) return;
        // The library names another program as the one that wrote the workbook.
        propertiesWritten = replaceLastZipEntry(QFile::decodeName(path_), "docProps/app.xml",
                                                applicationProperties()) != ZipReplace::Failed;
        if (propertiesWritten) readBack = checkWorkbook(QFile::decodeName(path_), lastRow_);
    });
    if (scratchFailed) {
        fail(scratchFailure(error));
        return false;
    }
    if (noRoom != 0) {
        fail(QString::fromLocal8Bit(std::strerror(noRoom)));
        return false;
    }
    if (!check(status, error)) return false;
    if (!propertiesWritten) {
        fail(QStringLiteral("The workbook's properties could not be written."));
        return false;
    }
    if (readBack.isEmpty()) return true;
    fail(QStringLiteral("The workbook is not whole when read back. %1").arg(readBack));
    return false;
}

} // namespace karvento
