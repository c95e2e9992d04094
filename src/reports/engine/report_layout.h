#pragma once

#include "reports/engine/page_model.h"
#include "reports/engine/pdf_information.h"

#include <optional>
#include <string>
#include <vector>

namespace karvento::reports {

enum class ControlKind : std::uint8_t { Label, Field, Sum, PageNumber, Line, Box, Image, CheckBox, TextBox };

// A text box (a memo's text wrapped word by word within its width) either keeps its height, showing the
// whole lines that fit, or grows its band to hold the whole text.
enum class BoxHeight : std::uint8_t { Fixed, Grows };

// When a total starts again from zero. By default: with each group for a total in a group footer, with
// each page for one in the page footer or header, never for one elsewhere.
enum class SumReset : std::uint8_t { ByPlace, Group, Page, Report };

// One control of a band, placed from the band's top left corner.
struct Control {
    ControlKind kind = ControlKind::Label;
    Rect rect;
    // A label's text; the field a field, total, check box or text box shows; an image's file.
    std::string text;
    std::string picture;
    std::string caption;    // a check box's text
    bool fromField = false; // an image whose file is the value of the field named in `text`
    Align align = Align::Left;
    std::optional<FontSpec> font; // the layout's font when empty
    SumReset reset = SumReset::ByPlace;
    int penWidth = 10;
    BoxHeight boxHeight = BoxHeight::Fixed;
};

struct Band {
    std::string name;
    int height = 0;
    std::vector<Control> controls;
};

// A group break on one field: the header prints before the first detail of each group, the footer after
// its last.
struct GroupBreak {
    std::string field;
    Band header;
    Band footer;
};

// How the progress window looks. By default it has its own font (MS Sans Serif 8) and a Cancel button with
// the cancel icon; plain() gives the system's font and a plain Cancel button. Places are in dialog units.
struct ProgressLook {
    bool ownFont = true;
    bool cancelIcon = true;
    Rect cancel{45, 42, 50, 14};

    static ProgressLook plain() { return {false, false, {45, 42, 50, 15}}; }
};

// A report layout as data: page, areas and bands.
struct ReportLayout {
    std::string procedureName; // the progress window's INI section; the PDF's names unless `pdf` says others
    std::string title;         // the print job's name; empty: kDefaultJobName (printer_output.h)
    PdfInformation pdf;
    ProgressLook progress;
    Orientation orientation = Orientation::Portrait;
    FontSpec font;
    Rect detailArea{1000, 1000, 6500, 9000};
    Rect headerArea; // empty: the header takes the top of the detail area
    Rect footerArea; // empty: the footer takes the bottom of the detail area
    Band pageHeader;
    std::optional<Band> pageFooter;
    std::vector<GroupBreak> groups; // outermost first
    Band detail;
    std::optional<Band> grandTotal;
};

// Whether the label names a program-wide value ("GLO:FECHA1"), which the report takes when it starts.
bool isProgramValue(std::string_view label);

// Short forms for declaring controls. The place comes last, written with its member names so that a row
// of numbers reads as what it is:
//
//     field("CAR:FECHA", "@d6", {.x = 0, .y = 0, .width = 700, .height = 167}, Align::Right)
//
// A label with no width or height is as wide and as high as its text.
Control label(std::string text, Rect at, Align align = Align::Left);
Control field(std::string label, std::string picture, Rect at, Align align = Align::Left);
Control sum(std::string label, std::string picture, Rect at, Align align = Align::Right,
            SumReset reset = SumReset::ByPlace);
Control pageNumber(Rect at, std::string picture = "@pPage <<<#p");
Control line(Rect at, int penWidth = 10);
Control box(Rect at, int penWidth = 10);
Control image(std::string file, Rect at);
Control imageField(std::string label, Rect at);
Control checkBox(std::string label, std::string caption, Rect at);
// A memo's text wrapped within the box's width, in the box's font.
Control textBox(std::string label, Rect at, BoxHeight height = BoxHeight::Fixed);
// The control in a font of its own instead of the layout's.
Control inFont(Control control, FontSpec font);

} // namespace karvento::reports
