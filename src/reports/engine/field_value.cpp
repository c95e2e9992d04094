#include "reports/engine/field_value.h"

#include "runtime/date.h"
#include "runtime/text.h"

#include <QString>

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

namespace {

QString keyOf(std::string_view text) {
    const std::string_view trimmed = rightTrimmed(text);
    return QString::fromUtf8(trimmed.data(), qsizetype(trimmed.size())).toCaseFolded();
}

} // namespace

bool sameGroupValue(const FieldValue& a, const FieldValue& b) {
    if (a.kind() == FieldValue::Kind::Text && b.kind() == FieldValue::Kind::Text)
        return keyOf(a.text()) == keyOf(b.text());
    return a.number() == b.number();
}

} // namespace karvento::reports
