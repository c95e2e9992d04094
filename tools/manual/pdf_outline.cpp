/*
 * Reads the trailer and cross-reference table the printer wrote, finds the catalog, the page
 * objects and each page's annotation array, and adds new objects after the file's last byte.
 * WrittenPdf parses once through read(), which must succeed before object() returns anything,
 * since only readXref fills the object places. addOutline gathers outline items, link annotations,
 * rewritten annotation arrays and a rewritten catalog in one map keyed by object number, then
 * writes them with their own xref section and a trailer whose /Prev leads to the printer's xref.
 * New object numbers start at the printer's /Size.
 */
#include "pdf_outline.h"

#include <QFile>
#include <QRegularExpression>
#include <map>
#include <optional>

namespace {

// Decimal text, as PDF integers and object numbers are written.
QByteArray number(qint64 n) {
    return QByteArray::number(n);
}

// An indirect reference of generation 0, e.g. 12 gives "12 0 R"; both the printer's objects and
// the added ones are used at generation 0.
QByteArray reference(qint64 object) {
    return number(object) + " 0 R";
}

// Fixed notation with two decimals, so a coordinate never comes out in exponent form.
QByteArray points(qreal value) {
    return QByteArray::number(value, 'f', 2);
}

// A title as a PDF text string: UTF-16 with its byte-order mark, so that any character reads.
QByteArray textString(const QString& text) {
    // Each UTF-16 code unit as four upper-case hex digits, e.g. 'A' (0x41) gives "0041"; a
    // character outside the basic plane is two code units in a QString and comes out as its
    // surrogate pair.
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// The file as the printer wrote it: its objects' places, its trailer's entries.
class WrittenPdf {
public:
    // Holds the whole file; nothing is parsed until read() is called.
    explicit WrittenPdf(QByteArray bytes)
        : bytes_(std::move(bytes)) {}

    // Takes the last "startxref" and the last "trailer" before it, so in a file already updated
    // the newest trailer is read. False unless /Size, /Root and the xref offset are all positive
    // and the xref table parses.
    bool read() {
        const qsizetype start = bytes_.lastIndexOf("startxref");
        const qsizetype open = start < 0 ? -1 : bytes_.lastIndexOf("trailer", start);
        if (open < 0) return false;
        const QString trailer = QString::fromLatin1(bytes_.mid(open, start - open));
        size_ = match(trailer, QStringLiteral("/Size\\s+(\\d+)")).toLongLong();
        root_ = match(trailer, QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R")).toLongLong();
        // Info is kept as its object number's text and ID as its whole bracketed array, so both go
        // into the new trailer as written; each is empty when the trailer lacks it.
        info_ = match(trailer, QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R")).toLatin1();
        id_ = match(trailer, QStringLiteral("/ID\\s*(\\[[^\\]]*\\])")).toLatin1();
        // MultilineOption lets ^ match where the "startxref" line begins, so the offset on the
        // following line is captured.
        xref_ = match(QString::fromLatin1(bytes_.mid(start)), QStringLiteral("^startxref\\s+(\\d+)"))
                    .toLongLong();
        return size_ > 0 && root_ > 0 && xref_ > 0 && readXref();
    }

    // The text of an object between "obj" and "endobj".
    QByteArray object(qint64 n) const {
        const auto at = places_.find(n);
        if (at == places_.end()) return {};
        // Searches for "obj" from the object's listed offset, so for "12 0 obj" the header is
        // skipped; an object that is free or not listed yields an empty text.
        const qsizetype begin = bytes_.indexOf("obj", at->second);
        const qsizetype end = bytes_.indexOf("endobj", begin);
        return begin < 0 || end < 0 ? QByteArray() : bytes_.mid(begin + 3, end - begin - 3).trimmed();
    }
    // The objects an entry of a dictionary refers to ("/Kids [6 0 R 14 0 R]"), or the one it names.
    static std::vector<qint64> references(const QByteArray& text) {
        // Every "n 0 R" in the text, in order; only generation 0 references match.
        std::vector<qint64> found;
        static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
        for (auto m = ref.globalMatch(QString::fromLatin1(text)); m.hasNext();)
            found.push_back(m.next().captured(1).toLongLong());
        return found;
    }
    // The value after /key when it is a bracketed array (taken up to its first "]") or a single
    // reference; any other value, or no key, yields an empty text.
    static QByteArray entry(const QByteArray& dictionary, const char* key) {
        const QString text = QString::fromLatin1(dictionary);
        return match(text, QStringLiteral("/") + QLatin1String(key) +
                               QStringLiteral("\\s*(\\[[^\\]]*\\]|\\d+\\s+0\\s+R)"))
            .toLatin1();
    }

    qint64 size() const { return size_; }
    qint64 root() const { return root_; }
    const QByteArray& info() const { return info_; }
    const QByteArray& id() const { return id_; }
    qint64 xref() const { return xref_; }
    // The update is written from this offset, and every new object's offset is counted from it.
    qint64 end() const { return bytes_.size(); }

private:
    // The first capture of the first match, or an empty string when the pattern does not match.
    static QString match(const QString& text, const QString& pattern) {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).captured(1);
    }
    // Each subsection is a line "first count" followed by count entries of 20 bytes each: a
    // ten-digit offset, the generation, then 'n' or 'f' at byte 17. Only in-use 'n' entries get a
    // place.
    bool readXref() {
        qsizetype at = xref_;
        if (!bytes_.mid(at, 4).startsWith("xref")) return false;
        // Moves past the "xref" line itself.
        at = bytes_.indexOf('\n', at) + 1;
        static const QRegularExpression section(QStringLiteral("^(\\d+)\\s+(\\d+)\\s*$"));
        for (;;) {
            const qsizetype lineEnd = bytes_.indexOf('\n', at);
            const QRegularExpressionMatch m =
                section.match(QString::fromLatin1(bytes_.mid(at, lineEnd - at)));
            // The first line that is not a subsection header ends the table; "trailer" stands
            // there.
            if (!m.hasMatch()) return true; // the trailer
            const qint64 first = m.captured(1).toLongLong(), count = m.captured(2).toLongLong();
            at = lineEnd + 1;
            for (qint64 i = 0; i < count; ++i, at += 20)
                if (bytes_.at(at + 17) == 'n') places_[first + i] = bytes_.mid(at, 10).toLongLong();
        }
    }

    QByteArray bytes_;
    // Object number to the byte offset of its "n 0 obj" line.
    std::map<qint64, qint64> places_;
    qint64 size_ = 0, root_ = 0, xref_ = 0;
    QByteArray info_, id_;
};

} // namespace

bool addOutline(const QString& pdfPath, const PrintedGuide& guide) {
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadWrite)) return false;
    WrittenPdf pdf(file.readAll());
    // An empty section list fails here, as the outline needs a first and a last item.
    if (!pdf.read() || guide.sections.empty()) return false;
    const QByteArray catalog = pdf.object(pdf.root());
    const std::vector<qint64> pagesRoot = WrittenPdf::references(WrittenPdf::entry(catalog, "Pages"));
    // The catalog has to be a dictionary written in place, with exactly one /Pages reference.
    if (!catalog.startsWith("<<") || pagesRoot.size() != 1) return false;
    // The pages are the /Kids of the page tree's root, in order; their count has to equal the
    // printed pages, since guide page indices are used straight as indices into this list.
    const std::vector<qint64> pages =
        WrittenPdf::references(WrittenPdf::entry(pdf.object(pagesRoot[0]), "Kids"));
    if (int(pages.size()) != guide.pages) return false;

    // /XYZ with null left and zoom keeps the reader's own; the top flips the guide's downward
    // points to PDF's upward ones and adds 4 points: on a 792-point Letter page a heading at 100
    // gives 792 - 100 + 4 = 696.
    const auto destination = [&](const GuideSection& s) {
        return "[" + reference(pages[std::size_t(s.page)]) + " /XYZ null " +
               points(guide.pageSize.height() - s.top + 4) + " null]";
    };
    std::map<qint64, QByteArray> written; // object: its text
    // Numbering from the old /Size onwards keeps every added object clear of the printer's
    // numbers.
    qint64 next = pdf.size();

    // The outline: sections at the top, each part under the section before it.
    const qint64 outline = next++;
    // Item numbers are reserved first so that each item can name its neighbours and children
    // before they are written.
    std::vector<qint64> item(guide.sections.size());
    for (qint64& n : item)
        n = next++;
    std::vector<std::size_t> top;
    std::map<std::size_t, std::vector<std::size_t>> parts;
    // A level-3 heading goes under the latest top-level one, and one before any top-level heading
    // becomes top-level itself; levels 2, 3, 3, 2 give top {0, 3} and parts[0] = {1, 2}.
    for (std::size_t i = 0; i < guide.sections.size(); ++i)
        if (guide.sections[i].level == 3 && !top.empty())
            parts[top.back()].push_back(i);
        else
            top.push_back(i);
    // Writes one row of siblings: each item names its parent and destination, /Prev and /Next
    // within the row, and /First, /Last and a positive /Count when it has parts, which shows them
    // opened.
    const auto link = [&](const std::vector<std::size_t>& row, qint64 parent) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            const std::size_t i = row[k];
            QByteArray text = "<< /Title " + textString(guide.sections[i].title) + " /Parent " +
                              reference(parent) + " /Dest " + destination(guide.sections[i]);
            if (k > 0) text += " /Prev " + reference(item[row[k - 1]]);
            if (k + 1 < row.size()) text += " /Next " + reference(item[row[k + 1]]);
            if (const auto children = parts.find(i); children != parts.end())
                text += " /First " + reference(item[children->second.front()]) + " /Last " +
                        reference(item[children->second.back()]) + " /Count " +
                        number(qint64(children->second.size()));
            written[item[i]] = text + " >>";
        }
    };
    link(top, outline);
    for (const auto& [section, children] : parts)
        link(children, item[section]);
    // The root's /Count is every item, top-level and parts alike.
    written[outline] = "<< /Type /Outlines /First " + reference(item[top.front()]) + " /Last " +
                       reference(item[top.back()]) + " /Count " + number(qint64(guide.sections.size())) +
                       " >>";

    // A link over each contents entry, in its page's list of annotations.
    std::map<qint64, std::vector<qint64>> linksOf; // page object: the links added to it
    // The entry's box is turned from top-down points to PDF's bottom-up ones, so its bottom gives
    // the rectangle's lower y and its top the upper y.
    for (const ContentsEntry& entry : guide.contents) {
        const qint64 annotation = next++;
        const QRectF& r = entry.place;
        const qreal height = guide.pageSize.height();
        written[annotation] = "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + points(r.left()) +
                              " " + points(height - r.bottom()) + " " + points(r.right()) + " " +
                              points(height - r.top()) + "] /Dest " +
                              destination(guide.sections[std::size_t(entry.section)]) + " >>";
        // Grouped by page object so that each page's annotation array is rewritten once.
        linksOf[pages[std::size_t(entry.page)]].push_back(annotation);
    }
    for (const auto& [page, links] : linksOf) {
        const QByteArray dictionary = pdf.object(page);
        const std::vector<qint64> listed = WrittenPdf::references(WrittenPdf::entry(dictionary, "Annots"));
        // The printer keeps each page's annotations in an array object of their own.
        if (listed.size() != 1 || !pdf.object(listed[0]).startsWith("[")) return false;
        QByteArray array = pdf.object(listed[0]);
        // The new references go before the bracket put back after them; the array is written again
        // under its own number.
        array.chop(1); // "]"
        for (const qint64 annotation : links)
            array += " " + reference(annotation);
        written[listed[0]] = array + " ]";
    }
    QByteArray root = catalog.trimmed();
    // The catalog's entries stay as they are, with /Outlines and /PageMode added before its
    // closing ">>".
    root.chop(2); // ">>"
    written[pdf.root()] = root + "/Outlines " + reference(outline) + "\n/PageMode /UseOutlines\n>>";

    // The update: the objects, their places, a trailer leading back to the file's own.
    QByteArray update = "\n";
    // Offsets count from the old end; the leading newline keeps the first object off the line of
    // the old "%%EOF".
    std::map<qint64, qint64> placeOf;
    // The map gives the objects in ascending number, so the xref subsections follow in the same
    // order.
    for (const auto& [object, text] : written) {
        placeOf[object] = pdf.end() + update.size();
        update += number(object) + " 0 obj\n" + text + "\nendobj\n";
    }
    const qint64 xrefAt = pdf.end() + update.size();
    update += "xref\n";
    for (const auto& [object, place] : placeOf)
        update += number(object) + " 1\n" + number(place).rightJustified(10, '0') + " 00000 n \n";
    // /Size is one past the largest number used; /Prev leads readers to the printer's xref for
    // every object not written again.
    update += "trailer\n<< /Size " + number(next) + " /Root " + reference(pdf.root());
    if (!pdf.info().isEmpty()) update += " /Info " + reference(pdf.info().toLongLong());
    if (!pdf.id().isEmpty()) update += " /ID " + pdf.id();
    update += " /Prev " + number(pdf.xref()) + " >>\nstartxref\n" + number(xrefAt) + "\n%%EOF\n";
    // Writes from the old end, leaving the bytes before it untouched; a seek, a short write or a
    // failed flush gives false.
    return file.seek(pdf.end()) && file.write(update) == update.size() && file.flush();
}
