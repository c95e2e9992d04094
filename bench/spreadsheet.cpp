// An export's sheet of a million rows of eight cells through the program's writer, beside the same rows
// written straight through libxlsxwriter, in the same run: time, ratio, and the peak memory of each.
#include "peak_memory.h"
#include "platform/xlsx_sheet_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <string>
#include <xlsxwriter.h>

using namespace karvento;
using bench::peakGrowth;
using bench::startPeak;

namespace {

constexpr int kRows = 1'000'000;

// What a fuel export's record row holds: a date text, two padded texts, a name and four amounts.
const std::array<std::string, 4> kTexts = {"7/3/2007", "FAC-000123          ", "Magna     ",
                                           "Estacion de servicio Insurgentes Sur    "};

// Each amount is a scaled integer with two decimals, so it differs by row and column; row 2,
// column 4 gives 2*37 + 4*1001 = 4078, which reads as 40.78.
Decimal amount(int row, int column) {
    return Decimal::fromScaled(Int128(row) * 37 + column * 1001, 2);
}

// The program's writer numbers rows and columns from 1: texts go in columns 1 to 4 and amounts in
// 5 to 8.
void writeOurs(const QString& path, const QString& scratch) {
    XlsxSheetWriter sheet(path, scratch);
    for (int row = 1; row <= kRows; ++row) {
        for (int c = 0; c < 4; ++c)
            sheet.writeText(row, c + 1, kTexts[std::size_t(c)]);
        for (int c = 4; c < 8; ++c)
            sheet.writeNumber(row, c + 1, amount(row, c));
    }
    // A failed close throws, so a benchmark never reports the time of a sheet that was not
    // written.
    if (!sheet.close()) throw std::runtime_error(sheet.error().toStdString());
}

// libxlsxwriter numbers rows and columns from 0, so amount gets row + 1 and both files hold the
// same values.
void writeBare(const QString& path, const QString& scratch) {
    const QByteArray file = path.toLocal8Bit();
    // options.tmpdir takes a non-const char pointer, so the folder's bytes are kept in a local
    // that lives until workbook_close.
    QByteArray folder = scratch.toLocal8Bit();
    lxw_workbook_options options{};
    // Constant-memory mode streams each finished row to a temporary file in the scratch folder
    // instead of holding the sheet in memory.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (int row = 0; row < kRows; ++row) {
        for (int c = 0; c < 4; ++c)
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(c), kTexts[std::size_t(c)].c_str(),
                                   nullptr);
        for (int c = 4; c < 8; ++c)
            worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(c), amount(row + 1, c).toDouble(),
                                   nullptr);
    }
    if (workbook_close(workbook) != LXW_NO_ERROR) throw std::runtime_error("bare workbook not written");
}

// The peak is overwritten on each call, so each peak counter holds the figure of the last
// iteration only.
template <class Write> double timed(Write write, double& peak) {
    const double start = startPeak();
    const auto a = std::chrono::steady_clock::now();
    write();
    const auto b = std::chrono::steady_clock::now();
    peak = peakGrowth(start);
    return std::chrono::duration<double>(b - a).count();
}

void SheetOfAMillionRows(benchmark::State& state) {
    QTemporaryDir dir;
    double ours = 0, bare = 0, oursPeak = 0, barePeak = 0;
    for (auto _ : state) {
        ours += timed([&] { writeOurs(dir.filePath("ours.xlsx"), dir.path()); }, oursPeak);
        bare += timed([&] { writeBare(dir.filePath("bare.xlsx"), dir.path()); }, barePeak);
        // Both outputs are removed after each iteration, so the next writes start without them.
        QFile::remove(dir.filePath("ours.xlsx"));
        QFile::remove(dir.filePath("bare.xlsx"));
    }
    const double n = double(state.iterations());
    state.counters["rows"] = kRows;
    state.counters["ours_s"] = ours / n;
    state.counters["bare_s"] = bare / n;
    // A ratio above 1 means the program's writer was slower; it stays 0 if the bare time was zero.
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["ours_peak_mb"] = oursPeak;
    state.counters["bare_peak_mb"] = barePeak;
}
// A single iteration, because each side writes a million rows.
BENCHMARK(SheetOfAMillionRows)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
