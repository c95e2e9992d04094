#pragma once

#include "reports/engine/field_value.h"
#include "reports/engine/page_store.h"
#include "reports/engine/report_layout.h"

#include <vector>

namespace karvento::reports {

// Runs the bands of a layout over the records into pages: the page header and footer on every page, a
// new page when a band no longer fits, group headers and footers when a break field changes, totals that
// add up at every detail and start again as their place says. Only the page being filled is held in
// memory; finished pages go to the document's store.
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

    void collectTotals(const Band& band, SumReset place, int group);
    void closeGroups(std::size_t from, const ValueSource& record);
    void openGroups(std::size_t from, const ValueSource& record);
    void placeBand(const Band& band, BandKind kind, const ValueSource& record);
    void drawBand(const Band& band, BandKind kind, int x, int y, const ValueSource& record);
    void startPage(const ValueSource& record);
    void endPage(const ValueSource& record);
    FieldValue valueOf(const Control& control, const ValueSource& record) const;
    std::uint16_t fontOf(const Control& control);
    static int heightOf(const Band& band);

    const ReportLayout& layout_;
    ReportDocument& document_;
    const ValueSource& globals_;
    Rect headerArea_;
    Rect footerArea_;
    int bodyTop_ = 0;
    int bodyBottom_ = 0;

    Page page_;
    bool pageOpen_ = false;
    bool pageHasBody_ = false;
    int pageNumber_ = 0;
    int cursor_ = 0;
    bool groupsOpen_ = false;
    std::vector<FieldValue> groupValues_;
    std::vector<Total> totals_;
};

} // namespace karvento::reports
