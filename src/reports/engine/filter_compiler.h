#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace karvento::reports {

// A column as the dictionary names it for SQL, with the collation its text comparisons use (empty for
// numbers and dates). Both come from the dictionary, never from the filter's text.
struct FilterColumn {
    std::string sql;
    std::string collation;
};

using SqlValue = std::variant<std::monostate, long long, double, std::string>;

// Field label in capitals ("CAR:FECHA") -> its column, or nothing for an unknown label.
using ColumnLookup = std::function<std::optional<FilterColumn>(std::string_view label)>;
// Program-wide name in lower case ("glo:fecha1") -> its value now, or nothing for an unbound name.
using GlobalLookup = std::function<std::optional<SqlValue>(std::string_view name)>;

struct FilterParameter {
    std::string global; // the program-wide name, lower case; empty for a literal of the expression
    SqlValue literal;
};

// A report filter turned into a WHERE fragment: every value (program-wide names and literals alike) is a
// bound parameter `?`, in the order of `parameters`.
struct CompiledFilter {
    std::string where;
    std::vector<FilterParameter> parameters;
};

// Compiles a filter of the reports' expression syntax: field labels and "glo:" names compared with
// = <> < > <= >=, combined with and / or / not and parentheses, clip() of a text, number and quoted text
// literals; keywords and names ignore case. Answers nothing, with the reason in `error`, for anything else.
std::optional<CompiledFilter> compileFilter(std::string_view expression, const ColumnLookup& columns,
                                            std::string* error = nullptr);

// The values of the parameters, taken once when the report starts. Texts lose their trailing blanks, as the
// stored texts do. Answers nothing when a program-wide name is not bound.
std::optional<std::vector<SqlValue>> filterValues(const CompiledFilter& filter, const GlobalLookup& globals);

} // namespace karvento::reports
