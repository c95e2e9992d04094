#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karvento::reports {

// Every position and size of a report is in thousandths of an inch, measured from the page's top left.
enum class Orientation : std::uint8_t { Portrait, Landscape };

struct PageSize {
    int width = 8500;
    int height = 11000;

    // US Letter, the only paper the reports print on.
    static PageSize letter(Orientation orientation);
    bool operator==(const PageSize&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

enum class Align : std::uint8_t { Left, Center, Right };

struct FontSpec {
    std::string face = "Arial";
    int points = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

enum class BandKind : std::uint8_t { PageHeader, GroupHeader, Detail, GroupFooter, GrandTotal, PageFooter };

const char* bandKindName(BandKind kind);

enum class ItemKind : std::uint8_t { Text, Line, Box, Image, CheckBox, BandBegin, BandEnd };

// One thing drawn on a page. Texts arrive already formatted through their picture. A line runs from
// (x, y) over (width, height); a band marker names its band in `text`; an image names its file.
struct PageItem {
    ItemKind kind = ItemKind::Text;
    Rect rect;
    Align align = Align::Left;
    BandKind band = BandKind::Detail;
    bool checked = false;
    std::uint16_t font = 0; // index into the document's font table
    std::uint16_t penWidth = 10;
    std::string text;
    bool operator==(const PageItem&) const = default;
};

struct Page {
    std::vector<PageItem> items;
    bool operator==(const Page&) const = default;
};

// Human-readable dump of a page, one item a line; the reference files of the report tests use it.
std::string describePage(const Page& page, int pageNumber);

} // namespace karvento::reports
