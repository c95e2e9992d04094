/*
 * Joins several standalone PDFs, each holding a run of pages, into one file. readPart parses each
 * part's cross-reference table and trailer into object offsets and extents, the catalog, info and
 * page-tree numbers, and the ordered page list. joinPdfParts then gives each part a disjoint block
 * of object numbers and rewrites every object's number and references with renumbered. It replaces
 * the first part's page tree with one that lists every part's pages, then writes a fresh
 * cross-reference table and trailer. Writer counts the bytes sent, so each object's offset is
 * known as it is written.
 */
#include "reports/engine/pdf_parts.h"

#include <QIODevice>
#include <algorithm>
#include <cctype>
#include <optional>

namespace karvento::reports {

namespace {

// One part as its cross-reference table and trailer describe it.
struct Part {
    // Points into the caller's bytes, which must outlive the Part.
    const QByteArray* pdf = nullptr;
    std::vector<qint64> offsets; // by object number; -1 for none
    std::vector<qint64> ends;    // where each object's bytes end: the next object, or the table
    // Where the part's xref table starts, which is also where its last object ends.
    qint64 xrefAt = 0;
    // The catalog's object number, taken from the trailer's /Root.
    int root = 0;
    // 0 when the trailer names no /Info.
    int info = 0;
    int pages = 0;         // the page tree's root
    std::vector<int> kids; // the pages, in order
    QByteArray object(int number) const;
    qint64 end(int number) const;
};

qint64 Part::end(int number) const {
    return ends[std::size_t(number)];
}

QByteArray Part::object(int number) const {
    // Slices the object's bytes from its offset up to its end. It is only meaningful for numbers
    // that have an offset, and callers check that first.
    return pdf->mid(offsets[number], end(number) - offsets[number]);
}

// The whole number after `key` (and blanks) in `text`, or nothing.
std::optional<qint64> numberAfter(const QByteArray& text, const QByteArray& key, qsizetype from = 0) {
    // For example, in "/Root  5 0 R" the key "/Root" gives 5, while "/Root R" gives nothing
    // because no digit follows.
    qsizetype at = text.indexOf(key, from);
    if (at < 0) return std::nullopt;
    at += key.size();
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    const qsizetype start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    if (at == start) return std::nullopt;
    return text.mid(start, at - start).toLongLong();
}

// The references "n 0 R" in a text, in order.
std::vector<int> referencesIn(const QByteArray& text) {
    std::vector<int> found;
    // Each " 0 R" is found and the digits just before it are read backwards, so "[3 0 R 12 0 R]"
    // gives 3, 12; only generation-0 references are found.
    for (qsizetype at = text.indexOf(" 0 R"); at >= 0; at = text.indexOf(" 0 R", at + 4)) {
        qsizetype start = at;
        while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
            --start;
        if (start < at) found.push_back(text.mid(start, at - start).toInt());
    }
    return found;
}

std::optional<Part> readPart(const QByteArray& pdf) {
    Part part;
    part.pdf = &pdf;
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const std::optional<qint64> xrefAt = numberAfter(pdf, "startxref", startxref);
    if (startxref < 0 || !xrefAt || *xrefAt <= 0 || *xrefAt >= pdf.size()) return std::nullopt;
    part.xrefAt = *xrefAt;
    const qsizetype trailer = pdf.indexOf("trailer", part.xrefAt);
    if (trailer < 0) return std::nullopt;
    // Sections of the table: a line "first count", then count lines of 20 bytes.
    qsizetype at = pdf.indexOf('\n', part.xrefAt) + 1;
    while (at > 0 && at < trailer) {
        const qsizetype lineEnd = pdf.indexOf('\n', at);
        const QList<QByteArray> head = pdf.mid(at, lineEnd - at).simplified().split(' ');
        if (head.size() != 2) return std::nullopt;
        const int first = head[0].toInt(), count = head[1].toInt();
        at = lineEnd + 1;
        // Offsets grow to cover first + count, with new slots marked -1, so sections may come in
        // any order.
        if (part.offsets.size() < std::size_t(first + count))
            part.offsets.resize(std::size_t(first + count), -1);
        for (int i = 0; i < count; ++i, at += 20) {
            const QByteArray entry = pdf.mid(at, 20);
            // Each entry is a 10-digit offset, a space, a 5-digit generation, a space and the type
            // letter at byte 17. Free ('f') entries keep -1.
            if (entry.size() < 18) return std::nullopt;
            if (entry[17] == 'n') part.offsets[std::size_t(first + i)] = entry.left(10).toLongLong();
        }
    }
    // Object extents come from sorting numbers by file position, each object ending where the next
    // begins. With objects 1 at 15, 2 at 100 and 3 at 60, object 1 ends at 60, object 3 at 100,
    // and object 2 at the xref table.
    std::vector<int> byPlace;
    for (int n = 0; n < int(part.offsets.size()); ++n)
        if (part.offsets[std::size_t(n)] >= 0) byPlace.push_back(n);
    std::sort(byPlace.begin(), byPlace.end(),
              [&part](int a, int b) { return part.offsets[a] < part.offsets[b]; });
    part.ends.assign(part.offsets.size(), -1);
    for (std::size_t i = 0; i < byPlace.size(); ++i)
        part.ends[std::size_t(byPlace[i])] =
            i + 1 < byPlace.size() ? part.offsets[byPlace[i + 1]] : part.xrefAt;
    const QByteArray tail = pdf.mid(trailer, startxref - trailer);
    const std::optional<qint64> root = numberAfter(tail, "/Root");
    const std::optional<qint64> info = numberAfter(tail, "/Info");
    // The catalog must be a listed object, because object() slices it next.
    if (!root || *root <= 0 || std::size_t(*root) >= part.offsets.size() || part.offsets[*root] < 0)
        return std::nullopt;
    part.root = int(*root);
    part.info = info ? int(*info) : 0;
    const std::optional<qint64> pages = numberAfter(part.object(part.root), "/Pages");
    if (!pages || *pages <= 0 || std::size_t(*pages) >= part.offsets.size() || part.offsets[*pages] < 0)
        return std::nullopt;
    part.pages = int(*pages);
    const QByteArray tree = part.object(part.pages);
    const qsizetype kids = tree.indexOf("/Kids");
    if (kids < 0) return std::nullopt;
    // The kids are the references between /Kids and the first ']' after it, in page order.
    part.kids = referencesIn(tree.mid(kids, tree.indexOf(']', kids) - kids));
    return part;
}

// The object with its number and the numbers it refers to moved by `shift`; stream data stays as it is.
QByteArray renumbered(const QByteArray& object, int shift, int parent) {
    // Only the dictionary before the stream keyword is rewritten, because compressed stream bytes
    // could contain " 0 R" by chance.
    qsizetype dataAt = object.indexOf("stream\n");
    if (dataAt < 0) dataAt = object.indexOf("stream\r\n");
    if (dataAt < 0) dataAt = object.size();
    const QByteArray head = object.left(dataAt);
    QByteArray out;
    out.reserve(object.size() + 16);
    // "n 0 obj" first, then each "n 0 R".
    const qsizetype numberEnd = head.indexOf(' ');
    // The object number is the text before the first space, shifted: with shift 20, "4 0 obj"
    // becomes "24 0 obj".
    out += QByteArray::number(head.left(numberEnd).toInt() + shift);
    qsizetype copied = numberEnd;
    for (qsizetype at = head.indexOf(" 0 R", copied); at >= 0; at = head.indexOf(" 0 R", at + 4)) {
        qsizetype start = at;
        while (start > copied && std::isdigit(static_cast<unsigned char>(head[start - 1])))
            --start;
        // With no digits before " 0 R" there is nothing to renumber; that text is copied later
        // with what surrounds it.
        if (start == at) continue;
        out += head.mid(copied, start - copied);
        qsizetype key = start;
        while (key > 0 && std::isspace(static_cast<unsigned char>(head[key - 1])))
            --key;
        // A /Parent reference is pointed at the joined page tree instead of being shifted: with
        // shift 20 and parent 3, "/Parent 2 0 R /Contents 5 0 R" becomes "/Parent 3 0 R /Contents
        // 25 0 R".
        const bool isParent = key >= 7 && head.mid(key - 7, 7) == "/Parent";
        out += QByteArray::number(isParent ? parent : head.mid(start, at - start).toInt() + shift);
        copied = at;
    }
    out += head.mid(copied);
    out += object.mid(dataAt);
    return out;
}

class Writer {
public:
    explicit Writer(QIODevice& out)
        : out_(out) {}
    bool write(const QByteArray& bytes) {
        // A short write fails the whole join. at_ counts only bytes fully written, and those
        // counts become the xref offsets.
        if (out_.write(bytes) != bytes.size()) return false;
        at_ += bytes.size();
        return true;
    }
    qint64 at() const { return at_; }

private:
    QIODevice& out_;
    qint64 at_ = 0;
};

} // namespace

bool joinPdfParts(const std::vector<QByteArray>& pdfs, QIODevice& out) {
    std::vector<Part> parts;
    for (const QByteArray& pdf : pdfs) {
        std::optional<Part> part = readPart(pdf);
        if (!part) return false;
        parts.push_back(std::move(*part));
    }
    if (parts.empty()) return false;
    std::vector<int> shifts{0};
    // Each part's numbers start after the previous part's highest. Parts with offsets of size 21
    // and 31 give shifts {0, 20, 50} and a table of size 51, so the second part's object 1 becomes
    // 21.
    for (const Part& part : parts)
        shifts.push_back(shifts.back() + int(part.offsets.size()) - 1);
    const int size = shifts.back() + 1;
    // The first part's page tree keeps its unshifted number; it becomes the tree of the joined
    // file and the /Parent of every page.
    const int root = parts.front().pages;

    std::vector<qint64> offsets(std::size_t(size), -1);
    Writer writer(out);
    const Part& first = parts.front();
    qint64 firstObject = first.xrefAt;
    for (qint64 offset : first.offsets)
        if (offset >= 0) firstObject = std::min(firstObject, offset);
    // The bytes before the first part's lowest-placed object, such as the %PDF header line, are
    // copied once as the file's header.
    if (!writer.write(first.pdf->left(firstObject))) return false; // the header
    int count = 0;
    QByteArray kids;
    for (std::size_t p = 0; p < parts.size(); ++p)
        for (int kid : parts[p].kids) {
            // Kids from all parts are listed in part order, each shifted into its part's block, so
            // the joined page order follows the order of the parts.
            kids += QByteArray::number(kid + shifts[p]) + " 0 R\n";
            ++count;
        }
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const Part& part = parts[p];
        std::vector<int> order;
        for (int n = 1; n < int(part.offsets.size()); ++n)
            if (part.offsets[n] >= 0) order.push_back(n);
        std::sort(order.begin(), order.end(),
                  [&part](int a, int b) { return part.offsets[a] < part.offsets[b]; });
        for (int n : order) {
            offsets[std::size_t(n + shifts[p])] = writer.at();
            QByteArray object;
            // The first part's page tree is written anew, listing every page and the total count;
            // every other object is a renumbered copy.
            if (p == 0 && n == root)
                object = QByteArray::number(root) + " 0 obj\n<<\n/Type /Pages\n/Kids \n[\n" + kids +
                         "]\n/Count " + QByteArray::number(count) +
                         "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";
            else
                object = renumbered(part.object(n), shifts[p], root);
            if (!writer.write(object)) return false;
        }
    }
    const qint64 xrefAt = writer.at();
    // Object 0 heads the free list, and any number no part used is written as a free entry.
    QByteArray table = "xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f \n";
    for (int n = 1; n < size; ++n)
        table += offsets[std::size_t(n)] < 0
                     ? QByteArray("0000000000 65535 f \n")
                     : QByteArray::number(offsets[std::size_t(n)]).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n";
    // Info and Root are taken from the first part, whose numbers are unshifted.
    if (first.info > 0) table += "/Info " + QByteArray::number(first.info) + " 0 R\n";
    table += "/Root " + QByteArray::number(first.root) + " 0 R\n>>\nstartxref\n" +
             QByteArray::number(xrefAt) + "\n%%EOF\n";
    return writer.write(table);
}

} // namespace karvento::reports
