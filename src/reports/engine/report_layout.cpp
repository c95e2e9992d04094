#include "reports/engine/report_layout.h"

namespace karvento::reports {

Control label(int x, int y, std::string text, Align align, int width, int height) {
    Control c;
    c.rect = {x, y, width, height};
    c.text = std::move(text);
    c.align = align;
    return c;
}

Control field(int x, int y, int width, int height, std::string label, std::string picture, Align align) {
    Control c;
    c.kind = ControlKind::Field;
    c.rect = {x, y, width, height};
    c.text = std::move(label);
    c.picture = std::move(picture);
    c.align = align;
    return c;
}

Control sum(int x, int y, int width, int height, std::string label, std::string picture, Align align,
            SumReset reset) {
    Control c = field(x, y, width, height, std::move(label), std::move(picture), align);
    c.kind = ControlKind::Sum;
    c.reset = reset;
    return c;
}

Control pageNumber(int x, int y, int width, int height, std::string picture) {
    Control c;
    c.kind = ControlKind::PageNumber;
    c.rect = {x, y, width, height};
    c.picture = std::move(picture);
    return c;
}

Control line(int x, int y, int width, int height, int penWidth) {
    Control c;
    c.kind = ControlKind::Line;
    c.rect = {x, y, width, height};
    c.penWidth = penWidth;
    return c;
}

Control box(int x, int y, int width, int height, int penWidth) {
    Control c = line(x, y, width, height, penWidth);
    c.kind = ControlKind::Box;
    return c;
}

Control image(int x, int y, int width, int height, std::string file) {
    Control c;
    c.kind = ControlKind::Image;
    c.rect = {x, y, width, height};
    c.text = std::move(file);
    return c;
}

Control imageField(int x, int y, int width, int height, std::string label) {
    Control c = image(x, y, width, height, std::move(label));
    c.fromField = true;
    return c;
}

Control checkBox(int x, int y, int width, int height, std::string label, std::string caption) {
    Control c;
    c.kind = ControlKind::CheckBox;
    c.rect = {x, y, width, height};
    c.text = std::move(label);
    c.caption = std::move(caption);
    return c;
}

} // namespace karvento::reports
