#pragma once

#include <string>
#include <string_view>

namespace karvento::reports {

// Turns the measuring field's value of the current record into a percentage between the values of the
// first and the last record of the view, read when the loop starts.
class NumericStep {
public:
    void setLimits(double first, double last);
    int percent(double value) const;

private:
    double first_ = 0;
    double last_ = 0;
};

// Text values are compared in capitals over the letters and digits: after the leading characters that the
// two limits share, four characters are read as the digits of a number; the distance is cut into 100 steps.
class TextStep {
public:
    void setLimits(std::string_view first, std::string_view last);
    int percent(std::string_view value) const;

private:
    long long number(std::string_view value, bool padHigh) const;

    std::size_t prefix_ = 0;
    long long low_ = 0;
    long long high_ = 0;
};

// "45% Completo".
std::string percentText(int percent);

} // namespace karvento::reports
