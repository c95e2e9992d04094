/*
 * Reads a workbook back into the same cell model that RecordingSheet fills, so that tests can
 * compare a real export with expected cells. Each package part is taken out through the external
 * unzip command. readWorkbook starts from sheet1 and uses the shared strings to resolve text
 * cells, the styles to find number formats, and the document properties for title and application.
 * While walking the sheet it also records column widths and whether any formula appears. Parser
 * errors in the shared strings or the sheet clear wellFormed.
 */
#include "support/xlsx_reader.h"

#include <QXmlStreamReader>
#include <cstdio>
#include <vector>

namespace karvento {

namespace {

// The path is quoted for the shell by closing the quote, adding an escaped quote and reopening it,
// so O'Neil becomes 'O'\''Neil'. A nonzero exit status from unzip, such as for an absent member,
// gives nothing. This keeps a missing part distinct from an empty one.
std::optional<std::string> unpacked(const QString& path, const char* member) {
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    const std::string command = "unzip -p '" + quoted.toStdString() + "' '" + member + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

// Undoes the "_xHHHH_" escapes of the file format.
std::string decoded(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape needs seven characters, with the underscore at offset 6 checked only once the
        // length allows it. "_x000D_" becomes a carriage return. An escape whose four characters
        // are not hexadecimal is copied character by character.
        bool isEscape = i + 7 <= text.size() && text[i] == QLatin1Char('_') &&
                        text[i + 1] == QLatin1Char('x') && text[i + 6] == QLatin1Char('_');
        if (isEscape) {
            bool ok = false;
            const uint code = text.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                // This skips the rest of the escape, and the loop's increment completes its seven
                // characters.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out.toStdString();
}

// The letters read as base 26 without a zero digit, the reverse of CellAt's printing. "AB12" gives
// column 1*26+2 = 28 and row 12.
CellAt cellAt(QStringView name) {
    CellAt at;
    qsizetype i = 0;
    for (; i < name.size() && name[i].isLetter(); ++i)
        at.column = at.column * 26 + (name[i].unicode() - 'A' + 1);
    at.row = name.mid(i).toInt();
    return at;
}

// The text of the element the reader is on, <r> runs joined.
QString textOf(QXmlStreamReader& xml, const QString& element) {
    QString text;
    // Every <t> inside the element is appended, so rich-text runs join into one string. The loop
    // stops at the matching end element.
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == element) break;
        if (xml.isStartElement() && xml.name() == QLatin1String("t")) text += xml.readElementText();
    }
    return text;
}

// The text of the first element of that name in a part of the package; empty when there is none.
std::string elementText(const std::optional<std::string>& part, const char* element) {
    if (!part) return {};
    QXmlStreamReader xml(QByteArray::fromStdString(*part));
    // The comparison is on the qualified name, so the element must be given with its prefix, as in
    // "dc:title".
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd())
        if (xml.isStartElement() && xml.qualifiedName() == QLatin1String(element))
            return xml.readElementText().toStdString();
    return {};
}

// The format codes of the cell styles ("s" attribute), by style; built-in formats as their codes.
std::vector<std::string> styleFormats(const std::optional<std::string>& styles) {
    // Id 0 starts as "General", and numFmt entries add or replace codes by id. A format's position
    // in the result is the style index that a cell's "s" attribute names.
    std::map<int, std::string> codes{{0, "General"}};
    std::vector<std::string> formats;
    if (!styles) return formats;
    QXmlStreamReader xml(QByteArray::fromStdString(*styles));
    bool inCellXfs = false;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            codes[xml.attributes().value("numFmtId").toInt()] =
                xml.attributes().value("formatCode").toString().toStdString();
        // This name test runs on both start and end tags, so the flag is set at <cellXfs> and
        // cleared at </cellXfs>. As a result, xf elements in other lists are not counted.
        if (xml.name() == QLatin1String("cellXfs")) inCellXfs = xml.isStartElement();
        if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            const int id = xml.attributes().value("numFmtId").toInt();
            formats.push_back(codes.count(id) ? codes[id] : "built-in " + std::to_string(id));
        }
    }
    return formats;
}

} // namespace

std::optional<ReadSheet> readWorkbook(const QString& path) {
    // Only the first sheet is read, and without it there is no workbook.
    std::optional<std::string> sheet = unpacked(path, "xl/worksheets/sheet1.xml");
    if (!sheet) return std::nullopt;
    ReadSheet read;
    read.sheetXml = *sheet;
    read.wellFormed = true;

    std::vector<QString> shared;
    // The shared strings are optional, and a cell's index refers to the order of their <si>
    // elements.
    if (std::optional<std::string> strings = unpacked(path, "xl/sharedStrings.xml")) {
        QXmlStreamReader xml(QByteArray::fromStdString(*strings));
        while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd())
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                shared.push_back(textOf(xml, "si"));
        read.wellFormed = read.wellFormed && !xml.hasError();
    }

    read.title = elementText(unpacked(path, "docProps/core.xml"), "dc:title");
    read.application = elementText(unpacked(path, "docProps/app.xml"), "Application");
    const std::vector<std::string> formats = styleFormats(unpacked(path, "xl/styles.xml"));

    QXmlStreamReader xml(QByteArray::fromStdString(*sheet));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // A <col> covers a range of columns: min 2, max 4 and width 12 set columns 2, 3 and 4 to
        // 12.
        if (xml.name() == QLatin1String("col"))
            for (int c = xml.attributes().value("min").toInt(); c <= xml.attributes().value("max").toInt();
                 ++c)
                read.widths[c] = xml.attributes().value("width").toDouble();
        if (xml.name() == QLatin1String("f")) read.hasFormula = true;
        if (xml.name() != QLatin1String("c")) continue;
        const CellAt at = cellAt(xml.attributes().value("r"));
        // Style 0 and indexes past the known styles record nothing, so only cells with another
        // valid style get a format entry.
        if (const int style = xml.attributes().value("s").toInt();
            style > 0 && std::size_t(style) < formats.size())
            read.numberFormats[at] = formats[std::size_t(style)];
        const QString type = xml.attributes().value("t").toString();
        QString value;
        QString inlineText;
        // This inner loop consumes the cell's children up to </c>, which is why a formula inside a
        // cell is flagged here rather than by the outer loop.
        while (xml.readNext() != QXmlStreamReader::Invalid) {
            if (xml.isEndElement() && xml.name() == QLatin1String("c")) break;
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("f")) read.hasFormula = true;
            if (xml.name() == QLatin1String("v")) value = xml.readElementText();
            if (xml.name() == QLatin1String("is")) inlineText = textOf(xml, "is");
        }
        if (type == QLatin1String("inlineStr")) {
            read.cells[at] = textCell(decoded(inlineText));
        } else if (type == QLatin1String("s")) {
            // An index outside the shared strings, including one parsed from an empty or
            // non-numeric value, becomes "<missing string>".
            const std::size_t index = value.toULong();
            read.cells[at] = textCell(index < shared.size() ? decoded(shared[index]) : "<missing string>");
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            // A number the file holds in any other form than plain decimal text stays unread.
            const std::optional<Decimal> number = Decimal::parse(value.toStdString());
            read.cells[at] = number ? RecordedCell{RecordedCell::Kind::Number, {}, *number}
                                    : textCell("<unreadable number " + value.toStdString() + ">");
        } else {
            // Any other cell type is kept as text naming that type, so it cannot equal an expected
            // text or number cell.
            read.cells[at] = textCell("<cell of type " + type.toStdString() + ">");
        }
    }
    // The flag is true only when neither the shared strings nor the sheet gave a parser error.
    read.wellFormed = read.wellFormed && !xml.hasError();
    return read;
}

} // namespace karvento
