#pragma once

#include "runtime/decimal.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace karvento::reports {

// One value a report prints or adds up: a field of the record, a program-wide variable or a total.
class FieldValue {
public:
    enum class Kind : std::uint8_t { Text, Number, Date, Time };

    FieldValue() = default;
    static FieldValue text(std::string value);
    static FieldValue number(Decimal value);
    static FieldValue date(std::int32_t day);
    static FieldValue time(std::int32_t time);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    // Numbers, dates and times as a number (a date is its day number); text counts as 0.
    Decimal number() const;

    // Whether two values fall into the same group: texts in key order (case and trailing blanks ignored),
    // the rest by value.
    friend bool sameGroupValue(const FieldValue& a, const FieldValue& b);

private:
    Kind kind_ = Kind::Text;
    std::string text_;
    Decimal number_;
};

// The value as the picture shows it ("@n-11.2", "@d6", "@s40", "@pPage <<<#p"); an empty picture shows the
// value plainly.
std::string formatValue(const FieldValue& value, std::string_view picture);

// The value as a number picture shows it, except that a value the picture has no room for shows through
// the same picture widened to the left (same decimal places, every separator), never as '#'. Other
// pictures show as formatValue does.
std::string formatWidened(const FieldValue& value, std::string_view picture);

// Values by label ("CAR:FECHA", "GLO:EMPRESA"), matched without regard to case. A report asks knows() for
// every label it names when it opens, so an unknown one is refused there rather than printed blank.
class ValueSource {
public:
    virtual ~ValueSource() = default;
    virtual FieldValue value(std::string_view label) const = 0;
    virtual bool knows(std::string_view label) const = 0;
};

// The records of a report's view, in view order and already filtered. A dictionary view plugs in here.
class RecordSource : public ValueSource {
public:
    // Moves to the next record; false once there is none. The first call reads the first record.
    virtual bool next() = 0;
    // The measuring field's value in the first and in the last record of the view, for the progress.
    virtual std::pair<FieldValue, FieldValue> limits(std::string_view label) = 0;
};

} // namespace karvento::reports
