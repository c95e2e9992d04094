/*
 * Builds the FormRow values that a form declaration lists. Each maker fills the kind, prompt,
 * field and picture through one shared helper, then sets the few members its kind uses; every
 * other member keeps the FormRow default. Rows for pictures, display values, groups and child
 * lists turn history off, so the history key does not restore them.
 */
#include "common/form_description.h"

#include "runtime/field_picture.h"

namespace karvento {

namespace {

// Rows without a field, such as display values, groups, grids and child lists, pass null here.
FormRow row(FormRow::Kind kind, QString prompt, Field* field, std::string picture = {}) {
    FormRow r;
    r.kind = kind;
    r.prompt = std::move(prompt);
    r.field = field;
    r.picture = std::move(picture);
    return r;
}

} // namespace

FormRow entry(QString prompt, Field& field, std::string picture) {
    return row(FormRow::Kind::Entry, std::move(prompt), &field, std::move(picture));
}

FormRow lookup(QString prompt, Field& field, std::string picture, LookupOf of) {
    FormRow r = row(FormRow::Kind::Lookup, std::move(prompt), &field, std::move(picture));
    r.lookup = std::move(of);
    return r;
}

FormRow fileEntry(QString prompt, Field& path, std::string picture) {
    return row(FormRow::Kind::File, std::move(prompt), &path, std::move(picture));
}

FormRow dateEntry(QString prompt, Field& date, std::string picture) {
    return row(FormRow::Kind::Date, std::move(prompt), &date, std::move(picture));
}

FormRow picture(Field& path, int rows) {
    // A picture row has no prompt; lines holds the box's height in rows, 12 unless given.
    FormRow r = row(FormRow::Kind::Picture, {}, &path);
    r.lines = rows;
    r.history = false;
    return r;
}

FormRow options(QString title, Field& field, QStringList choices) {
    FormRow r = row(FormRow::Kind::Options, std::move(title), &field);
    r.choices = std::move(choices);
    return r;
}

FormRow check(QString text, Field& field) {
    return row(FormRow::Kind::Check, std::move(text), &field);
}

FormRow dropList(QString prompt, Field& field, QStringList choices) {
    FormRow r = row(FormRow::Kind::DropList, std::move(prompt), &field);
    r.choices = std::move(choices);
    return r;
}

FormRow dropCombo(QString prompt, Field& field, std::string picture, ComboOf of) {
    FormRow r = row(FormRow::Kind::DropCombo, std::move(prompt), &field, std::move(picture));
    r.combo = std::move(of);
    return r;
}

FormRow spin(QString prompt, Field& field, std::string picture, int low, int high, int step) {
    FormRow r = row(FormRow::Kind::Spin, std::move(prompt), &field, std::move(picture));
    r.spinLow = low;
    r.spinHigh = high;
    r.spinStep = step;
    return r;
}

FormRow spin(QString prompt, Field& field, std::string picture) {
    FormRow r = row(FormRow::Kind::Spin, std::move(prompt), &field, std::move(picture));
    // The bounds and step stay 0, 0 and 1; spinOverField tells the form to take the range from the
    // field and picture instead.
    r.spinOverField = true;
    return r;
}

FormRow memo(QString prompt, Field& field, int lines) {
    FormRow r = row(FormRow::Kind::Memo, std::move(prompt), &field);
    r.lines = lines;
    return r;
}

FormRow display(QString prompt, const Field& field, std::string picture) {
    // The picture is parsed once and the result is captured by copy, so each refresh shows the
    // field without parsing again; an empty picture passes no picture to showField.
    const std::optional<Picture> shown = picture.empty() ? std::nullopt : Picture::parse(picture);
    // The lambda keeps a pointer to the field, so the field must outlive the row and any form
    // built from it.
    FormRow r = display(std::move(prompt), [f = &field, shown] {
        return QString::fromStdString(showField(*f, shown, ShownIn::Display));
    });
    r.picture = std::move(picture);
    // The row itself holds no field, so the field's label is copied into name here; otherwise the
    // object name would have nothing to fall back on.
    r.name = QString::fromStdString(field.def().label);
    return r;
}

FormRow display(QString prompt, std::function<QString()> value) {
    FormRow r = row(FormRow::Kind::Display, std::move(prompt), nullptr);
    r.shown = std::move(value);
    r.history = false;
    return r;
}

FormRow group(QString title, int rows) {
    FormRow r = row(FormRow::Kind::Group, std::move(title), nullptr);
    r.lines = rows;
    r.history = false;
    return r;
}

FormRow grid(std::vector<GridColumn> columns) {
    FormRow r = row(FormRow::Kind::Grid, {}, nullptr);
    r.grid = std::move(columns);
    return r;
}

FormRow childList(ChildListOf of) {
    FormRow r = row(FormRow::Kind::Child, {}, nullptr);
    r.child = std::move(of);
    r.history = false;
    return r;
}

} // namespace karvento
