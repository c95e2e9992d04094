#pragma once

#include "runtime/decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karvento {

// A display picture: how an entry, a list column or a report field shows its value, and what an entry
// accepts from the keyboard. Written forms, with or without the leading "@":
//   s40        text of 40 characters; a longer text is cut
//   n10.2      a number in 10 positions with 2 decimals, commas between groups of three integer digits
//   n-14.2     the same with one more position, for a minus sign directly before the first digit
//   n_10       a whole number in 10 positions without commas
//   n010.0     a whole number in 10 digits with leading zeros
//   d6         a date as day/month/year: " 5/03/2007"; the blank date shows "  /  /    "
//   t1         hours:minutes on the 24-hour clock: " 9:05"
//   t7         hours and minutes as the system shows them (TimeFormat)
//   pPage <<<#p  literal text around digit places: '<' a digit or a blank for a leading zero, '#' a digit
// Numbers: the point is always '.', the separator always ','; rounding is half away from zero; a picture
// without '-' shows no sign; when the integer digits need more places than the digit positions the comma
// positions take digits, leftmost first; when that is still not enough every digit and comma position
// shows '#' and the decimal point stays.
class Picture {
public:
    enum class Kind { Text, Number, Date, Time, Pattern };

    static std::optional<Picture> parse(std::string_view written);

    Kind kind() const { return kind_; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isDate() const { return kind_ == Kind::Date; }
    bool isTime() const { return kind_ == Kind::Time; }
    bool isPattern() const { return kind_ == Kind::Pattern; }
    // Anything that shows a numeric value: numbers and digit patterns.
    bool isNumeric() const { return isNumber() || isPattern(); }
    // Characters of the formatted value (@t7: as the current TimeFormat shows a time).
    int width() const;
    int places() const { return places_; }
    bool showsSign() const { return sign_; }
    bool zeroFilled() const { return fill_ == '0'; }
    bool grouped() const { return fill_ == ' '; }
    const std::string& text() const { return written_; } // "@n-14.2"

    std::string format(const Decimal& value) const;
    // Dates and times as day numbers and TIME values; whole numbers for number pictures.
    std::string format(std::int64_t value) const;
    // Text pictures cut the text; number pictures read it as a number, date and time pictures as a typed
    // date or time (a date picture also reads digits alone as a day number).
    std::string format(std::string_view text) const;

    // What the user typed into an entry with this picture; nullopt when the picture refuses it (the
    // entry beeps and keeps its value). Blank input is 0.
    std::optional<Decimal> parseNumber(std::string_view input) const;    // "1,234.5", "-5", " 12 "
    std::optional<std::int32_t> parseDate(std::string_view input) const; // "5/3/2007", " 5/03/2007"
    std::optional<std::int32_t> parseTime(std::string_view input) const; // "9:05", "5:30 PM"

private:
    std::string formatNumber(bool negative, std::uint64_t integer, std::uint64_t fraction) const;
    std::string formatNumberWide(const Decimal& rounded) const;
    std::string formatPattern(std::uint64_t integer, bool tooWide) const;
    std::string overflowed() const;
    std::string formatDate(std::int64_t day) const;
    std::string formatTime(std::int64_t time) const;
    int integerPositions() const; // what the integer part may take, commas included

    Kind kind_ = Kind::Text;
    int width_ = 0;
    int places_ = 0;
    bool sign_ = false;
    char fill_ = ' '; // ' ' grouped with blanks, '_' blanks without commas, '0' leading zeros
    int timeStyle_ = 0;
    std::string pattern_; // @p: the characters between the p's
    std::string written_;
};

} // namespace karvento
