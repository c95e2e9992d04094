#include "reports/engine/text_runs.h"

#include "reports/engine/page_painter.h"

#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace karvento::reports {

namespace {

// Words kept per font before the cache starts again: a report of many distinct numbers never holds them all.
constexpr std::size_t kWordsKept = 20000;

// What only the whole line's layout can set right: line breaks, tabs and other control characters.
bool needsLayout(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

TextRuns::TextRuns(std::vector<FontSpec> fonts) {
    for (const FontSpec& spec : fonts) {
        auto font = std::make_unique<Font>();
        font->font = qtFont(spec);
        fonts_.push_back(std::move(font));
    }
}

TextRuns::~TextRuns() = default;

const TextRuns::Word& TextRuns::word(Font& font, const QString& text) {
    auto found = font.words.find(text);
    if (found != font.words.end()) return found->second;
    QTextLayout layout(text, font.font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    layout.endLayout();
    Word word;
    word.advance = line.horizontalAdvance();
    word.ascent = line.ascent();
    const QList<QGlyphRun> runs = line.glyphRuns();
    word.runs.assign(runs.begin(), runs.end());
    return font.words.emplace(text, std::move(word)).first->second;
}

void TextRuns::draw(QPainter& painter, std::uint16_t fontIndex, const QRectF& box, Align align,
                    const QString& text) {
    Font& font = *fonts_[fontIndex < fonts_.size() ? fontIndex : 0];
    const int flags = Qt::AlignTop | Qt::TextDontClip |
                      (align == Align::Right    ? Qt::AlignRight
                       : align == Align::Center ? Qt::AlignHCenter
                                                : Qt::AlignLeft);
    if (text.isEmpty()) return;
    if (font.words.size() >= kWordsKept) font.words.clear();
    if (needsLayout(text)) {
        painter.setFont(font.font);
        painter.drawText(box, flags, text);
        return;
    }
    // The words in order, blanks as words of their own, so the glyphs drawn are those of the text.
    std::vector<const Word*> words;
    double advance = 0, ascent = 0;
    for (qsizetype from = 0; from < text.size();) {
        const bool blank = text[from] == u' ';
        qsizetype to = from + 1;
        while (to < text.size() && (text[to] == u' ') == blank)
            ++to;
        const Word& w = word(font, text.sliced(from, to - from));
        words.push_back(&w);
        advance += w.advance;
        ascent = std::max(ascent, w.ascent);
        from = to;
    }
    // One run per face: the words' glyphs moved to their place in the line, on a common baseline.
    for (Face& face : faces_) {
        face.glyphs.clear();
        face.positions.clear();
    }
    double x = 0;
    for (const Word* w : words) {
        for (const QGlyphRun& run : w->runs) {
            const QRawFont raw = run.rawFont();
            auto face =
                std::find_if(faces_.begin(), faces_.end(), [&raw](const Face& f) { return f.raw == raw; });
            if (face == faces_.end()) face = faces_.insert(faces_.end(), Face{raw, {}, {}});
            face->glyphs.append(run.glyphIndexes());
            const QPointF shift(x, ascent - w->ascent);
            for (const QPointF& p : run.positions())
                face->positions.append(p + shift);
        }
        x += w->advance;
    }
    double left = box.x();
    if (flags & Qt::AlignRight)
        left += box.width() - advance;
    else if (flags & Qt::AlignHCenter)
        left += (box.width() - advance) / 2;
    for (const Face& face : faces_) {
        if (face.glyphs.isEmpty()) continue;
        QGlyphRun run;
        run.setRawFont(face.raw);
        run.setGlyphIndexes(face.glyphs);
        run.setPositions(face.positions);
        run.setUnderline(font.font.underline());
        painter.drawGlyphRun(QPointF(left, box.y()), run);
    }
}

} // namespace karvento::reports
