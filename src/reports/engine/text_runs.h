#pragma once

#include "reports/engine/page_model.h"

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;
class QRectF;

namespace karvento::reports {

// The report's texts as glyph runs. Each word (and each run of blanks) is shaped once per font and kept, and
// a text is set down word after word by their advances, so painting a page shapes nothing it has seen before
// and hands the device glyphs instead of text to lay out.
class TextRuns {
public:
    explicit TextRuns(std::vector<FontSpec> fonts);
    ~TextRuns();
    TextRuns(const TextRuns&) = delete;
    TextRuns& operator=(const TextRuns&) = delete;

    std::size_t fontCount() const { return fonts_.size(); }
    // Draws one line of text as QPainter::drawText(box, alignment | AlignTop | TextDontClip) does.
    void draw(QPainter& painter, std::uint16_t font, const QRectF& box, Align align, const QString& text);

private:
    struct Word {
        std::vector<QGlyphRun> runs; // glyphs from the word's left edge, y from its top
        double advance = 0;
        double ascent = 0;
    };
    struct Font {
        QFont font;
        std::unordered_map<QString, Word> words; // nodes stay put while a text is set down
        // Whether the words of numbers and dates are their characters' glyphs side by side (checked once).
        enum class Numbers { Unchecked, Plain, Shaped } numbers = Numbers::Unchecked;
        QRawFont raw;      // the face that draws them, when plain
        double ascent = 0; // its line's ascent
    };

    const Word& word(Font& font, const QString& text);
    bool plainNumbers(Font& font);

    std::vector<std::unique_ptr<Font>> fonts_;
    // The text being set down: its glyphs by the face that draws them (more than one where a font falls
    // back).
    struct Face {
        QRawFont raw;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<Face> faces_;
};

} // namespace karvento::reports
