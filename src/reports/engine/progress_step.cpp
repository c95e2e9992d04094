/*
 * Turns a record's measuring value into a progress percentage and formats it. Numbers scale
 * linearly between the two limits. Texts are read, after the prefix that both limits share, as
 * four base-36 digits: first padded with the lowest digit and last with the highest. A value is
 * then placed between the two resulting numbers.
 */
#include "reports/engine/progress_step.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace karvento::reports {

namespace {

const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr int kDigits = 4;

// Letters with accents count as their base letter; anything outside the alphabet takes the place it
// would have in character order.
int digitOf(QChar c) {
    QChar base = c.toUpper();
    const QString decomposed = QString(base).normalized(QString::NormalizationForm_D);
    // Decomposition puts the base letter first, so "É" counts as "E".
    if (!decomposed.isEmpty()) base = decomposed.front();
    const int index = int(kAlphabet.indexOf(base));
    if (index >= 0) return index;
    // A character outside the alphabet takes the count of alphabet characters below it: "-" gives
    // 0, and "_" gives 36, capped at 35.
    const auto below = std::count_if(kAlphabet.begin(), kAlphabet.end(), [&](QChar a) { return a < base; });
    return std::min<int>(int(below), int(kAlphabet.size()) - 1);
}

QString capitals(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toUpper();
}

int clampPercent(long long value) {
    return int(std::clamp<long long>(value, 0, 100));
}

} // namespace

void NumericStep::setLimits(double first, double last) {
    first_ = first;
    last_ = last;
}

int NumericStep::percent(double value) const {
    // Equal limits would divide by zero, so the value counts as halfway.
    if (first_ == last_) return 50;
    const int result =
        clampPercent(static_cast<long long>(std::trunc((value - first_) * 100 / (last_ - first_))));
    // With limits 10 and 30, the value 15 gives 25. Any result of 0, including values at or below
    // first, comes out as 1.
    return result == 0 ? 1 : result;
}

void TextStep::setLimits(std::string_view first, std::string_view last) {
    const QString a = capitals(first), b = capitals(last);
    prefix_ = 0;
    // Counts the leading capitals the limits share: "AB" and "AD" share 1.
    while (prefix_ < std::size_t(a.size()) && prefix_ < std::size_t(b.size()) &&
           a[qsizetype(prefix_)] == b[qsizetype(prefix_)])
        ++prefix_;
    // With prefix "A", "AB" reads B,0,0,0 = 513216 and "AD" reads D,Z,Z,Z = 653183.
    low_ = number(first, false);
    high_ = number(last, true);
}

long long TextStep::number(std::string_view value, bool padHigh) const {
    const QString text = capitals(value);
    long long result = 0;
    for (int i = 0; i < kDigits; ++i) {
        const qsizetype at = qsizetype(prefix_) + i;
        // Each position contributes a base-36 digit; a short value pads with 0 for the low limit
        // and with Z for the high one.
        const int digit = at < text.size() ? digitOf(text[at]) : (padHigh ? int(kAlphabet.size()) - 1 : 0);
        result = result * kAlphabet.size() + digit;
    }
    return result;
}

int TextStep::percent(std::string_view value) const {
    // Continuing the example, "AC" is 559872, and (559872−513216)·100/139967 = 33%. A high limit
    // not above the low one gives 50.
    if (high_ <= low_) return 50;
    return clampPercent((number(value, false) - low_) * 100 / (high_ - low_));
}

std::string percentText(int percent) {
    return std::to_string(percent) + "% Completo";
}

} // namespace karvento::reports
