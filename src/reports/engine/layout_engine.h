#pragma once

#include "reports/engine/field_value.h"
#include "reports/engine/page_store.h"
#include "reports/engine/report_layout.h"
#include "reports/engine/text_metrics.h"

#include <vector>

namespace karvento::reports {

// Runs the bands of a layout over the records into pages: the page header and footer on every page, a
// new page when a band no longer fits, group headers and footers when a break field changes, totals that
// add up at every detail and start again as their place says. A band is as high as it is declared: a
// control reaching below it is drawn where it is placed and overlaps what follows. Only a text box that
// grows makes its band as high as its text needs (the controls below it move down with it) before the band
// is placed; the page header and footer keep their heights. A group header never ends a page (it goes to
// the next page with the line under it) and a group footer never opens one (the group's last line goes
// with it). A text wider than its box is cut to the characters that fit it, so that no output draws it
// over its neighbour; numbers, dates and times are never cut (totals widen instead). Only the page being
// filled is held in memory; finished pages go to the document's store.
class LayoutEngine {
public:
    // `globals` answers the labels that start with "GLO:"; both must outlive the engine.
    LayoutEngine(const ReportLayout& layout, ReportDocument& document, const ValueSource& globals);

    // Prints the detail band for the record, settling the group breaks first.
    void printDetail(const ValueSource& record);
    // Closes the open groups (their footers print), then prints the grand-total band.
    void printGrandTotal(const ValueSource& record);
    // Finishes the page being filled (its footer prints). Nothing is printed when no band was.
    void finish(const ValueSource& record);

    int pageNumber() const { return pageNumber_; }
    bool hasOpenGroups() const { return groupsOpen_; }

private:
    struct Total {
        const Control* control;
        SumReset reset;
        int group; // the group a group-wise total belongs to
        Decimal value;
    };

    // A band as one record fills it: its height and, when it holds text boxes, how far each control moves
    // down and the lines of each box.
    struct Shape {
        int height = 0;
        std::vector<int> shift;
        std::vector<std::vector<std::string>> lines;
    };

    void collectTotals(const Band& band, SumReset place, int group);
    void closeGroups(std::size_t from, const ValueSource& record);
    void openGroups(std::size_t from, const ValueSource& record);
    // A band placed on the page being filled: where its items start and what kind it is.
    struct BodyBand {
        std::size_t item;
        BandKind kind;
    };

    void placeBand(const Band& band, BandKind kind, const ValueSource& record);
    std::size_t carriedFrom(BandKind next) const;
    void breakPage(BandKind next, int height, const ValueSource& record);
    Shape shapeOf(const Band& band, const ValueSource& record, bool grows);
    void drawBand(const Band& band, BandKind kind, int x, int y, const ValueSource& record);
    void drawBand(const Band& band, const Shape& shape, BandKind kind, int x, int y,
                  const ValueSource& record);
    void drawTotal(PageItem& item, const Control& control, const ValueSource& record);
    void startPage(const ValueSource& record);
    void endPage(const ValueSource& record);
    std::string fitted(const Control& control, std::string text);
    FieldValue valueOf(const Control& control, const ValueSource& record) const;
    std::uint16_t fontOf(const Control& control);
    const FontSpec& fontSpecOf(const Control& control) const;

    const ReportLayout& layout_;
    ReportDocument& document_;
    const ValueSource& globals_;
    Rect headerArea_;
    Rect footerArea_;
    int bodyTop_ = 0;
    int bodyBottom_ = 0;

    Page page_;
    bool pageOpen_ = false;
    std::vector<BodyBand> bodyBands_; // of the page being filled
    int pageNumber_ = 0;
    int cursor_ = 0;
    bool groupsOpen_ = false;
    std::vector<FieldValue> groupValues_;
    std::vector<Total> totals_;
    TextMetrics metrics_;
};

} // namespace karvento::reports
