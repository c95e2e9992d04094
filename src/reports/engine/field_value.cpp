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
    return a.number() == b.number();
}

std::string formatValue(const FieldValue& value, std::string_view picture) {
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
