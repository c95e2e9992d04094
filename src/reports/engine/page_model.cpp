/*
 * Gives the letter page size and turns a page's items into the text dump the report tests compare.
 * describePage writes one line per item: its kind, its rect as x,y then widthxheight, and the
 * fields that kind uses, with texts in double quotes. Band markers nest, and each begin deepens
 * the indent by two spaces until its end.
 */
#include "reports/engine/page_model.h"

#include <string>

namespace karvento::reports {

PageSize PageSize::letter(Orientation orientation) {
    // 8.5 by 11 inches in thousandths; landscape swaps the sides.
    if (orientation == Orientation::Landscape) return {11000, 8500};
    return {8500, 11000};
}

const char* bandKindName(BandKind kind) {
    switch (kind) {
    case BandKind::PageHeader:
        return "header";
    case BandKind::GroupHeader:
        return "group header";
    case BandKind::Detail:
        return "detail";
    case BandKind::GroupFooter:
        return "group footer";
    case BandKind::GrandTotal:
        return "totals";
    case BandKind::PageFooter:
        return "footer";
    }
    // Reached only for a value outside the enum's named kinds.
    return "";
}

namespace {

char alignLetter(Align align) {
    switch (align) {
    case Align::Left:
        return 'L';
    case Align::Center:
        return 'C';
    case Align::Right:
        return 'R';
    }
    return '?';
}

std::string describeRect(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::string describePage(const Page& page, int pageNumber) {
    std::string out = "page " + std::to_string(pageNumber) + "\n";
    int depth = 0;
    for (const PageItem& item : page.items) {
        // Decreasing before indenting lines an end up with its begin: a begin at two spaces, its
        // items at four, the end back at two.
        if (item.kind == ItemKind::BandEnd) --depth;
        out.append(static_cast<std::size_t>(2 + 2 * depth), ' ');
        const std::string where = describeRect(item.rect);
        // Padded on both sides, so a left-aligned text in font 1 reads text 100,200 3000x250 L f1
        // "Total".
        const std::string font = " f" + std::to_string(item.font) + " ";
        switch (item.kind) {
        case ItemKind::Text:
            out += "text " + where + " " + alignLetter(item.align) + font + quoted(item.text);
            break;
        case ItemKind::Line:
            // Lines and boxes show their pen width where texts show a font.
            out += "line " + where + " w" + std::to_string(item.penWidth);
            break;
        case ItemKind::Box:
            out += "box " + where + " w" + std::to_string(item.penWidth);
            break;
        case ItemKind::Image:
            out += "image " + where + " " + quoted(item.text);
            break;
        case ItemKind::CheckBox:
            out += "check " + where + (item.checked ? " on" : " off") + font + quoted(item.text);
            break;
        case ItemKind::BandBegin:
            out += std::string("begin ") + bandKindName(item.band) + " " + where + " " + quoted(item.text);
            ++depth;
            break;
        case ItemKind::BandEnd:
            out += std::string("end ") + bandKindName(item.band);
            break;
        }
        out += '\n';
    }
    return out;
}

} // namespace karvento::reports
