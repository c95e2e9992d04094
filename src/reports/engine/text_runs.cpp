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

// The characters of numbers, amounts, dates and times as pictures write them.
constexpr char16_t kNumberCharacters[] = u"0123456789,.-/:#";

bool isNumberWord(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return std::char_traits<char16_t>::find(kNumberCharacters, std::size(kNumberCharacters) - 1,
                                                c.unicode()) != nullptr;
    });
}

QTextLine laidOut(QTextLayout& layout) {
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    layout.endLayout();
    return line;
}

// A word set down glyph by glyph with the face's kerned advances, from its left edge on the baseline at
// `ascent`; empty when the face lacks a glyph.
QGlyphRun setDown(const QRawFont& raw, const QString& text, double ascent, double& advance) {
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0)) return {};
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF& a : advances) {
        positions.append(QPointF(x, ascent));
        x += a.x();
    }
    advance = x;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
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

// Shaping a word is most of what painting a report's page costs, and the numbers and dates of a report are
// mostly words never seen before. Where the font's shaper sets every pair of their characters exactly as
// their glyphs side by side with the face's kerned advances, those words are set down so, unshaped. One
// line of every such pair, shaped, tells.
bool TextRuns::plainNumbers(Font& font) {
    if (font.numbers != Font::Numbers::Unchecked) return font.numbers == Font::Numbers::Plain;
    font.numbers = Font::Numbers::Shaped;
    QString probe;
    for (const char16_t a : std::u16string_view(kNumberCharacters))
        for (const char16_t b : std::u16string_view(kNumberCharacters)) {
            probe += QChar(a);
            probe += QChar(b);
        }
    QTextLayout layout(probe, font.font);
    const QTextLine line = laidOut(layout);
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() != 1) return false;
    double advance = 0;
    const QGlyphRun plain = setDown(runs[0].rawFont(), probe, line.ascent(), advance);
    if (plain.glyphIndexes() != runs[0].glyphIndexes() || plain.positions() != runs[0].positions() ||
        advance != line.horizontalAdvance())
        return false;
    font.raw = runs[0].rawFont();
    font.ascent = line.ascent();
    font.numbers = Font::Numbers::Plain;
    return true;
}

const TextRuns::Word& TextRuns::word(Font& font, const QString& text) {
    auto found = font.words.find(text);
    if (found != font.words.end()) return found->second;
    if (isNumberWord(text) && plainNumbers(font)) {
        Word word;
        const QGlyphRun run = setDown(font.raw, text, font.ascent, word.advance);
        if (!run.isEmpty()) {
            word.ascent = font.ascent;
            word.runs.push_back(run);
            return font.words.emplace(text, std::move(word)).first->second;
        }
    }
    QTextLayout layout(text, font.font);
    const QTextLine line = laidOut(layout);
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
