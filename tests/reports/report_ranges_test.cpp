#include "reports/engine/memory_record_source.h"
#include "reports/report_ranges.h"
#include "runtime/date.h"

#include <gtest/gtest.h>

namespace karvento::reports {
namespace {

MemoryValues range(std::int32_t first, std::int32_t last, const char* firstCode, const char* lastCode) {
    MemoryValues globals;
    globals.set("GLO:FECHA1", FieldValue::date(first));
    globals.set("GLO:FECHA2", FieldValue::date(last));
    globals.set("GLO:CLAVE1", FieldValue::text(firstCode));
    globals.set("GLO:CLAVE2", FieldValue::text(lastCode));
    return globals;
}

// Both ends belong to the range; an empty date is day 0, inside only a range that starts empty; a
// reversed range holds nothing.
TEST(ReportRanges, Dates) {
    const std::int32_t first = dayNumber(2026, 2, 1), last = dayNumber(2026, 2, 28);
    const struct {
        std::int32_t from, to, date;
        bool inside;
    } cases[] = {{first, last, first, true},
                 {first, last, last, true},
                 {first, last, first - 1, false},
                 {first, last, last + 1, false},
                 {first, last, 0, false},
                 {0, last, 0, true},
                 {0, 0, 0, true},
                 {0, 0, first, false},
                 {last, first, first, false},
                 {first, last, 2, false /* a day number before the calendar's first is no date */}};
    for (const auto& c : cases)
        EXPECT_EQ(dateInRange(FieldValue::date(c.date), range(c.from, c.to, "", "")), c.inside)
            << c.from << ".." << c.to << ": " << c.date;
}

// Codes compare as texts in key order: case and trailing blanks do not count, "10" lies between "1" and
// "5" and "6" does not, a blank range holds only the blank code.
TEST(ReportRanges, Codes) {
    const struct {
        const char *from, *to, *code;
        bool inside;
    } cases[] = {{"1", "5", "1", true},    {"1", "5", "5", true},     {"1", "5", "10", true},
                 {"1", "5", "6", false},   {"U1", "U1", "U1 ", true}, {"U1", "U1        ", "U1", true},
                 {"u1", "U1", "U1", true}, {"U1", "U1", "u1", true},  {"U1", "U1", "U10", false},
                 {"", "", "", true},       {"", "", "U1", false},     {"U2", "U1", "U1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(codeInRange(FieldValue::text(c.code), range(0, 0, c.from, c.to)), c.inside)
            << c.from << ".." << c.to << ": '" << c.code << "'";
}

} // namespace
} // namespace karvento::reports
