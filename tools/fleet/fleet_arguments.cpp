/*
 * Turns fixturegen's argument list into FleetOptions, recording the first problem as a message
 * instead of throwing. Each flag except --benchmark takes the next argument as its value. Numbers
 * must be whole, non-negative and under a ceiling set per flag, and --today must be a real date in
 * the runtime's day numbering. --benchmark is applied in a first pass, so flags given with it
 * change the benchmark fleet whatever order they come in.
 */
#include "fleet/fleet_arguments.h"

#include "runtime/date.h"

#include <charconv>
#include <optional>

namespace karvento {

namespace {

// Accepts only text that is entirely a decimal number from 0 to most; a minus sign, trailing
// characters or overflow all give no value, e.g. "12x" stops at 'x', so end falls short and the
// result is empty.
std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t most) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > most) return {};
    return value;
}

// YYYY-MM-DD
std::optional<std::int32_t> calendarDay(const std::string& text) {
    // The fixed shape is checked first so the substr calls never reach past the text; the ranges
    // below still allow month 0 or day 31 in any month, so a zero day number is taken as a date
    // that does not exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return {};
    const auto year = wholeNumber(text.substr(0, 4), 9999), month = wholeNumber(text.substr(5, 2), 12),
               day = wholeNumber(text.substr(8, 2), 31);
    if (!year || !month || !day) return {};
    const std::int32_t number = dayNumber(int(*year), int(*month), int(*day));
    if (number == 0) return {};
    return number;
}

} // namespace

std::string fleetUsage() {
    return "usage: fixturegen --dir D [--vehicles N] [--years Y] [--seed S] [--today YYYY-MM-DD]\n"
           "                  [--loads L] [--fuel-loads N] [--repairs N] [--trips N] [--orders N]\n"
           "                  [--log N] [--tickets N] [--accidents N] [--benchmark]\n"
           "Writes a fleet's table files and pictures into the empty folder D. --loads is fuel loads a\n"
           "vehicle a year; the other counts are totals for the whole fleet. --benchmark asks for the\n"
           "benchmarks' fleet (1,000 vehicles, 1 million fuel loads, 200,000 trips and repairs...);\n"
           "flags given with it change that fleet.\n";
}

FleetArguments parseFleetArguments(const std::vector<std::string>& arguments) {
    FleetArguments out;
    FleetOptions& o = out.options;
    // First pass: the benchmark fleet replaces the defaults before any other flag is read, so
    // "--vehicles 50 --benchmark" still ends with 50 vehicles.
    for (const std::string& a : arguments)
        if (a == "--benchmark") o = benchmarkFleet("");
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // --benchmark takes no value, so it is skipped here rather than consuming the next
        // argument.
        if (flag == "--benchmark") continue;
        if (flag == "--help" || flag == "-h") {
            out.help = true;
            return out;
        }
        // A flag in last place has no value left; it is reported as missing one if it starts with
        // "--", otherwise as unknown, e.g. a trailing "--seed" gives "--seed needs a value".
        if (i + 1 == arguments.size()) {
            out.error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unknown option " + flag;
            return out;
        }
        const std::string& value = arguments[++i];
        // On a bad number this sets out.error and yields 0, so the assignment still happens, but
        // the check after the chain returns before that 0 can be used.
        const auto number = [&](std::int64_t most) {
            std::optional<std::int64_t> n = wholeNumber(value, most);
            if (!n)
                out.error = flag + " takes a whole number from 0 to " + std::to_string(most) + ", not \"" +
                            value + "\"";
            return n.value_or(0);
        };
        // The ceilings differ per flag: --seed allows up to 0xFFFFFFFF, the largest value the
        // 32-bit seed holds, and --years stops at 50, the same limit generateFleet enforces.
        if (flag == "--dir")
            o.directory = value;
        else if (flag == "--vehicles")
            o.vehicles = int(number(100'000));
        else if (flag == "--years")
            o.years = int(number(50));
        else if (flag == "--seed")
            o.seed = std::uint32_t(number(0xFFFFFFFF));
        else if (flag == "--loads")
            o.fuelLoadsPerVehicleYear = int(number(1000));
        else if (flag == "--fuel-loads")
            o.fuelLoads = number(100'000'000);
        else if (flag == "--repairs")
            o.repairs = number(100'000'000);
        else if (flag == "--trips")
            o.trips = number(100'000'000);
        else if (flag == "--orders")
            o.orders = number(100'000'000);
        else if (flag == "--log")
            o.logEntries = number(100'000'000);
        else if (flag == "--tickets")
            o.tickets = number(100'000'000);
        else if (flag == "--accidents")
            o.accidents = number(100'000'000);
        else if (flag == "--today") {
            const std::optional<std::int32_t> day = calendarDay(value);
            if (!day) out.error = "--today takes a date as YYYY-MM-DD, not \"" + value + "\"";
            // A bad date leaves today at 0, but the error check below returns first.
            o.today = day.value_or(0);
        } else
            out.error = "unknown option " + flag;
        // Reading stops at the first bad flag, so at most one message is reported.
        if (!out.error.empty()) return out;
    }
    // Checked only after every flag is read, so --dir may come anywhere; vehicles and years are
    // checked here because number() accepts 0.
    if (o.directory.empty())
        out.error = "--dir is missing";
    else if (o.vehicles < 1)
        out.error = "--vehicles must be at least 1";
    else if (o.years < 1)
        out.error = "--years must be at least 1";
    return out;
}

} // namespace karvento
