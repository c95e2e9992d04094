/*
 * Reads what a user typed into an entry back into a value under the entry's picture: a Decimal for
 * numbers and digit patterns, a day number for dates, a time-of-day value for times. Each parser
 * answers nullopt when the picture is of another kind or the text does not fit it, and blank input
 * reads as 0. The parsers share helpers that trim blanks and tabs, split text into runs of digits
 * between separators, and widen one- or two-digit years around the clock's current year.
 */
#include "runtime/clock_time.h"
#include "runtime/date.h"
#include "runtime/picture.h"
#include "runtime/time_format.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace karvento {

namespace {

// Only blanks and tabs are trimmed.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Text from_chars cannot read gives 0.
int toInt(std::string_view digits) {
    int v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

// Splits "5/03/2007" into its runs of digits; answers false when anything but separators lies between.
bool digitGroups(std::string_view s, std::string_view separators, std::vector<std::string_view>& groups) {
    // Any run of separators may lie between groups; groups is appended to, not cleared.
    std::size_t i = 0;
    while (i < s.size()) {
        if (separators.find(s[i]) != std::string_view::npos) {
            ++i;
            continue;
        }
        if (!isDigit(s[i])) return false;
        std::size_t start = i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        groups.push_back(s.substr(start, i - start));
    }
    return true;
}

// A year typed with one or two digits falls within 80 years before and 19 after the current year.
int fullYear(std::string_view digits) {
    if (digits.size() == 4) return toInt(digits);
    // Three digits, or more than four, give year 0.
    if (digits.size() > 2) return 0;
    const int yy = toInt(digits);
    const auto today = civilDate(karvento::clock().today());
    const int current = today ? today->year : 2000;
    // For example, in 2025 "07" gives 2007, while "50" gives 2050, more than 19 years ahead, so
    // 1950. Without a current date the base is 2000.
    int year = current - current % 100 + yy;
    if (year > current + 19) year -= 100;
    if (year < current - 80) year += 100;
    return year;
}

} // namespace

std::optional<Decimal> Picture::parseNumber(std::string_view input) const {
    if (!isNumeric()) return std::nullopt;
    // Digit patterns take whole numbers only.
    const int places = isPattern() ? 0 : places_;
    std::string_view s = trimmed(input);
    if (s.empty()) return Decimal().rounded(places);
    bool negative = false;
    if (s.front() == '-' || s.front() == '+') {
        negative = s.front() == '-';
        s = trimmed(s.substr(1));
    } else if (s.back() == '-') { // "5-", as some people type a negative amount
        negative = true;
        s = trimmed(s.substr(0, s.size() - 1));
    }
    std::string plain;
    bool point = false, digit = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            digit = true;
            plain += c;
        } else if (c == '.' && !point) {
            point = true;
            plain += c;
        } else if (c == ',' && !point && i > 0 && isDigit(s[i - 1]) && i + 1 < s.size() &&
                   isDigit(s[i + 1])) {
            continue; // thousands separators are typed at will
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    auto value = Decimal::parse(plain);
    if (!value) return std::nullopt;
    Decimal rounded = value->rounded(places);
    // Zero passes before the sign check, so "-0.001" under n10.2 rounds to 0.00 and is accepted
    // even without a sign position.
    if (rounded.isZero()) return rounded;
    if (negative && !sign_) return std::nullopt; // the picture could not show the sign
    const Int128 integer = rounded.mantissa() / Decimal::fromScaled(1, -rounded.scale()).mantissa();
    int digits = 1;
    for (Int128 v = integer; v >= 10; v /= 10)
        ++digits;
    // Checked after rounding. For example, under n10.2 (seven integer positions) 9999999.999
    // rounds to 10000000.00, eight digits, and is refused.
    if (digits > integerPositions()) return std::nullopt;
    return negative ? -rounded : rounded;
}

std::optional<std::int32_t> Picture::parseDate(std::string_view input) const {
    if (!isDate()) return std::nullopt;
    std::vector<std::string_view> groups;
    if (!digitGroups(trimmed(input), "/-. ", groups)) return std::nullopt;
    // Nothing but separators, or zeros only ("00/00/0000"), is the blank date.
    if (std::all_of(groups.begin(), groups.end(),
                    [](std::string_view g) { return g.find_first_not_of('0') == std::string_view::npos; }))
        return 0;
    std::string_view day, month, year;
    // One run of eight or six digits is split by position: "050307" is day 05, month 03, year 07.
    if (groups.size() == 1 && (groups[0].size() == 8 || groups[0].size() == 6)) { // ddmmyyyy, ddmmyy
        day = groups[0].substr(0, 2);
        month = groups[0].substr(2, 2);
        year = groups[0].substr(4);
    } else if (groups.size() == 2 || groups.size() == 3) {
        day = groups[0];
        month = groups[1];
        if (groups.size() == 3) year = groups[2];
    } else {
        return std::nullopt;
    }
    if (day.size() > 2 || month.size() > 2) return std::nullopt;
    int y = 0;
    if (year.empty()) {
        const auto today = civilDate(karvento::clock().today());
        y = today ? today->year : 0;
    } else {
        y = fullYear(year);
    }
    const std::int32_t number = dayNumber(y, toInt(month), toInt(day));
    // dayNumber answers 0 for a date it refuses.
    if (number == 0) return std::nullopt;
    return number;
}

std::optional<std::int32_t> Picture::parseTime(std::string_view input) const {
    if (!isTime()) return std::nullopt;
    std::string s(trimmed(input));
    if (s.empty()) return 0;
    for (char& c : s)
        c = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    // An AM or PM after the digits: "5:30 PM", "5:30pm", "5 p.m."
    int meridiem = 0; // 1 AM, 2 PM
    // A suffix counts only with something before it; the first suffix that matches is cut off.
    for (const char* suffix : {"a.m.", "p.m.", "am", "pm", "a", "p"}) {
        std::string_view sv = suffix;
        if (s.size() > sv.size() && s.compare(s.size() - sv.size(), sv.size(), sv) == 0) {
            meridiem = sv.front() == 'a' ? 1 : 2;
            s.resize(s.size() - sv.size());
            break;
        }
    }
    // ':' and '.' always separate hours from minutes, as does the system's own separator.
    std::string separators = ":.";
    separators += timeFormat().separator;
    std::vector<std::string_view> groups;
    std::string_view rest = trimmed(s);
    // The text must begin and end with a digit, so a lone separator or a leftover suffix character
    // is refused.
    if (rest.empty() || !isDigit(rest.front()) || !isDigit(rest.back())) return std::nullopt;
    if (!digitGroups(rest, separators, groups)) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (groups.size() == 1) {
        std::string_view g = groups[0];
        if (g.size() <= 2) {
            hour = toInt(g);
        } else if (g.size() <= 4) { // "930", "0930"
            hour = toInt(g.substr(0, g.size() - 2));
            minute = toInt(g.substr(g.size() - 2));
        } else {
            return std::nullopt;
        }
    } else if (groups.size() <= 3) {
        for (auto g : groups)
            if (g.size() > 2) return std::nullopt;
        hour = toInt(groups[0]);
        minute = toInt(groups[1]);
        if (groups.size() == 3) second = toInt(groups[2]);
    } else {
        return std::nullopt;
    }
    if (meridiem != 0) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes hour 0, 12 PM stays 12, and 5 PM becomes 17.
        hour = hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    const std::int32_t time = timeOfDay(hour, minute, second);
    // timeOfDay answers 0 for a time it refuses.
    if (time == 0) return std::nullopt;
    return time;
}

} // namespace karvento
