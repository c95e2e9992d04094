/*
 * Encodes a QImage as a single-frame GIF89a file. indexed() first reduces the picture to 8-bit
 * palette indices. writeGif then emits the header, screen descriptor, a 256-entry colour table and
 * the image descriptor. compress() LZW-codes the index bytes through CodeStream, and the result is
 * cut into length-prefixed sub-blocks before the trailer. compress() reads one byte per pixel, so
 * it must only get the indexed image.
 */
#include "gif_writer.h"

#include <QFile>
#include <QHash>
#include <cstdint>

namespace {

// Packs variable-width LZW codes least significant bit first, as GIF wants them.
class CodeStream {
public:
    // New bits go above the pending ones in a 64-bit accumulator, and whole bytes leave from the
    // low end. At most 7 bits stay pending, plus at most 12 new ones. For example, writing 256 at
    // width 9 into an empty stream emits 0x00 and leaves one bit pending.
    void put(unsigned code, int width) {
        bits_ |= static_cast<std::uint64_t>(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.append(static_cast<char>(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray finish() {
        // Pads the last partial byte with zero bits.
        if (count_ > 0) bytes_.append(static_cast<char>(bits_ & 0xFF));
        return bytes_;
    }

private:
    QByteArray bytes_;
    std::uint64_t bits_ = 0;
    int count_ = 0;
};

QByteArray compress(const QImage& image) {
    // Codes 0 to 255 are literal bytes, 256 clears the table and 257 ends the data. New strings
    // take codes from 258 up to 4095.
    constexpr unsigned clear = 256, end = 257, maxCode = 4095;
    QHash<std::uint32_t, unsigned> table; // (prefix code << 8 | byte) -> code
    unsigned next = 258;
    int width = 9;
    CodeStream codes;
    codes.put(clear, width);
    bool first = true;
    unsigned prefix = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const uchar byte = row[x];
            // The first pixel only starts the current string; nothing is emitted yet.
            if (first) {
                prefix = byte;
                first = false;
                continue;
            }
            const std::uint32_t pair = (prefix << 8) | byte;
            const auto found = table.constFind(pair);
            if (found != table.constEnd()) {
                prefix = *found;
                continue;
            }
            // The longest known string is emitted, and the string extended by this byte becomes a
            // new entry.
            codes.put(prefix, width);
            if (next <= maxCode) {
                table.insert(pair, next);
                // The code width grows once the next code reaches 2^width. For example, adding
                // entry 512 at width 9 makes the following codes 10 bits wide.
                if (next == (1u << width) && width < 12) ++width;
                ++next;
            } else {
                // With the table full, a clear code resets the dictionary and the width to their
                // starting state.
                codes.put(clear, width);
                table.clear();
                next = 258;
                width = 9;
            }
            prefix = byte;
        }
    }
    // Flushes the string still pending; an image with no pixels skips this.
    if (!first) codes.put(prefix, width);
    codes.put(end, width);
    return codes.finish();
}

// Little-endian 16-bit field; only the low 16 bits of value are kept.
void putWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Exact palette when the picture has at most 256 colours; Qt's quantiser otherwise.
QImage indexed(const QImage& source) {
    // RGB32 forces each pixel to opaque, so equal colours compare equal as QRgb values.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> table;
    QHash<QRgb, int> index;
    QImage out(rgb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            auto found = index.constFind(row[x]);
            if (found == index.constEnd()) {
                // At the 257th distinct colour the partial work is dropped and Qt's own palette
                // conversion is used instead.
                if (table.size() == 256) return source.convertToFormat(QImage::Format_Indexed8);
                found = index.insert(row[x], static_cast<int>(table.size()));
                table.append(row[x]);
            }
            dst[x] = static_cast<uchar>(*found);
        }
    }
    out.setColorTable(table);
    return out;
}

} // namespace

bool writeGif(const QImage& source, const QString& path) {
    const QImage image = indexed(source);
    QByteArray out("GIF89a");
    putWord(out, image.width());
    putWord(out, image.height());
    out.append(static_cast<char>(0xF7)); // global colour table of 256 entries
    // Background colour index 0 and no pixel aspect ratio.
    out.append('\0');
    out.append('\0');
    const QList<QRgb> colours = image.colorTable();
    for (int i = 0; i < 256; ++i) {
        // Colour tables shorter than 256 entries are padded with black.
        const QRgb c = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    out.append(',');
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, image.width());
    putWord(out, image.height());
    // No local colour table, not interlaced.
    out.append('\0');
    out.append(static_cast<char>(8)); // minimum code size

    const QByteArray data = compress(image);
    // Each sub-block has a length byte and at most 255 data bytes. The zero byte after them ends
    // the image data, and ';' ends the file.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        out.append(static_cast<char>(block.size()));
        out.append(block);
    }
    out.append('\0');
    out.append(';');

    QFile file(path);
    // False if the file cannot be opened or the write comes up short.
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
