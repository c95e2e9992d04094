/*
 * Adds document information to a finished PDF without rewriting it, by appending an incremental
 * update. The last trailer in the file's final 8 KB is parsed for the object count, the catalog
 * reference, the ID and the cross-reference position. The update then adds one Info object,
 * numbered at that count, and a one-entry cross-reference section pointing at it. Its trailer's
 * /Prev leads back to the old section. Values are written as PDF literal strings or as UTF-16 hex
 * strings.
 */
#include "reports/engine/pdf_info_update.h"

#include "platform/user_file.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace karvento::reports {

namespace {

// Enough of the end of the file to hold the last trailer and its startxref.
constexpr qint64 kTailSize = 8192;

// A text as a PDF string: printable ASCII as it stands (escaped), anything else as UTF-16 with its mark.
QByteArray pdfString(const QString& text) {
    // Only characters from space to tilde count as plain; a single other character sends the whole
    // text to the hex form, so "Año" becomes <FEFF004100F1006F>.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
    if (plain) {
        QByteArray out = "(";
        for (const QChar c : text) {
            // Parentheses and backslash are the characters a literal string must escape: "a(b" is
            // written (a\(b).
            if (c == u'(' || c == u')' || c == u'\\') out += '\\';
            out += char(c.unicode());
        }
        return out + ')';
    }
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// What the update's trailer takes over from the file's last one.
struct Trailer {
    // The old /Size, which is the next free object number and so the number the new Info object
    // takes.
    qint64 size = 0;
    // The catalog reference text, such as "1 0 R", copied into the new trailer as it stands.
    QByteArray root;
    QByteArray id; // empty when the file has none
    // Where the old cross-reference section starts, written as the update's /Prev.
    qint64 startXref = -1;
};

std::optional<Trailer> lastTrailer(const QByteArray& tail) {
    const qsizetype start = tail.lastIndexOf("startxref");
    // This takes the last "trailer" before the last "startxref", so the newest trailer wins over
    // any from earlier updates.
    const qsizetype open = start < 0 ? -1 : tail.lastIndexOf("trailer", start);
    if (open < 0) return std::nullopt;
    const QString dictionary = QString::fromLatin1(tail.mid(open, start - open));
    Trailer trailer;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(dictionary);
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(dictionary);
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("/ID\\s*(\\[[^\\]]*\\])")).match(dictionary);
    // The ^ anchor matches because tail.mid(start) begins at the startxref keyword itself.
    const QRegularExpressionMatch xref = QRegularExpression(QStringLiteral("^startxref\\s+(\\d+)"))
                                             .match(QString::fromLatin1(tail.mid(start)));
    // The ID is optional, but size, root and startxref are required: missing any one of them
    // rejects the file.
    if (!size.hasMatch() || !root.hasMatch() || !xref.hasMatch()) return std::nullopt;
    trailer.size = size.captured(1).toLongLong();
    trailer.root = root.captured(1).toLatin1();
    if (id.hasMatch()) trailer.id = id.captured(1).toLatin1();
    trailer.startXref = xref.captured(1).toLongLong();
    return trailer;
}

QByteArray pdfDate(const QDateTime& when) {
    // The time is converted to UTC first so that the trailing Z is true.
    return "(D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

} // namespace

bool appendPdfInfo(UserFile& pdf, const std::vector<PdfInfoEntry>& entries) {
    QFile file(pdf.temporaryPath());
    if (!file.open(QIODevice::ReadWrite)) return false;
    const qint64 end = file.size();
    // The read starts at most 8192 bytes before the end; a smaller file is read from its start.
    if (!file.seek(std::max<qint64>(0, end - kTailSize))) return false;
    const std::optional<Trailer> trailer = lastTrailer(file.read(kTailSize));
    // A Size of zero or less leaves no valid number for the new object.
    if (!trailer || trailer->size <= 0) return false;

    const qint64 number = trailer->size;
    const QByteArray reference = QByteArray::number(number) + " 0 R";
    QByteArray update = "\n";
    // The object begins after the separating newline, so its offset is end + 1.
    const qint64 objectAt = end + update.size();
    update += QByteArray::number(number) + " 0 obj\n<<";
    const QByteArray date = pdfDate(QDateTime::currentDateTimeUtc());
    for (const PdfInfoEntry& entry : entries)
        update += QByteArray("\n/") + entry.key + ' ' + pdfString(entry.value);
    update += "\n/CreationDate " + date + "\n/ModDate " + date + "\n>>\nendobj\n";
    // The xref section starts right after the object. With Size 12 and the object at offset 5001,
    // it holds the subsection "12 1" and the line "0000005001 00000 n ", and the new trailer says
    // /Size 13.
    const qint64 xrefAt = end + update.size();
    update += "xref\n" + QByteArray::number(number) + " 1\n" +
              QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<< /Size " + QByteArray::number(number + 1) + " /Root " + trailer->root + " /Info " +
              reference + " /Prev " + QByteArray::number(trailer->startXref);
    // The ID is carried over only when the old trailer had one.
    if (!trailer->id.isEmpty()) update += " /ID " + trailer->id;
    update += " >>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";

    if (file.seek(end) && file.write(update) == update.size() && file.flush()) return true;
    // Writing at the old end leaves every earlier byte untouched. failWrite is called only when
    // the device reports an error; a short write without a device error just answers false.
    if (file.error() != QFileDevice::NoError) pdf.failWrite(file.errorString());
    return false;
}

} // namespace karvento::reports
