/*
 * Moves field values between their stored form and a picture's text. showValue and showField
 * format text, a number or a whole number through an optional Picture. readTyped parses typed text
 * according to the picture's kind, and storeTyped assigns the parsed value to the field through
 * the field's own assign. fitsTyped runs that same store on the real field, then puts the field's
 * stored text and integer back.
 */
#include "runtime/field_picture.h"

#include "runtime/text.h"

#include <algorithm>

namespace karvento {

std::string showValue(const PictureValue& value, const std::optional<Picture>& picture) {
    if (const auto* text = std::get_if<std::string>(&value))
        return picture ? picture->format(std::string_view(*text)) : std::string(rightTrimmed(*text));
    if (const auto* number = std::get_if<Decimal>(&value))
        return picture ? picture->format(*number) : number->toString();
    const std::int64_t whole = std::get<std::int64_t>(value);
    return picture ? picture->format(whole) : std::to_string(whole);
}

std::optional<PictureValue> readTyped(std::string_view typed, const std::optional<Picture>& picture) {
    // No picture or a text picture takes the typed text unchanged; date, time and number pictures
    // answer nullopt when their parser rejects the text.
    if (!picture || picture->isText()) return PictureValue{std::string(typed)};
    if (picture->isDate()) {
        if (auto day = picture->parseDate(typed)) return PictureValue{std::int64_t{*day}};
    } else if (picture->isTime()) {
        if (auto time = picture->parseTime(typed)) return PictureValue{std::int64_t{*time}};
    } else if (auto number = picture->parseNumber(typed)) {
        return PictureValue{*number};
    }
    return std::nullopt;
}

std::string showField(const Field& field, const std::optional<Picture>& picture, ShownIn where) {
    // In an entry a text picture is bypassed, so the whole text is written back; fields that are
    // neither text nor decimal show as whole numbers through toInt.
    if (!picture || (where == ShownIn::Entry && picture->isText())) return field.text();
    if (field.isText()) return showValue(field.text(), picture);
    if (field.type() == FieldType::Decimal) return showValue(field.decimal(), picture);
    return showValue(field.toInt(), picture);
}

bool storeTyped(Field& field, const std::optional<Picture>& picture, std::string_view typed) {
    const std::optional<PictureValue> value = readTyped(typed, picture);
    if (!value) return false;
    return std::visit(
        [&field](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return field.assign(std::string_view(v));
            else
                return field.assign(v);
        },
        *value);
}

bool fitsTyped(Field& field, const std::optional<Picture>& picture, std::string_view typed) {
    // Both stored forms are saved, because the trial store may change either, and both are
    // restored whether or not it succeeded.
    const std::string text = field.storedText();
    const std::int64_t integer = field.storedInteger();
    const bool fits = storeTyped(field, picture, typed);
    field.setStored(text);
    field.setStored(integer);
    return fits;
}

int typedLimit(const Field& field, const std::optional<Picture>& picture) {
    // Only string fields have a size. A numeric, date or time picture gives 0, meaning no
    // character limit; a text picture takes the smaller of its width and the field's size.
    const int holds = field.type() == FieldType::String ? field.size() : 0;
    if (!picture) return holds;
    if (!picture->isText()) return 0;
    return holds ? std::min(holds, picture->width()) : picture->width();
}

} // namespace karvento
