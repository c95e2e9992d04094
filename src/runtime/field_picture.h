#pragma once

#include "runtime/decimal.h"
#include "runtime/picture.h"
#include "runtime/record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace karvento {

// A value shown through a picture: text, a number, or a whole number (day numbers and times too).
using PictureValue = std::variant<std::string, Decimal, std::int64_t>;

// Under a text picture an entry shows the field's whole text: what an entry shows is written back, so a
// cut would lose the rest. Lists and reports show what the picture holds.
enum class ShownIn { Display, Entry };

// The value as the picture shows it; without a picture, text right-trimmed and numbers as plain text.
std::string showValue(const PictureValue& value, const std::optional<Picture>& picture);
// What was typed under the picture; nullopt when the picture refuses it. Without a picture (or with a
// text picture) the text is taken as typed.
std::optional<PictureValue> readTyped(std::string_view typed, const std::optional<Picture>& picture);

std::string showField(const Field& field, const std::optional<Picture>& picture,
                      ShownIn where = ShownIn::Display);
// False when the picture refuses the text or the value does not fit the field; the field is then
// unchanged.
bool storeTyped(Field& field, const std::optional<Picture>& picture, std::string_view typed);
// Whether storeTyped would take the text; the field is left as it was.
bool fitsTyped(Field& field, const std::optional<Picture>& picture, std::string_view typed);
// How many characters an entry of the field under the picture takes when typed: a text picture's width,
// no more than a text field holds; 0 for no limit of characters (numbers, dates and times are checked
// whole).
int typedLimit(const Field& field, const std::optional<Picture>& picture);

} // namespace karvento
