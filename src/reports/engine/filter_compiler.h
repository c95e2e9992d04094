#pragma once

#include "reports/engine/field_value.h"
#include "runtime/storage/table_file.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvento::reports {

// A column as the dictionary names it for SQL, with the collation its text comparisons use (empty for
// numbers and dates) and, for a decimal column, its places: it stores its value times 10^places as a whole
// number. All come from the dictionary, never from the filter's text.
struct FilterColumn {
    std::string sql;
    std::string collation;
    int places = 0;
};

// Field label in capitals ("CAR:FECHA") -> its column, or nothing for an unknown label.
using ColumnLookup = std::function<std::optional<FilterColumn>(std::string_view label)>;
// Program-wide name in lower case ("glo:fecha1") -> its value now, or nothing for an unbound name.
using GlobalLookup = std::function<std::optional<FieldValue>(std::string_view name)>;

struct FilterParameter {
    std::string global; // the program-wide name, lower case; empty for a literal of the expression
    FieldValue literal;
    // The column it is compared with, seen from the column ("col >" for "? < col"): a number is bound in
    // the column's stored whole units, so the column's index serves the comparison.
    int places = 0;
    std::string compare; // "=", "<>", "<", ">", "<=", ">="; empty when it meets no column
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
// stored texts do; a number between two stored whole units is bound so that the comparison answers as the
// exact one would. Answers nothing when a program-wide name is not bound.
std::optional<std::vector<storage::SqlValue>> filterValues(const CompiledFilter& filter,
                                                           const GlobalLookup& globals);

} // namespace karvento::reports
