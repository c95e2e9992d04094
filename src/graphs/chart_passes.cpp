#include "graphs/chart_passes.h"

#include "dictionary/file_manager.h"
#include "dictionary/session.h"
#include "dictionary/view_reader.h"
#include "runtime/collation.h"
#include "runtime/date.h"
#include "runtime/storage/table_file.h"

#include <functional>

namespace karvento::graphs {

namespace {

// The table opened once for the pass and closed when it ends, whatever the pass found.
class PassTable {
public:
    explicit PassTable(FileManager& table)
        : table_(table)
        , opened_(table.Open() == Level::Benign) {}
    ~PassTable() {
        if (opened_) table_.Close();
    }
    PassTable(const PassTable&) = delete;
    PassTable& operator=(const PassTable&) = delete;
    bool opened() const { return opened_; }
    FileManager& operator*() const { return table_; }

private:
    FileManager& table_;
    bool opened_;
};

FileManager& tableOf(const Field& field) {
    return session().access(field.owner().def());
}

std::string dateBetween(const Field& date) {
    const std::string column = storage::columnSql(date.def());
    return "(" + column + " >= ? AND " + column + " <= ?)";
}

// Reads the view, calling `row` with each record in the table's buffer; the buffer is as it was after.
// A failed read has been told through the error manager: the pass keeps what it read before it.
void readView(FileManager& table, const storage::ReadSpec& spec, const std::function<void()>& row) {
    const RecordImage kept = table.buffer().image();
    ViewReader reader(table);
    reader.spec = spec;
    if (reader.readAll(row) < 0) table.throwFor(table.file().lastReadMetALock() ? 31 : 1);
    table.buffer().restore(kept);
}

// The sums per value of `group` over the records the read's range and filter take; a failed read has been
// told through the error manager and gives none.
bool groupSums(FileManager& table, const storage::ReadSpec& spec, const Field& group, const Field& amount,
               std::vector<storage::TableFile::GroupSum>& sums) {
    if (table.UseFile() != Level::Benign) return false;
    if (table.file().groupSums(spec, group.index(), amount.index(), sums) >= 0) return true;
    table.throwFor(table.file().lastReadMetALock() ? 31 : 1);
    return false;
}

// The first and last day of a year, 0 and 0 for a year no date lies in.
std::pair<std::int32_t, std::int32_t> yearDays(int year) {
    return {dayNumber(year, 1, 1), dayNumber(year, 12, 31)};
}

} // namespace

std::vector<GroupTotal> groupTotals(const GroupedAmounts& what, std::int32_t from, std::int32_t to) {
    std::vector<GroupTotal> groups;
    const Field& code = what.order->field();
    const PassTable table(tableOf(code));
    if (!table.opened()) return groups;
    // The dates are no index's range: the whole file is read in its own order, which is quicker than
    // following the date or the code index to every record.
    const std::string date = "+" + storage::columnSql(what.date->def());
    storage::ReadSpec spec;
    spec.key = what.order->index(); // a key that leaves blank codes out leaves them out here too
    spec.filter = "(" + date + " >= ? AND " + date + " <= ?)";
    spec.filterValues = {std::int64_t{from}, std::int64_t{to}};
    std::vector<storage::TableFile::GroupSum> sums;
    if (!groupSums(*table, spec, code, *what.amount, sums)) return groups;
    for (storage::TableFile::GroupSum& sum : sums)
        groups.push_back({std::get<std::string>(sum.value), sum.sum});
    return groups;
}

std::vector<MpgPoint> mpgPoints(std::string_view vehicle, std::int32_t from, std::int32_t to) {
    std::vector<MpgPoint> points;
    Session& t = session();
    const PassTable table(t.Access.CARGAS);
    if (!table.opened()) return points;
    storage::ReadSpec spec;
    spec.key = t.CAR.KEYFECHA.index();
    spec.hasLow = spec.hasHigh = true;
    spec.low = std::int64_t{from};
    spec.high = std::int64_t{to};
    spec.filter = storage::columnSql(t.CAR.UNIDAD.def()) + " = ? AND " +
                  storage::columnSql(t.CAR.RENDIMIENTO.def()) + " <> 0";
    spec.filterValues = {std::string(vehicle)};
    readView(*table, spec, [&] {
        points.push_back({t.CAR.RENDIMIENTO.decimal(), std::int32_t(t.CAR.FECHA.toInt())});
    });
    return points;
}

MonthTotals monthTotals(const Key& dateKey, const Field& amount, int year) {
    MonthTotals months{};
    const auto [first, last] = yearDays(year);
    if (first == 0) return months; // no record is dated in it; a blank date counts in no month
    const Field& date = dateKey.field();
    const PassTable table(tableOf(date));
    if (!table.opened()) return months;
    storage::ReadSpec spec;
    spec.key = dateKey.index();
    spec.hasLow = spec.hasHigh = true;
    spec.low = std::int64_t{first};
    spec.high = std::int64_t{last};
    std::vector<storage::TableFile::GroupSum> days;
    if (!groupSums(*table, spec, date, amount, days)) return months;
    for (const storage::TableFile::GroupSum& day : days)
        if (const auto civil = civilDate(std::int32_t(std::get<std::int64_t>(day.value))))
            months[std::size_t(civil->month - 1)] += day.sum;
    return months;
}

AccidentTotals accidentTotals(int year) {
    AccidentTotals totals;
    Session& t = session();
    const PassTable chosen(t.Access.CLAVEGRA);
    const PassTable accidents(t.Access.SINIESTR);
    if (!chosen.opened()) return totals;
    std::vector<std::string> codes;
    storage::ReadSpec vehicles;
    vehicles.key = t.CGA.KEYCLAVE.index();
    readView(*chosen, vehicles, [&] {
        codes.push_back(t.CGA.CLAVE.text());
        totals.vehicles << QString::fromStdString(codes.back());
    });
    const auto [first, last] = yearDays(year);
    for (std::size_t n = 0; n < codes.size() && n < MostChartedVehicles; ++n) {
        Decimal damage;
        // A year no date lies in takes nothing, but for the year 0: the accidents without a date.
        if (accidents.opened() && (first != 0 || year == 0)) {
            storage::ReadSpec spec;
            spec.key = t.SIN.KEYUNIDAD.index();
            spec.hasLow = spec.hasHigh = true;
            spec.low = spec.high = codes[n];
            spec.filter = dateBetween(t.SIN.FECHA);
            spec.filterValues = {std::int64_t{first}, std::int64_t{last}};
            readView(*accidents, spec, [&] { damage += t.SIN.MONTODANOS.decimal(); });
        }
        totals.totals.push_back(damage);
    }
    return totals;
}

} // namespace karvento::graphs
