#pragma once

#include "reports/engine/page_model.h"

#include <QFontMetricsF>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace karvento::reports {

// Widths and line heights of texts as the pages paint them (the fonts of page_painter), in thousandths of
// an inch, so that what the layout wraps and places is what every output draws.
class TextMetrics {
public:
    // Widths add up word by word (a run of blanks counting as a word), as the painter sets texts down.
    double width(const FontSpec& font, std::string_view text);
    int lineHeight(const FontSpec& font);
    // The text broken into lines no wider than `width`: word by word, a line break of the text starting a
    // new line, and a word wider than a whole line cut where the line ends. A width of 0 breaks only at
    // the text's own line breaks.
    std::vector<std::string> wrap(const FontSpec& font, std::string_view text, int width);

private:
    // A font's metrics and the widths of the words measured in it: a report measures the same words on
    // every page, so each is measured once.
    struct Measured {
        FontSpec spec;
        QFontMetricsF metrics;
        std::unordered_map<QString, double> words;
    };
    Measured& measured(const FontSpec& font);
    double wordWidth(Measured& font, const QString& word);
    double width(Measured& font, const QString& text);

    std::deque<Measured> known_; // deque: references stay valid
};

} // namespace karvento::reports
