#include "reports/engine/text_output.h"

#include "reports/engine/printable_text.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace karvento::reports {

namespace {

constexpr int kColumnWidth = 62; // an Arial 8 digit
constexpr int kLineHeight = 167; // six lines to the inch
constexpr int kSameLine = 100;   // tops closer than this share a line

int column(int x) {
    return std::max(0, (x + kColumnWidth / 2) / kColumnWidth);
}

bool isVertical(const PageItem& item) {
    return item.kind == ItemKind::Line && item.rect.height > item.rect.width;
}

// Maps page heights to text lines by clustering the tops (and bottoms) of the items.
class LineMap {
public:
    explicit LineMap(const Page& page) {
        // Horizontal rules (lines, box edges) take lines of their own so that no text is drawn over.
        struct Top {
            int y;
            bool rule;
        };
        std::vector<Top> tops;
        for (const PageItem& item : page.items) {
            switch (item.kind) {
            case ItemKind::Text:
            case ItemKind::CheckBox:
                tops.push_back({item.rect.y, false});
                break;
            case ItemKind::Line:
                tops.push_back({item.rect.y, !isVertical(item)});
                if (isVertical(item)) tops.push_back({item.rect.y + item.rect.height, false});
                break;
            case ItemKind::Box:
                tops.push_back({item.rect.y, true});
                tops.push_back({item.rect.y + item.rect.height, true});
                break;
            default:
                break;
            }
        }
        std::sort(tops.begin(), tops.end(),
                  [](const Top& a, const Top& b) { return a.y != b.y ? a.y < b.y : a.rule < b.rule; });
        int clusterTop = 0;
        bool clusterRule = false;
        int line = -1;
        for (const Top& top : tops) {
            const bool joins = line >= 0 && top.rule == clusterRule &&
                               (top.rule ? top.y == clusterTop : top.y - clusterTop < kSameLine);
            if (joins) continue;
            line = line < 0 ? 0 : line + std::max(1, (top.y - clusterTop + kLineHeight / 2) / kLineHeight);
            clusterTop = top.y;
            clusterRule = top.rule;
            lines_.push_back({top.y, top.rule, line});
        }
    }

    // The line of a text (rules never hold text) or of a rule at height y.
    int line(int y, bool rule = false) const {
        int found = 0;
        for (const Cluster& cluster : lines_) {
            if (cluster.top > y) break;
            if (cluster.rule == rule || rule) found = cluster.line;
            if (rule && cluster.top == y && cluster.rule) return cluster.line;
        }
        return found;
    }

    int lineCount() const { return lines_.empty() ? 0 : lines_.back().line + 1; }

private:
    struct Cluster {
        int top;
        bool rule;
        int line;
    };
    std::vector<Cluster> lines_;
};

class Grid {
public:
    explicit Grid(int lines)
        : rows_(static_cast<std::size_t>(lines)) {}

    void put(int line, int col, const QString& text) {
        QString& row = rows_[static_cast<std::size_t>(line)];
        if (row.size() < col + text.size()) row = row.leftJustified(col + text.size(), u' ');
        row.replace(col, text.size(), text);
    }

    void put(int line, int col, QChar c) { put(line, col, QString(c)); }

    std::string text() const {
        QString out;
        for (const QString& row : rows_) {
            QString trimmed = row;
            while (!trimmed.isEmpty() && trimmed.back() == u' ')
                trimmed.chop(1);
            out += trimmed + u'\n';
        }
        return out.toStdString();
    }

private:
    std::vector<QString> rows_;
};

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void drawLine(Grid& grid, const LineMap& lines, const PageItem& item, const TextCharacters& c) {
    if (isVertical(item)) {
        for (int l = lines.line(item.rect.y); l <= lines.line(item.rect.y + item.rect.height); ++l)
            grid.put(l, column(item.rect.x), QChar::fromLatin1(c.vertical));
        return;
    }
    const int first = column(item.rect.x);
    const int length = std::max(1, column(item.rect.x + item.rect.width) - first);
    grid.put(lines.line(item.rect.y, true), first, QString(length, QChar::fromLatin1(c.horizontal)));
}

void drawBox(Grid& grid, const LineMap& lines, const PageItem& item, const TextCharacters& c) {
    const int left = column(item.rect.x);
    const int right = std::max(left + 1, column(item.rect.x + item.rect.width));
    const int top = lines.line(item.rect.y, true);
    const int bottom = lines.line(item.rect.y + item.rect.height, true);
    const QString inner(right - left - 1, QChar::fromLatin1(c.horizontal));
    grid.put(top, left, QChar::fromLatin1(c.topLeft) + inner + QChar::fromLatin1(c.topRight));
    if (bottom == top) return;
    for (int l = top + 1; l < bottom; ++l) {
        grid.put(l, left, QChar::fromLatin1(c.vertical));
        grid.put(l, right, QChar::fromLatin1(c.vertical));
    }
    grid.put(bottom, left, QChar::fromLatin1(c.bottomLeft) + inner + QChar::fromLatin1(c.bottomRight));
}

bool isNumber(const PageItem& item) {
    return item.kind == ItemKind::Text && item.align == Align::Right;
}

// The column where a text may be cut for a left-aligned neighbour: where its box ends (a box holds no
// fewer characters than its width in digits). A text without a box is not cut for one, nor is a number.
int cutColumn(const PageItem& item) {
    if (item.rect.width <= 0 || isNumber(item) || item.kind != ItemKind::Text)
        return std::numeric_limits<int>::max();
    return column(item.rect.x) + std::max(column(item.rect.x + item.rect.width) - column(item.rect.x),
                                          (item.rect.width + kColumnWidth - 1) / kColumnWidth);
}

int textStart(const PageItem& item, int length) {
    if (item.rect.width <= 0) return column(item.rect.x);
    switch (item.align) {
    case Align::Right:
        return column(item.rect.x + item.rect.width) - length;
    case Align::Center:
        return column(item.rect.x + item.rect.width / 2) - length / 2;
    case Align::Left:
        break;
    }
    return column(item.rect.x);
}

} // namespace

std::string pageText(const Page& page, const TextCharacters& characters) {
    const LineMap lines(page);
    Grid grid(lines.lineCount());
    std::vector<const PageItem*> texts;
    for (const PageItem& item : page.items) {
        if (item.kind == ItemKind::Line) drawLine(grid, lines, item, characters);
        if (item.kind == ItemKind::Box) drawBox(grid, lines, item, characters);
        if (item.kind == ItemKind::Text || item.kind == ItemKind::CheckBox) texts.push_back(&item);
    }
    // Texts go left to right per line, each from its first visible character. A number ends in its own
    // column, as on the page: a text running into it is cut, whatever its box; a number before it is never
    // cut, so it gives up its thousands separators instead (a character's column is wider than a comma on
    // the page). A text running into any other neighbour is cut at its box's edge. What still runs into
    // its left neighbour moves right of it.
    struct Placed {
        int line;
        int start;
        QString text;
        int cutAt;   // the column it may be cut at for a left-aligned neighbour
        bool number; // right-aligned: keeps its end, never cut
    };
    std::vector<Placed> placed;
    for (const PageItem* item : texts) {
        QString text = printableText(item->text);
        if (item->kind == ItemKind::CheckBox)
            text = fromUtf8(item->checked ? characters.checked : characters.unchecked) + u' ' + text;
        // Blanks around a text (a number's leading ones) take no room from its neighbours.
        qsizetype first = 0, end = text.size();
        while (first < end && text[first] == u' ')
            ++first;
        while (end > first && text[end - 1] == u' ')
            --end;
        if (first == end) continue;
        const int start = std::max(0, textStart(*item, int(text.size()))) + int(first);
        text = text.mid(first, end - first);
        placed.push_back({lines.line(item->rect.y), start, text, cutColumn(*item), isNumber(*item)});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.line != b.line ? a.line < b.line : a.start < b.start;
    });
    for (std::size_t i = 1; i < placed.size(); ++i) {
        Placed& left = placed[i - 1];
        Placed& p = placed[i];
        if (left.line != p.line || p.start > left.start + left.text.size()) continue;
        if (left.number && p.number) {
            for (qsizetype comma = p.text.indexOf(u',');
                 comma >= 0 && p.start <= left.start + left.text.size(); comma = p.text.indexOf(u',')) {
                p.text.remove(comma, 1);
                ++p.start;
            }
        }
        const int cutAt = p.number && !left.number ? p.start - 1 : std::max(left.cutAt, p.start - 1);
        const int kept = std::max(1, cutAt - left.start);
        if (kept < left.text.size()) {
            left.text.truncate(kept);
            while (!left.text.isEmpty() && left.text.back() == u' ')
                left.text.chop(1);
        }
        p.start = std::max(p.start, left.start + int(left.text.size()) + 1);
    }
    for (const Placed& p : placed)
        grid.put(p.line, p.start, p.text);
    return grid.text();
}

std::string documentText(const ReportDocument& document, const TextCharacters& characters) {
    std::string out;
    for (int i = 0; i < document.pages.count(); ++i) {
        if (i > 0) out += '\f';
        out += pageText(document.pages.page(i), characters);
    }
    return out;
}

Written writeText(const ReportDocument& document, const QString& fileName, const BetweenPages& between) {
    UserFile file(fileName);
    if (!file.open()) return file.outcome();
    for (int i = 0; i < document.pages.count(); ++i) {
        const std::string text = (i > 0 ? "\f" : "") + pageText(document.pages.page(i));
        if (file.device().write(text.data(), qint64(text.size())) != qint64(text.size())) break;
        if (between) between();
    }
    file.commit();
    return file.outcome();
}

} // namespace karvento::reports
