/*
 * Implements FieldValue's constructors, its grouping comparison and the two formatters. Dates and
 * times live in the same Decimal as numbers, so number() serves all three, and grouping compares
 * texts by key rules and every other kind by that number. formatValue parses the picture and shows
 * the value by its kind, with dates and times shown as whole numbers. formatWidened retries a
 * number that overflowed its picture with wider versions of the same picture.
 */
#include "reports/engine/field_value.h"

#include "runtime/collation.h"
#include "runtime/field_picture.h"
#include "runtime/text.h"

namespace karvento::reports {

FieldValue FieldValue::text(std::string value) {
    FieldValue v;
    v.text_ = std::move(value);
    return v;
}

FieldValue FieldValue::number(Decimal value) {
    FieldValue v;
    v.kind_ = Kind::Number;
    v.number_ = value;
    return v;
}

FieldValue FieldValue::date(std::int32_t day) {
    FieldValue v;
    v.kind_ = Kind::Date;
    v.number_ = Decimal(day);
    return v;
}

FieldValue FieldValue::time(std::int32_t time) {
    FieldValue v;
    v.kind_ = Kind::Time;
    v.number_ = Decimal(time);
    return v;
}

Decimal FieldValue::number() const {
    return number_;
}

bool sameGroupValue(const FieldValue& a, const FieldValue& b) {
    if (a.kind() == FieldValue::Kind::Text && b.kind() == FieldValue::Kind::Text)
        return keysEqual(a.text(), b.text());
    // Mixed kinds also land here, where a text's number is its untouched default Decimal.
    return a.number() == b.number();
}

std::string formatValue(const FieldValue& value, std::string_view picture) {
    // An empty picture yields no parsed picture, and so does one Picture::parse rejects; both pass
    // nullopt to showValue.
    const std::optional<Picture> parsed = picture.empty() ? std::nullopt : Picture::parse(picture);
    switch (value.kind()) {
    case FieldValue::Kind::Text:
        return showValue(value.text(), parsed);
    case FieldValue::Kind::Number:
        return showValue(value.number(), parsed);
    case FieldValue::Kind::Date:
    case FieldValue::Kind::Time:
        return showValue(value.number().toInt64(), parsed);
    }
    return {};
}

} // namespace karvento::reports

namespace karvento::reports {

namespace {

constexpr int kWidestPicture = 64;

std::string_view withoutLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

} // namespace

std::string formatWidened(const FieldValue& value, std::string_view picture) {
    std::string shown = formatValue(value, picture);
    const std::optional<Picture> parsed = Picture::parse(picture);
    // Only a number picture whose output holds a '#' is widened. Text, dates, times and numbers
    // that fit return exactly as formatValue gave them.
    if (!parsed || !parsed->isNumber() || shown.find('#') == std::string::npos) return shown;
    // Rebuilds the picture from its parts at a new width: '-' when it shows a sign, then '0' when
    // zero-filled or '_' when not grouped, then the width and places. A non-grouped, unsigned
    // two-place picture at width 12 becomes "@n_12.2".
    const auto widened = [&](int width) {
        std::string written = "@n";
        if (parsed->showsSign()) written += '-';
        if (parsed->zeroFilled())
            written += '0';
        else if (!parsed->grouped())
            written += '_';
        written += std::to_string(width);
        if (parsed->places() > 0) written += "." + std::to_string(parsed->places());
        return formatValue(value, written);
    };
    // The narrowest picture that shows the value as the widest one does: no digit given up for a comma.
    const std::string widest = widened(kWidestPicture);
    // Widths are tried upward from one past the picture's own. A zero-filled picture takes the
    // first width that fits; any other takes the first whose text, leading blanks aside, equals
    // the widest text. If none does, the widest text is returned.
    for (int width = parsed->width() + 1; width < kWidestPicture; ++width) {
        std::string text = widened(width);
        if (text.find('#') != std::string::npos) continue;
        if (parsed->zeroFilled() || withoutLeadingBlanks(text) == withoutLeadingBlanks(widest)) return text;
    }
    return widest;
}

} // namespace karvento::reports
