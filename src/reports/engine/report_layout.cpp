/*
 * Builds the Control values that layouts declare. Each short form starts from placed(), which sets
 * only the kind and the place, then fills the members its kind reads. sum, box and imageField are
 * built on field, line and image and then change the kind or a flag, so they keep what those forms
 * set. isProgramValue tests a label's prefix with the runtime's keysEqual.
 */
#include "reports/engine/report_layout.h"

#include "runtime/collation.h"

namespace karvento::reports {

namespace {

Control placed(ControlKind kind, Rect at) {
    Control c;
    c.kind = kind;
    c.rect = at;
    return c;
}

} // namespace

bool isProgramValue(std::string_view label) {
    // The size test needs at least one character after the prefix: "GLO:" alone is false,
    // "GLO:FECHA1" (10 characters) has its first four compared.
    return label.size() > 4 && keysEqual(label.substr(0, 4), "GLO:");
}

Control label(std::string text, Rect at, Align align) {
    Control c = placed(ControlKind::Label, at);
    c.text = std::move(text);
    c.align = align;
    return c;
}

Control field(std::string label, std::string picture, Rect at, Align align) {
    Control c = placed(ControlKind::Field, at);
    c.text = std::move(label);
    c.picture = std::move(picture);
    c.align = align;
    return c;
}

Control sum(std::string label, std::string picture, Rect at, Align align, SumReset reset) {
    // Built as a field so that the label, picture and alignment sit where a field keeps them; only
    // the kind and the reset then differ.
    Control c = field(std::move(label), std::move(picture), at, align);
    c.kind = ControlKind::Sum;
    c.reset = reset;
    return c;
}

Control pageNumber(Rect at, std::string picture) {
    Control c = placed(ControlKind::PageNumber, at);
    c.picture = std::move(picture);
    return c;
}

Control line(Rect at, int penWidth) {
    Control c = placed(ControlKind::Line, at);
    c.penWidth = penWidth;
    return c;
}

Control box(Rect at, int penWidth) {
    // A box is a line with another kind: it takes the same rectangle and pen width.
    Control c = line(at, penWidth);
    c.kind = ControlKind::Box;
    return c;
}

Control image(std::string file, Rect at) {
    Control c = placed(ControlKind::Image, at);
    c.text = std::move(file);
    return c;
}

Control imageField(std::string label, Rect at) {
    // The same control as an image, but `text` holds a field label rather than a file name, and
    // fromField marks it so.
    Control c = image(std::move(label), at);
    c.fromField = true;
    return c;
}

Control checkBox(std::string label, std::string caption, Rect at) {
    Control c = placed(ControlKind::CheckBox, at);
    c.text = std::move(label);
    c.caption = std::move(caption);
    return c;
}

Control textBox(std::string label, Rect at, BoxHeight height) {
    Control c = placed(ControlKind::TextBox, at);
    c.text = std::move(label);
    c.boxHeight = height;
    return c;
}

// Takes the control by value and returns the changed copy, so it wraps any short form, as in
// inFont(field(...), font).
Control inFont(Control control, FontSpec font) {
    control.font = std::move(font);
    return control;
}

} // namespace karvento::reports
