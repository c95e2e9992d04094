#include "guide.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// The document's own units (screen pixels), which the layout scales to the printer's.
constexpr qreal SourceDpi = 96;
constexpr qreal FrameMargin = 2 / 2.54 * SourceDpi; // two centimetres inside the page's margins
const QString ContentsTitle = QStringLiteral("Contents");

struct Heading {
    QTextBlock block;
    int level;
};

std::vector<Heading> headingsOf(const QTextDocument& document) {
    std::vector<Heading> found;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        if (const int level = b.blockFormat().headingLevel(); level == 2 || level == 3)
            found.push_back({b, level});
    return found;
}

// After the guide's title: the heading "Contents", then a line per section with its page number at the
// right ("0" until the pages are known); the guide goes on on the next page. `lineWidth` is in the
// document's own units, as tab positions are.
void addContents(QTextDocument& document, qreal lineWidth) {
    const std::vector<Heading> headings = headingsOf(document);
    if (headings.empty()) return;
    QTextCursor at(document.begin());
    at.movePosition(QTextCursor::EndOfBlock);
    const QTextBlock look = headings.front().block;
    at.insertBlock(look.blockFormat(), look.begin().fragment().charFormat());
    at.insertText(ContentsTitle);
    for (std::size_t i = 0; i < headings.size(); ++i) {
        QTextBlockFormat line;
        line.setIndent(headings[i].level - 2);
        const qreal indent = line.indent() * document.indentWidth();
        line.setTabPositions({QTextOption::Tab(lineWidth - indent, QTextOption::RightTab)});
        if (i + 1 == headings.size()) line.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
        at.insertBlock(line, QTextCharFormat());
        at.insertText(headings[i].block.text() + QStringLiteral("\t0"));
    }
}

// The contents' lines, in order: the blocks after the "Contents" heading, as many as there are sections.
std::vector<QTextBlock> contentsLines(const QTextDocument& document, std::size_t count) {
    std::vector<QTextBlock> lines;
    QTextBlock b = document.begin();
    while (b.isValid() && b.text() != ContentsTitle)
        b = b.next();
    for (b = b.next(); b.isValid() && lines.size() < count; b = b.next())
        lines.push_back(b);
    return lines;
}

} // namespace

bool printGuide(const QString& markdown, const QString& pdfPath, PrintedGuide& printed) {
    QPdfWriter pdf(pdfPath);
    pdf.setTitle(QStringLiteral("Karvento — User guide"));
    pdf.setCreator(QStringLiteral("Karvento"));
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);

    // Laid out for the printer being painted on, as a printed document is: text measured before the
    // painter begins is measured for another resolution.
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&pdf);
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 11));
    document.setMarkdown(markdown);
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(int(FrameMargin));
    document.rootFrame()->setFrameFormat(frame);
    const QRectF body(0, 0, pdf.width(), pdf.height()); // a page, in the printer's pixels
    document.setPageSize(body.size());
    const qreal scale = pdf.logicalDpiX() / SourceDpi;
    addContents(document, body.width() / scale - 2 * FrameMargin - 1); // in the document's own units
    document.markContentsDirty(0, document.characterCount());

    const std::vector<Heading> headings = headingsOf(document);
    const std::vector<QTextBlock> lines = contentsLines(document, headings.size() - 1);
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // Where a block's first line stands: a block that did not fit at the foot of a page starts on the next
    // one, below where its box begins.
    const auto topOf = [&](const QTextBlock& b) {
        const qreal top = layout->blockBoundingRect(b).top();
        return b.layout() && b.layout()->lineCount() > 0 ? top + b.layout()->lineAt(0).y() : top;
    };
    const auto pageOf = [&](const QTextBlock& b) { return int(topOf(b) / body.height()); };
    // The pages are known once the contents are laid out: each line gets its section's number, until the
    // numbers written are the pages the sections land on (a number seldom moves anything).
    for (int pass = 0, moved = 1; moved && pass < 3; ++pass) {
        const bool first = pass == 0;
        moved = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QString page = QString::number(pageOf(headings[i + 1].block) + 1);
            if (!first && lines[i].text().endsWith(QLatin1Char('\t') + page)) continue;
            QTextCursor number(lines[i]);
            number.movePosition(QTextCursor::EndOfBlock);
            number.movePosition(QTextCursor::StartOfWord, QTextCursor::KeepAnchor);
            number.insertText(page);
            moved = 1;
        }
        // Edits are laid out again only in part: all of it, before anything is measured or drawn.
        if (moved) document.markContentsDirty(0, document.characterCount());
    }

    // Points from the top left of the sheet.
    const QRectF paint = pdf.pageLayout().paintRect(QPageLayout::Point);
    const qreal toPoints = 72.0 / pdf.resolution();
    const auto onPage = [&](const QRectF& r, int page) {
        return QRectF(paint.left() + r.left() * toPoints,
                      paint.top() + (r.top() - page * body.height()) * toPoints, r.width() * toPoints,
                      r.height() * toPoints);
    };
    printed.pageSize = pdf.pageLayout().fullRect(QPageLayout::Point).size();
    printed.sections.clear();
    for (const Heading& h : headings) {
        const int page = pageOf(h.block);
        QRectF line = layout->blockBoundingRect(h.block);
        line.moveTop(topOf(h.block));
        printed.sections.push_back({h.block.text(), h.level, page, onPage(line, page).top()});
    }
    printed.contents.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int page = pageOf(lines[i]);
        printed.contents.push_back({int(i) + 1, page, onPage(layout->blockBoundingRect(lines[i]), page)});
    }

    // Each page as a printed document shows it, its number at the foot on the right.
    const QFont numberFont(document.defaultFont(), &pdf);
    const QPointF numberAt(body.width() - FrameMargin * scale, body.height() - FrameMargin * scale +
                                                                   QFontMetricsF(numberFont).ascent() +
                                                                   5 * pdf.logicalDpiY() / 72.0);
    printed.pages = document.pageCount();
    for (int page = 0; page < printed.pages; ++page) {
        if (page > 0) pdf.newPage();
        const QRectF view(0, page * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
        painter.setFont(numberFont);
        const QString number = QString::number(page + 1);
        painter.drawText(
            QPointF(numberAt.x() - painter.fontMetrics().horizontalAdvance(number), numberAt.y()), number);
    }
    return painter.end();
}
