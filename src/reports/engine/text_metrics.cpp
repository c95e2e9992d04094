/*
 * Measures texts in the layout's fonts through Qt's font metrics. Each font is kept once in known_
 * with a cache of the widths of words measured in it; a width is the sum of the widths of the
 * text's runs, blank and not blank. wrap() breaks UTF-8 text into lines at its line breaks and
 * between words, cutting a word wider than the line into pieces.
 */
#include "reports/engine/text_metrics.h"

#include "reports/engine/page_painter.h"

#include <cmath>

namespace karvento::reports {

namespace {

// Words kept per font before the cache starts again, so a report of many distinct numbers stays small.
constexpr std::size_t kWordsKept = 20000;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// Fonts are found by a linear search of their specs; a new one is added to the deque, whose
// references stay valid as more are added.
TextMetrics::Measured& TextMetrics::measured(const FontSpec& font) {
    for (Measured& known : known_)
        if (known.spec == font) return known;
    return known_.emplace_back(Measured{font, QFontMetricsF(qtFont(font)), {}});
}

double TextMetrics::wordWidth(Measured& font, const QString& word) {
    auto found = font.words.find(word);
    if (found != font.words.end()) return found->second;
    // A full cache is dropped whole: the 20001st distinct word clears it and is then the first one
    // stored again.
    if (font.words.size() >= kWordsKept) font.words.clear();
    return font.words.emplace(word, font.metrics.horizontalAdvance(word)).first->second;
}

double TextMetrics::width(Measured& font, const QString& text) {
    double sum = 0;
    // Splits the text into runs of blanks and of other characters: "a  bc" is measured as "a", "
    // " and "bc", each through the cache.
    for (qsizetype from = 0; from < text.size();) {
        const bool blank = text[from] == u' ';
        qsizetype to = from + 1;
        while (to < text.size() && (text[to] == u' ') == blank)
            ++to;
        sum += wordWidth(font, text.sliced(from, to - from));
        from = to;
    }
    return sum;
}

double TextMetrics::width(const FontSpec& font, std::string_view text) {
    return width(measured(font), fromUtf8(text));
}

int TextMetrics::lineHeight(const FontSpec& font) {
    // Rounded up to whole units: a spacing of 13.2 gives 14.
    return int(std::ceil(measured(font).metrics.lineSpacing()));
}

std::vector<std::string> TextMetrics::wrap(const FontSpec& font, std::string_view text, int width) {
    Measured& f = measured(font);
    const QFontMetricsF& m = f.metrics;
    // A piece of a word is measured whole: pieces are cut only from words wider than a line.
    const auto fits = [&m, width](const QString& piece) {
        return width <= 0 || m.horizontalAdvance(piece) <= width;
    };
    const double space = wordWidth(f, QStringLiteral(" "));
    std::vector<std::string> lines;
    QString all = fromUtf8(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : all.split(u'\n')) {
        QString line;
        double lineWidth = 0;
        // Runs of blanks are skipped, so words join with one measured space whatever the text's
        // own spacing; an empty paragraph still gives an empty line.
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            double wordWide = wordWidth(f, word);
            if (!line.isEmpty()) {
                const double joined = lineWidth + space + wordWide;
                if (width <= 0 || joined <= width) {
                    line += u' ' + word;
                    lineWidth = joined;
                    continue;
                }
                lines.push_back(line.toStdString());
            }
            // A word wider than the box goes on by pieces that fill whole lines.
            if (width > 0 && wordWide > width) {
                while (!fits(word) && word.size() > 1) {
                    qsizetype cut = 1;
                    // The piece grows while one more character fits, so each line takes as many
                    // characters as fit, at least one; what remains once it fits starts the next
                    // line.
                    while (cut < word.size() && fits(word.left(cut + 1)))
                        ++cut;
                    lines.push_back(word.left(cut).toStdString());
                    word.remove(0, cut);
                }
                wordWide = m.horizontalAdvance(word);
            }
            line = word;
            lineWidth = wordWide;
        }
        lines.push_back(line.toStdString());
    }
    // Blank lines at the end of the text print nothing.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace karvento::reports
