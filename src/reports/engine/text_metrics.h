#pragma once

#include "reports/engine/page_model.h"

#include <QFontMetricsF>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace karvento::reports {

// Widths and line heights of texts as the pages paint them (the fonts of page_painter), in thousandths of
// an inch, so that what the layout wraps and places is what every output draws.
class TextMetrics {
public:
    double width(const FontSpec& font, std::string_view text);
    int lineHeight(const FontSpec& font);
    // The text broken into lines no wider than `width`: word by word, a line break of the text starting a
    // new line, and a word wider than a whole line cut where the line ends. A width of 0 breaks only at
    // the text's own line breaks.
    std::vector<std::string> wrap(const FontSpec& font, std::string_view text, int width);

private:
    const QFontMetricsF& metrics(const FontSpec& font);

    std::deque<std::pair<FontSpec, QFontMetricsF>> known_; // deque: references stay valid
};

} // namespace karvento::reports
