#include "reports/engine/layout_engine.h"

#include "runtime/picture.h"

#include <algorithm>
#include <cmath>

namespace karvento::reports {

namespace {

Rect moved(const Rect& r, int x, int y) {
    return {r.x + x, r.y + y, r.width, r.height};
}

} // namespace

LayoutEngine::LayoutEngine(const ReportLayout& layout, ReportDocument& document, const ValueSource& globals)
    : layout_(layout)
    , document_(document)
    , globals_(globals) {
    document_.title = layout.title;
    document_.procedureName = layout.procedureName;
    document_.pdf = layout.pdf;
    document_.pageSize = PageSize::letter(layout.orientation);
    document_.fonts = {layout.font};

    const Rect& area = layout.detailArea;
    const int headerHeight = layout.pageHeader.height;
    const int footerHeight = layout.pageFooter ? layout.pageFooter->height : 0;
    headerArea_ =
        layout.headerArea.height > 0 ? layout.headerArea : Rect{area.x, area.y, area.width, headerHeight};
    bodyTop_ = layout.headerArea.height > 0 ? area.y : area.y + headerHeight;
    bodyBottom_ = area.y + area.height;
    if (layout.footerArea.height > 0) {
        footerArea_ = layout.footerArea;
    } else {
        bodyBottom_ -= footerHeight;
        footerArea_ = {area.x, bodyBottom_, area.width, footerHeight};
    }

    collectTotals(layout.pageHeader, SumReset::Page, -1);
    if (layout.pageFooter) collectTotals(*layout.pageFooter, SumReset::Page, -1);
    for (std::size_t g = 0; g < layout.groups.size(); ++g) {
        collectTotals(layout.groups[g].header, SumReset::Group, int(g));
        collectTotals(layout.groups[g].footer, SumReset::Group, int(g));
    }
    collectTotals(layout.detail, SumReset::Report, -1);
    if (layout.grandTotal) collectTotals(*layout.grandTotal, SumReset::Report, -1);
}

void LayoutEngine::collectTotals(const Band& band, SumReset place, int group) {
    for (const Control& control : band.controls) {
        if (control.kind != ControlKind::Sum) continue;
        SumReset reset = control.reset == SumReset::ByPlace ? place : control.reset;
        // A group-wise total outside any group footer belongs to the innermost group.
        if (reset == SumReset::Group && group < 0) group = int(layout_.groups.size()) - 1;
        if (reset == SumReset::Group && group < 0) reset = SumReset::Report;
        totals_.push_back({&control, reset, group, Decimal()});
    }
}

void LayoutEngine::printDetail(const ValueSource& record) {
    const std::size_t groupCount = layout_.groups.size();
    if (!groupsOpen_) {
        openGroups(0, record);
    } else {
        for (std::size_t g = 0; g < groupCount; ++g) {
            if (sameGroupValue(groupValues_[g], record.value(layout_.groups[g].field))) continue;
            closeGroups(g, record);
            openGroups(g, record);
            break;
        }
    }
    for (Total& total : totals_)
        total.value += record.value(total.control->text).number();
    placeBand(layout_.detail, BandKind::Detail, record);
}

void LayoutEngine::openGroups(std::size_t from, const ValueSource& record) {
    groupValues_.resize(layout_.groups.size());
    for (std::size_t g = from; g < layout_.groups.size(); ++g) {
        groupValues_[g] = record.value(layout_.groups[g].field);
        for (Total& total : totals_)
            if (total.reset == SumReset::Group && total.group == int(g)) total.value = Decimal();
        placeBand(layout_.groups[g].header, BandKind::GroupHeader, record);
    }
    groupsOpen_ = true;
}

void LayoutEngine::closeGroups(std::size_t from, const ValueSource& record) {
    for (std::size_t g = layout_.groups.size(); g-- > from;)
        placeBand(layout_.groups[g].footer, BandKind::GroupFooter, record);
}

void LayoutEngine::printGrandTotal(const ValueSource& record) {
    if (groupsOpen_) closeGroups(0, record);
    groupsOpen_ = false;
    if (layout_.grandTotal) placeBand(*layout_.grandTotal, BandKind::GrandTotal, record);
}

void LayoutEngine::finish(const ValueSource& record) {
    if (pageOpen_) endPage(record);
}

void LayoutEngine::placeBand(const Band& band, BandKind kind, const ValueSource& record) {
    if (band.controls.empty() && band.height == 0) return;
    const Shape shape = shapeOf(band, record, true);
    if (pageOpen_ && !bodyBands_.empty() && cursor_ + shape.height > bodyBottom_)
        breakPage(kind, shape.height, record);
    if (!pageOpen_) startPage(record);
    bodyBands_.push_back({page_.items.size(), kind});
    drawBand(band, shape, kind, layout_.detailArea.x, cursor_, record);
    cursor_ += shape.height;
}

// The bands at the foot of the page that may not stay there when a band of kind `next` goes to the next page:
// the group headers over it, and under a group footer the group's last detail line with its footers (and
// any headers right over that line). Nothing when that would leave the page without a band.
std::size_t LayoutEngine::carriedFrom(BandKind next) const {
    std::size_t from = bodyBands_.size();
    const auto kindBefore = [&] { return bodyBands_[from - 1].kind; };
    if (next == BandKind::GroupFooter) {
        while (from > 0 && kindBefore() == BandKind::GroupFooter)
            --from;
        if (from == 0 || kindBefore() != BandKind::Detail) return bodyBands_.size();
        --from;
    }
    if (next == BandKind::GroupHeader || next == BandKind::Detail || next == BandKind::GroupFooter) {
        while (from > 0 && kindBefore() == BandKind::GroupHeader)
            --from;
    }
    return from == 0 ? bodyBands_.size() : from;
}

// Ends the page before a band of kind `next`, `height` high, that no longer fits, and carries to the next
// page the bands that must stay with it, unless they could not fit there with it either.
void LayoutEngine::breakPage(BandKind next, int height, const ValueSource& record) {
    std::size_t from = carriedFrom(next);
    const auto topOf = [this](std::size_t band) { return page_.items[bodyBands_[band].item].rect.y; };
    if (from < bodyBands_.size() && cursor_ - topOf(from) + height > bodyBottom_ - bodyTop_)
        from = bodyBands_.size();
    const int top = from < bodyBands_.size() ? topOf(from) : cursor_;
    const std::vector<BodyBand> bands(bodyBands_.begin() + std::ptrdiff_t(from), bodyBands_.end());
    const std::size_t firstItem = bands.empty() ? page_.items.size() : bands.front().item;
    std::vector<PageItem> carried(std::make_move_iterator(page_.items.begin() + std::ptrdiff_t(firstItem)),
                                  std::make_move_iterator(page_.items.end()));
    page_.items.resize(firstItem);
    const int carriedHeight = cursor_ - top;

    endPage(record);
    startPage(record);
    for (BodyBand band : bands) {
        band.item = band.item - firstItem + page_.items.size();
        bodyBands_.push_back(band);
    }
    for (PageItem& item : carried) {
        if (item.kind != ItemKind::BandEnd) item.rect.y += cursor_ - top;
        page_.items.push_back(std::move(item));
    }
    cursor_ += carriedHeight;
}

LayoutEngine::Shape LayoutEngine::shapeOf(const Band& band, const ValueSource& record, bool grows) {
    Shape shape;
    // A control reaching below its band is drawn where it is placed; only a growing text box grows the band.
    const int base = band.height;
    shape.height = base;
    if (std::none_of(band.controls.begin(), band.controls.end(),
                     [](const Control& c) { return c.kind == ControlKind::TextBox; }))
        return shape;
    const std::size_t count = band.controls.size();
    shape.shift.assign(count, 0);
    shape.lines.resize(count);
    std::vector<int> growth(count, 0);
    // A band never grows past an empty page's body: the lines beyond it are cut as in a fixed box.
    const int room = std::max(0, bodyBottom_ - bodyTop_ - base);
    for (std::size_t i = 0; i < count; ++i) {
        const Control& control = band.controls[i];
        if (control.kind != ControlKind::TextBox) continue;
        const FontSpec& font = fontSpecOf(control);
        std::vector<std::string>& lines = shape.lines[i];
        lines = metrics_.wrap(font, formatValue(valueOf(control, record), ""), control.rect.width);
        const int lineHeight = std::max(1, metrics_.lineHeight(font));
        const bool growing = grows && control.boxHeight == BoxHeight::Grows;
        const int boxHeight = std::max(0, control.rect.height) + (growing ? room : 0);
        lines.resize(std::min(lines.size(), std::size_t(boxHeight / lineHeight)));
        if (growing)
            growth[i] = std::max(0, int(lines.size()) * lineHeight - std::max(0, control.rect.height));
    }
    // What lies wholly below a growing box moves down with it.
    for (std::size_t i = 0; i < count; ++i) {
        if (growth[i] == 0) continue;
        const Rect& box = band.controls[i].rect;
        shape.height = std::max(shape.height, base + growth[i]);
        for (std::size_t j = 0; j < count; ++j)
            if (j != i && band.controls[j].rect.y >= box.y + std::max(0, box.height))
                shape.shift[j] = std::max(shape.shift[j], growth[i]);
    }
    return shape;
}

void LayoutEngine::startPage(const ValueSource& record) {
    ++pageNumber_;
    page_.items.clear();
    bodyBands_.clear();
    pageOpen_ = true;
    cursor_ = bodyTop_;
    for (Total& total : totals_)
        if (total.reset == SumReset::Page) total.value = Decimal();
    drawBand(layout_.pageHeader, BandKind::PageHeader, headerArea_.x, headerArea_.y, record);
}

void LayoutEngine::endPage(const ValueSource& record) {
    if (layout_.pageFooter)
        drawBand(*layout_.pageFooter, BandKind::PageFooter, footerArea_.x, footerArea_.y, record);
    document_.pages.append(page_);
    page_.items.clear();
    pageOpen_ = false;
}

// The page header and footer keep the heights their areas were given.
void LayoutEngine::drawBand(const Band& band, BandKind kind, int x, int y, const ValueSource& record) {
    drawBand(band, shapeOf(band, record, false), kind, x, y, record);
}

void LayoutEngine::drawBand(const Band& band, const Shape& shape, BandKind kind, int x, int y,
                            const ValueSource& record) {
    PageItem marker;
    marker.kind = ItemKind::BandBegin;
    marker.band = kind;
    marker.rect = {x, y, layout_.detailArea.width, shape.height};
    marker.text = band.name;
    page_.items.push_back(marker);
    for (std::size_t i = 0; i < band.controls.size(); ++i) {
        const Control& control = band.controls[i];
        PageItem item;
        item.rect = moved(control.rect, x, y + (shape.shift.empty() ? 0 : shape.shift[i]));
        item.align = control.align;
        item.penWidth = std::uint16_t(std::clamp(control.penWidth, 0, 65535));
        switch (control.kind) {
        case ControlKind::Label:
            item.text = fitted(control, control.text);
            item.font = fontOf(control);
            break;
        case ControlKind::Field:
        case ControlKind::PageNumber: {
            const FieldValue value = valueOf(control, record);
            item.text = formatValue(value, control.picture);
            if (value.kind() == FieldValue::Kind::Text) item.text = fitted(control, std::move(item.text));
            item.font = fontOf(control);
            break;
        }
        case ControlKind::Sum:
            drawTotal(item, control, record);
            break;
        case ControlKind::TextBox: {
            // One text a line, so that every output shows the lines the layout broke.
            item.font = fontOf(control);
            const int lineHeight = metrics_.lineHeight(fontSpecOf(control));
            item.rect.height = lineHeight;
            for (const std::string& line : shape.lines[i]) {
                item.text = line;
                page_.items.push_back(item);
                item.rect.y += lineHeight;
            }
            continue;
        }
        case ControlKind::Line:
            item.kind = ItemKind::Line;
            break;
        case ControlKind::Box:
            item.kind = ItemKind::Box;
            break;
        case ControlKind::Image:
            item.kind = ItemKind::Image;
            item.text = control.fromField ? formatValue(valueOf(control, record), "") : control.text;
            break;
        case ControlKind::CheckBox: {
            const FieldValue value = valueOf(control, record);
            item.kind = ItemKind::CheckBox;
            item.checked = value.kind() == FieldValue::Kind::Text ? !formatValue(value, "").empty()
                                                                  : !value.number().isZero();
            item.text = control.caption;
            item.font = fontOf(control);
            break;
        }
        }
        page_.items.push_back(std::move(item));
    }
    PageItem end;
    end.kind = ItemKind::BandEnd;
    end.band = kind;
    page_.items.push_back(end);
}

// A total that outgrows its picture widens it to the left: the text keeps its right edge.
void LayoutEngine::drawTotal(PageItem& item, const Control& control, const ValueSource& record) {
    item.font = fontOf(control);
    item.text = formatWidened(valueOf(control, record), control.picture);
    const std::optional<Picture> picture = Picture::parse(control.picture);
    const std::size_t room = picture ? std::size_t(picture->width()) : item.text.size();
    if (item.text.size() <= room) return;
    const int extra = int(std::ceil(
        metrics_.width(fontSpecOf(control), std::string_view(item.text).substr(0, item.text.size() - room))));
    item.rect.x -= extra;
    item.rect.width += extra;
}

// What a clip at the control's box leaves of a text: the whole characters that fit, the text's aligned edge
// kept (the start of a left-aligned text, the end of a right-aligned one, the middle of a centred one). A
// control without a width is as wide as its text.
std::string LayoutEngine::fitted(const Control& control, std::string text) {
    const int room = control.rect.width;
    const FontSpec& font = fontSpecOf(control);
    if (room <= 0) return text;
    // No character of the serving fonts is wider than 1.05 em for each of its bytes (the widest, '@', is
    // 1.015 em): a text of fewer bytes than its box holds such widths fits it unmeasured.
    const double em = font.points * 1000.0 / 72.0;
    if (double(text.size()) * 1.05 * em <= room || metrics_.width(font, text) <= room) return text;
    std::vector<std::size_t> starts; // of the characters, and the text's end
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    const std::size_t count = starts.size();
    starts.push_back(text.size());
    // The part that keeps `dropped` characters off the text, on the side (or sides) the alignment gives up.
    const auto kept = [&](std::size_t dropped) {
        std::size_t first = 0, last = count - dropped;
        if (control.align == Align::Right) first = dropped, last = count;
        if (control.align == Align::Center) first = dropped / 2, last = count - (dropped - dropped / 2);
        return std::string_view(text).substr(starts[first], starts[last] - starts[first]);
    };
    std::size_t low = 1, high = count; // the fewest characters dropped for the rest to fit lies in low..high
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (metrics_.width(font, kept(middle)) <= room)
            high = middle;
        else
            low = middle + 1;
    }
    // Blanks left at a cut edge show nothing.
    std::string_view shown = kept(low);
    if (control.align != Align::Right)
        while (!shown.empty() && shown.back() == ' ')
            shown.remove_suffix(1);
    if (control.align != Align::Left)
        while (!shown.empty() && shown.front() == ' ')
            shown.remove_prefix(1);
    return std::string(shown);
}

FieldValue LayoutEngine::valueOf(const Control& control, const ValueSource& record) const {
    if (control.kind == ControlKind::PageNumber) return FieldValue::number(Decimal(pageNumber_));
    if (control.kind == ControlKind::Sum) {
        for (const Total& total : totals_)
            if (total.control == &control) return FieldValue::number(total.value);
    }
    return isProgramValue(control.text) ? globals_.value(control.text) : record.value(control.text);
}

std::uint16_t LayoutEngine::fontOf(const Control& control) {
    return control.font ? document_.fontIndex(*control.font) : 0;
}

const FontSpec& LayoutEngine::fontSpecOf(const Control& control) const {
    return control.font ? *control.font : layout_.font;
}

} // namespace karvento::reports
