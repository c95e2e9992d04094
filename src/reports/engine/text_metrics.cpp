#include "reports/engine/text_metrics.h"

#include "reports/engine/page_painter.h"

#include <cmath>

namespace karvento::reports {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

const QFontMetricsF& TextMetrics::metrics(const FontSpec& font) {
    for (const auto& [spec, metrics] : known_)
        if (spec == font) return metrics;
    known_.emplace_back(font, QFontMetricsF(qtFont(font)));
    return known_.back().second;
}

double TextMetrics::width(const FontSpec& font, std::string_view text) {
    return metrics(font).horizontalAdvance(fromUtf8(text));
}

int TextMetrics::lineHeight(const FontSpec& font) {
    return int(std::ceil(metrics(font).lineSpacing()));
}

std::vector<std::string> TextMetrics::wrap(const FontSpec& font, std::string_view text, int width) {
    const QFontMetricsF& m = metrics(font);
    const auto fits = [&m, width](const QString& line) {
        return width <= 0 || m.horizontalAdvance(line) <= width;
    };
    // Words are measured one by one; a line is measured whole only when the sum of its words comes within
    // what kerning across a blank can change.
    const double space = m.horizontalAdvance(u' ');
    const double slack = m.height() / 4;
    std::vector<std::string> lines;
    QString all = fromUtf8(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : all.split(u'\n')) {
        QString line;
        double lineWidth = 0;
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const double wordWidth = m.horizontalAdvance(word);
            if (!line.isEmpty()) {
                const double joined = lineWidth + space + wordWidth;
                if (width <= 0 || joined <= width - slack ||
                    (joined <= width + slack && fits(line + u' ' + word))) {
                    line += u' ' + word;
                    lineWidth = joined;
                    continue;
                }
                lines.push_back(line.toStdString());
            }
            // A word wider than the box goes on by pieces that fill whole lines.
            while (!fits(word) && word.size() > 1) {
                qsizetype cut = 1;
                while (cut < word.size() && fits(word.left(cut + 1)))
                    ++cut;
                lines.push_back(word.left(cut).toStdString());
                word.remove(0, cut);
            }
            line = word;
            lineWidth = m.horizontalAdvance(word);
        }
        lines.push_back(line.toStdString());
    }
    // Blank lines at the end of the text print nothing.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace karvento::reports
