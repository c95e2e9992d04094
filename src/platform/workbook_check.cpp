/*
 * Reads a written .xlsx package back the way a reader would: the end record at the file's tail
 * locates the central directory, and each directory record becomes an Entry. checkEntry then
 * unpacks every part from its local header and compares the unpacked length and CRC-32 with the
 * directory's. Only the part named kSheetName is streamed through a SheetEnd, whose last row begun
 * and closing tag checkWorkbook compares with the row the caller wrote last. The first problem
 * found comes back as a sentence; an empty string means the package passed.
 */
#include "platform/workbook_check.h"

#include <QByteArray>
#include <QFile>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace karvento {

namespace {

// Reads go in pieces of this size, and inflate fills at most this much per call, so memory stays
// the same for a part of any size.
constexpr qint64 kChunk = 64 * 1024;
const QByteArray kSheetName = "xl/worksheets/sheet1.xml";

// Each byte goes through quint8 first, so bytes above 0x7F are not sign-extended into the upper
// bits.
quint32 le16(const char* at) {
    return quint32(quint8(at[0])) | quint32(quint8(at[1])) << 8;
}

quint32 le32(const char* at) {
    return le16(at) | le16(at + 2) << 16;
}

// One central-directory record; only methods 0 (stored) and 8 (deflated) get past checkWorkbook.
struct Entry {
    QByteArray name;
    quint32 method = 0;
    quint32 crc = 0;
    quint32 packed = 0;
    quint32 size = 0;
    quint32 offset = 0;
};

// What the end of the sheet shows: the number of the last row begun, and how the text ends.
class SheetEnd {
public:
    void take(const char* data, qsizetype length) {
        // The last 32 bytes of the previous piece go in front, so a marker or closing tag split
        // between pieces is still seen whole; a marker read again from them gives the same number.
        QByteArray seen = carry_ + QByteArray::fromRawData(data, length);
        const QByteArray marker = "<row r=\"";
        for (qsizetype at = seen.indexOf(marker); at >= 0; at = seen.indexOf(marker, at + 1)) {
            const qsizetype close = seen.indexOf('"', at + marker.size());
            if (close < 0) break; // the rest comes with the next piece
            // Later markers override earlier ones, so the last wins: `<row r="1042"` sets 1042.
            // Text that is not a number gives 0.
            lastRow_ = seen.mid(at + marker.size(), close - at - marker.size()).toInt();
        }
        // 32 bytes hold the closing tag with some trailing whitespace, and a marker with its short
        // number.
        carry_ = seen.right(32);
    }
    int lastRow() const { return lastRow_; }
    // Trimmed, so whitespace after the closing tag still counts as closed.
    bool closed() const { return carry_.trimmed().endsWith("</worksheet>"); }

private:
    QByteArray carry_;
    int lastRow_ = 0;
};

// Unpacks one part to its end, checking its size and checksum; the sheet's text goes to `sheet`.
QString checkEntry(QFile& file, const Entry& entry, SheetEnd* sheet) {
    char header[30];
    if (!file.seek(entry.offset) || file.read(header, 30) != 30 || le32(header) != 0x04034b50)
        return QStringLiteral("Its part %1 cannot be found.").arg(QString::fromUtf8(entry.name));
    // The data starts after the fixed header and the local name and extra fields, whose lengths
    // the local header gives at bytes 26 and 28.
    if (!file.seek(qint64(entry.offset) + 30 + le16(header + 26) + le16(header + 28)))
        return QStringLiteral("Its part %1 is cut short.").arg(QString::fromUtf8(entry.name));
    z_stream stream{};
    // Negative window bits make zlib read raw deflate data, with no zlib header or trailer. A
    // stored part needs no stream.
    if (entry.method == 8 && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return QStringLiteral("It cannot be unpacked.");
    std::vector<char> in(kChunk);
    std::vector<char> out(kChunk);
    uLong crc = crc32(0, nullptr, 0);
    quint64 unpacked = 0;
    // Counts down the packed bytes, so reading stops at the part's end rather than the file's.
    qint64 left = entry.packed;
    bool broken = false;
    const auto takeOut = [&](const char* data, qsizetype length) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(length));
        unpacked += quint64(length);
        if (sheet) sheet->take(data, length);
    };
    int status = Z_OK;
    while (left > 0 && !broken) {
        const qint64 read = file.read(in.data(), std::min(left, kChunk));
        // A read that ends before the packed length is used up marks the part broken.
        if (read <= 0) {
            broken = true;
            break;
        }
        left -= read;
        if (entry.method == 0) {
            takeOut(in.data(), read);
            continue;
        }
        stream.next_in = reinterpret_cast<Bytef*>(in.data());
        stream.avail_in = uInt(read);
        // Each call refills `out` from its start; once the stream end is reached, further input is
        // not inflated.
        while (stream.avail_in > 0 && status != Z_STREAM_END) {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) {
                broken = true;
                break;
            }
            takeOut(out.data(), qsizetype(out.size() - stream.avail_out));
        }
    }
    if (entry.method == 8) {
        // A deflated part must reach its end marker. Data that stops early fails even when its
        // length and checksum happen to match.
        broken = broken || status != Z_STREAM_END;
        inflateEnd(&stream);
    }
    if (broken || unpacked != entry.size || crc != entry.crc)
        return QStringLiteral("Its part %1 is damaged.").arg(QString::fromUtf8(entry.name));
    return {};
}

} // namespace

QString checkWorkbook(const QString& path, int lastRow) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("It could not be read back: %1").arg(file.errorString());
    // The directory of the package is at its end.
    const qint64 size = file.size();
    // The end record is 22 bytes and may be followed by a comment of up to 0xFFFF bytes, so it
    // lies within this tail. A shorter file is read whole.
    const qint64 tailSize = std::min<qint64>(size, 22 + 0xFFFF);
    if (!file.seek(size - tailSize)) return QStringLiteral("It could not be read back.");
    const QByteArray tail = file.read(tailSize);
    // The last occurrence is used, and at least 22 bytes must follow it for the fields read below.
    const qsizetype end = tail.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || tail.size() - end < 22) return QStringLiteral("It is cut short.");
    const quint32 count = le16(tail.constData() + end + 10);
    const quint32 directorySize = le32(tail.constData() + end + 12);
    const quint32 directoryAt = le32(tail.constData() + end + 16);
    // The directory must end before the end record. For example, in a 1,000-byte file read whole
    // with the record at 978, directoryAt + directorySize may be at most 978.
    if (qint64(directoryAt) + directorySize > size - tailSize + end || !file.seek(directoryAt))
        return QStringLiteral("It is cut short.");
    const QByteArray directory = file.read(directorySize);
    if (directory.size() != qsizetype(directorySize)) return QStringLiteral("It is cut short.");

    std::vector<Entry> entries;
    // `count` comes from the end record. Each record is 46 fixed bytes, then a name, extra field
    // and comment, and stepping over all three reaches the next record.
    for (qsizetype at = 0; entries.size() < count;) {
        if (at + 46 > directory.size() || le32(directory.constData() + at) != 0x02014b50)
            return QStringLiteral("Its directory is damaged.");
        const char* record = directory.constData() + at;
        Entry entry;
        entry.method = le16(record + 10);
        entry.crc = le32(record + 16);
        entry.packed = le32(record + 20);
        entry.size = le32(record + 24);
        entry.offset = le32(record + 42);
        const quint32 nameLength = le16(record + 28);
        entry.name = directory.mid(at + 46, nameLength);
        // Any other method stops the check before any data is unpacked.
        if (entry.method != 0 && entry.method != 8) return QStringLiteral("It is packed in an unknown way.");
        entries.push_back(entry);
        at += 46 + nameLength + le16(record + 30) + le16(record + 32);
    }

    bool sheetFound = false;
    for (const Entry& entry : entries) {
        SheetEnd sheet;
        // Only this part is tracked; a package without it can pass every part check and still
        // answer "It holds no sheet."
        const bool isSheet = entry.name == kSheetName;
        if (const QString reason = checkEntry(file, entry, isSheet ? &sheet : nullptr); !reason.isEmpty())
            return reason;
        if (!isSheet) continue;
        sheetFound = true;
        // The match must be exact, so more rows fail as surely as fewer. A lastRow of 0 passes
        // only when no row marker appears.
        if (!sheet.closed() || sheet.lastRow() != lastRow)
            return QStringLiteral("Its sheet stops short of row %1.").arg(lastRow);
    }
    return sheetFound ? QString() : QStringLiteral("It holds no sheet.");
}

} // namespace karvento
