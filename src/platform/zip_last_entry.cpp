/*
 * Replaces one named file inside a ZIP package in place, but only when it is the last file stored
 * before the central directory. The end record gives the directory, the directory gives the entry,
 * and the entry's data must run right up to the directory. The file is then cut at the entry's
 * local header and rewritten from there: a new stored local header with the content, the old
 * directory with the entry's fields patched, and the old end record pointing at the directory's
 * new offset. Unchanged means nothing was written; Failed means writing had begun.
 */
#include "platform/zip_last_entry.h"

#include <QByteArray>
#include <QFile>
#include <array>
#include <cstdint>

namespace karvento {

namespace {

constexpr std::uint32_t LocalSignature = 0x04034b50, CentralSignature = 0x02014b50, EndSignature = 0x06054b50,
                        DescriptorSignature = 0x08074b50;
constexpr int LocalSize = 30, CentralSize = 46, EndSize = 22;
constexpr qint64 LongestComment = 0xFFFF;

// The table is built once, on the first call. An empty string gives 0, since the starting and
// final masks cancel.
std::uint32_t crc32Of(const std::string& data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Little-endian, `size` bytes: the bytes 0x34 0x12 read with size 2 give 0x1234.
std::uint32_t read(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The inverse of read(); `bytes` must already hold `size` bytes at `at`.
void put(QByteArray& bytes, qsizetype at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

void append(QByteArray& bytes, std::uint32_t value, int size) {
    bytes.resize(bytes.size() + size);
    put(bytes, bytes.size() - size, value, size);
}

} // namespace

ZipReplace replaceLastZipEntry(const QString& path, const std::string& name, const std::string& content) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return ZipReplace::Unchanged;
    const qint64 size = file.size();
    const qint64 tailStart = std::max<qint64>(0, size - EndSize - LongestComment);
    if (!file.seek(tailStart)) return ZipReplace::Unchanged;
    const QByteArray tail = file.readAll();
    qsizetype end = tail.size() - EndSize;
    // Scanning backwards from the last place a whole end record fits finds the record nearest the
    // end of the file. A file shorter than 22 bytes starts below 0 and answers Unchanged.
    while (end >= 0 && read(tail, end, 4) != EndSignature)
        --end;
    if (end < 0) return ZipReplace::Unchanged;
    const int entries = int(read(tail, end + 10, 2));
    const qint64 directorySize = read(tail, end + 12, 4);
    const qint64 directoryAt = read(tail, end + 16, 4);
    if (directoryAt + directorySize > tailStart + end || !file.seek(directoryAt))
        return ZipReplace::Unchanged;
    QByteArray directory = file.read(directorySize);
    if (directory.size() != directorySize) return ZipReplace::Unchanged;

    // The entry named, and whether any file lies after it.
    qsizetype entry = -1;
    qint64 entryAt = -1, lastAt = -1;
    // lastAt becomes the highest local-header offset of all entries. When two records carry the
    // name, the later one is used.
    for (qsizetype at = 0, n = 0; n < entries; ++n) {
        if (at + CentralSize > directory.size() || read(directory, at, 4) != CentralSignature)
            return ZipReplace::Unchanged;
        const int nameLength = int(read(directory, at + 28, 2));
        const qint64 localAt = read(directory, at + 42, 4);
        lastAt = std::max(lastAt, localAt);
        if (directory.mid(at + CentralSize, nameLength).toStdString() == name) {
            entry = at;
            entryAt = localAt;
        }
        at += CentralSize + nameLength + read(directory, at + 30, 2) + read(directory, at + 32, 2);
    }
    // Only when the named entry sits at that highest offset does no other file's data follow it,
    // because that data would be overwritten.
    if (entry < 0 || entryAt != lastAt || !file.seek(entryAt)) return ZipReplace::Unchanged;
    const QByteArray local = file.read(LocalSize);
    if (local.size() != LocalSize || read(local, 0, 4) != LocalSignature) return ZipReplace::Unchanged;
    // Its data (and the descriptor after it, if any) must reach the directory: nothing else lies between.
    qint64 dataEnd =
        entryAt + LocalSize + read(local, 26, 2) + read(local, 28, 2) + read(directory, entry + 20, 4);
    if (read(directory, entry + 8, 2) & 0x8) {
        if (!file.seek(dataEnd)) return ZipReplace::Unchanged;
        // The descriptor holds checksum and both sizes in 12 bytes, or 16 when it starts with its
        // optional signature.
        dataEnd += read(file.read(4), 0, 4) == DescriptorSignature ? 16 : 12;
    }
    // Any gap or other data between the entry and the directory leaves the file as it was.
    if (dataEnd != directoryAt) return ZipReplace::Unchanged;

    // The new file, stored, with the date and time of the old one.
    const std::uint32_t crc = crc32Of(content);
    const auto length = std::uint32_t(content.size());
    QByteArray written;
    append(written, LocalSignature, 4);
    append(written, 10, 2);                             // version needed: stored
    append(written, 0, 2);                              // flags
    append(written, 0, 2);                              // stored
    append(written, read(directory, entry + 12, 4), 4); // time and date
    append(written, crc, 4);
    append(written, length, 4);
    append(written, length, 4);
    append(written, std::uint32_t(name.size()), 2);
    append(written, 0, 2);
    written += QByteArray::fromStdString(name);
    written += QByteArray::fromStdString(content);

    const qint64 newDirectoryAt = entryAt + written.size();
    // The directory record now matches the new header: version, flags cleared so that no
    // descriptor is expected, method stored, checksum and both sizes. Its name, extra and comment
    // lengths stay, so the directory keeps its length and the end record's size and count stay
    // right; only its offset moves.
    put(directory, entry + 6, 10, 2);
    put(directory, entry + 8, 0, 2);
    put(directory, entry + 10, 0, 2);
    put(directory, entry + 16, crc, 4);
    put(directory, entry + 20, length, 4);
    put(directory, entry + 24, length, 4);
    written += directory;
    QByteArray closing = tail.mid(end);
    put(closing, 16, std::uint32_t(newDirectoryAt), 4);
    written += closing;

    // Cutting at entryAt drops the old data, directory and end record before the new bytes go on.
    // A Failed result can therefore leave the package shorter than before.
    if (!file.resize(entryAt) || !file.seek(entryAt) || file.write(written) != written.size() ||
        !file.flush())
        return ZipReplace::Failed;
    return ZipReplace::Replaced;
}

} // namespace karvento
