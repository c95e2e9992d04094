/*
 * Paints a page's items with Qt at any device resolution. paintPage scales the painter so that one
 * unit is a thousandth of an inch and hands each item to paintItem. paintItem draws lines, boxes,
 * images and check boxes itself and passes texts to the document's TextRuns with their font index.
 * qtFont converts a layout font into a QFont sized in the same page units, on the Liberation
 * family that servingFamily picks.
 */
#include "reports/engine/page_painter.h"

#include "reports/engine/text_runs.h"

#include <QImage>
#include <QPainter>
#include <QPen>

namespace karvento::reports {

namespace {

constexpr double kUnitsPerInch = 1000.0;
// About 13.9 units per point, so an 8-point font is 111 units tall.
constexpr double kUnitsPerPoint = kUnitsPerInch / 72.0;

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QRectF toRect(const Rect& r) {
    return QRectF(r.x, r.y, r.width, r.height);
}

// A text with no box of its own (a title placed by its corner) gets room to run to the right.
QRectF textBox(const PageItem& item) {
    QRectF box = toRect(item.rect);
    // 8500 is a full portrait letter width and 250 a quarter inch.
    if (box.width() <= 0) box.setWidth(8500);
    if (box.height() <= 0) box.setHeight(250);
    return box;
}

TextRuns& textRunsOf(const ReportDocument& document) {
    // The runs are built on first use and rebuilt when the font table's size no longer matches
    // their font count.
    if (!document.textRuns || document.textRuns->fontCount() != document.fonts.size())
        document.textRuns = std::make_shared<TextRuns>(document.fonts);
    return *document.textRuns;
}

void paintItem(QPainter& painter, const ReportDocument& document, TextRuns& runs, const PageItem& item) {
    switch (item.kind) {
    case ItemKind::Text:
        runs.draw(painter, item.font, textBox(item), item.align, fromUtf8(item.text));
        break;
    case ItemKind::Line:
        // Pen widths are in page units, at least one.
        painter.setPen(QPen(Qt::black, std::max<int>(item.penWidth, 1)));
        painter.drawLine(QPointF(item.rect.x, item.rect.y),
                         QPointF(item.rect.x + item.rect.width, item.rect.y + item.rect.height));
        break;
    case ItemKind::Box:
        painter.setPen(QPen(Qt::black, std::max<int>(item.penWidth, 1)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(toRect(item.rect));
        break;
    case ItemKind::Image: {
        const QImage& image = document.picture(item.text);
        // The image is named in the item's text; a null picture draws nothing.
        if (!image.isNull()) painter.drawImage(toRect(item.rect), image);
        break;
    }
    case ItemKind::CheckBox: {
        // The square is at most 0.13 inch and centred in the height: a 250-high item gets a 130
        // square starting 60 below its top.
        const double side = std::min(item.rect.height, 130);
        const QRectF square(item.rect.x, item.rect.y + (item.rect.height - side) / 2, side, side);
        painter.setPen(QPen(Qt::black, 8));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(square);
        if (item.checked) {
            painter.drawLine(square.topLeft(), square.bottomRight());
            painter.drawLine(square.topRight(), square.bottomLeft());
        }
        // The label is drawn as a text starting 40 units right of the square, its width never
        // below zero.
        PageItem label = item;
        label.kind = ItemKind::Text;
        label.rect.x += int(side) + 40;
        label.rect.width = std::max(0, label.rect.width - int(side) - 40);
        paintItem(painter, document, runs, label);
        break;
    }
    case ItemKind::BandBegin:
    case ItemKind::BandEnd:
        break;
    }
}

} // namespace

QString servingFamily(const std::string& face) {
    const QString name = QString::fromStdString(face).toLower();
    // Prefixes are matched case-insensitively; any other face gets Liberation Sans.
    if (name.startsWith(QStringLiteral("courier"))) return QStringLiteral("Liberation Mono");
    if (name.startsWith(QStringLiteral("times"))) return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans"); // Arial, MS Sans Serif and the rest
}

QFont qtFont(const FontSpec& spec) {
    QFont font(servingFamily(spec.face));
    // Sizes are given in page units so that the painter's scale carries them to any device.
    font.setPixelSize(std::max(1, int(spec.points * kUnitsPerPoint + 0.5)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void paintPage(QPainter& painter, const ReportDocument& document, const Page& page, double dotsPerInch) {
    paintPage(painter, document, page, dotsPerInch, textRunsOf(document));
}

void paintPage(QPainter& painter, const ReportDocument& document, const Page& page, double dotsPerInch,
               TextRuns& runs) {
    painter.save();
    // At 96 dpi the scale is 0.096, so a page width of 8500 units comes to 816 pixels.
    painter.scale(dotsPerInch / kUnitsPerInch, dotsPerInch / kUnitsPerInch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    for (const PageItem& item : page.items) {
        // Lines, boxes and check boxes leave their own pens set, so each item starts from plain
        // black.
        painter.setPen(Qt::black);
        paintItem(painter, document, runs, item);
    }
    painter.restore();
}

} // namespace karvento::reports
