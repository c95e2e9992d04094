#pragma once

#include "platform/export_file.h"
#include "platform/spreadsheet_writer.h"

#include <QString>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace karvento {

// A cell as an export left it: its kind and its value (a number by value, so 1.5 equals 1.50).
struct RecordedCell {
    enum class Kind { Text, Number } kind = Kind::Text;
    std::string text;
    Decimal number;

    friend bool operator==(const RecordedCell& a, const RecordedCell& b) {
        return a.kind == b.kind && (a.kind == Kind::Text ? a.text == b.text : a.number == b.number);
    }
};

inline RecordedCell textCell(std::string text) {
    return RecordedCell{RecordedCell::Kind::Text, std::move(text), {}};
}
inline RecordedCell numberCell(std::string_view value) {
    return RecordedCell{RecordedCell::Kind::Number, {}, Decimal::parse(value).value_or(Decimal())};
}

// Row and column from 1; shown as a cell name ("I9") in test failures.
struct CellAt {
    int row = 0;
    int column = 0;
    friend auto operator<=>(const CellAt&, const CellAt&) = default;
};

using SheetCells = std::map<CellAt, RecordedCell>;

inline std::ostream& operator<<(std::ostream& out, const CellAt& at) {
    std::string letters;
    for (int c = at.column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return out << letters << at.row;
}

inline std::ostream& operator<<(std::ostream& out, const RecordedCell& cell) {
    if (cell.kind == RecordedCell::Kind::Number) return out << "number " << cell.number;
    return out << '"' << cell.text << '"';
}

// A sheet that keeps its cells in memory, with the same rules as the program's (order, last row).
class RecordingSheet final : public SpreadsheetWriter {
public:
    SheetCells cells;
    std::map<int, std::pair<int, std::string>> columns; // column: characters, number format
    QString title;
    bool finished = false;
    QString failOnClose; // when set, closing fails with this reason

    // From now on every write fails for this reason.
    void refuse(const QString& reason) { fail(reason); }

protected:
    bool putText(int row, int column, std::string_view text) override {
        cells[CellAt{row, column}] = textCell(std::string(text));
        return true;
    }
    bool putNumber(int row, int column, const Decimal& value) override {
        cells[CellAt{row, column}] = RecordedCell{RecordedCell::Kind::Number, {}, value};
        return true;
    }
    bool putColumn(int column, int characters, std::string_view numberFormat) override {
        columns[column] = {characters, std::string(numberFormat)};
        return true;
    }
    void putTitle(const QString& text) override { title = text; }
    bool finish() override {
        if (!failOnClose.isEmpty()) {
            fail(failOnClose);
            return false;
        }
        finished = true;
        return true;
    }
};

// Export files that keep their sheets for the test: every export started, under its title, in order.
class RecordingExports final : public ExportFileService {
public:
    struct Workbook {
        QString title;
        std::shared_ptr<RecordingSheet> sheet;
    };
    std::vector<Workbook> workbooks;
    QString refuseStart; // when set, exports cannot start, for this reason
    QString failFinish;  // when set, finishing fails for this reason

    std::unique_ptr<ExportFile> start(const QString& title) override {
        auto sheet = std::make_shared<RecordingSheet>();
        if (!refuseStart.isEmpty()) sheet->refuse(refuseStart);
        sheet->failOnClose = failFinish;
        workbooks.push_back(Workbook{title, sheet});
        return std::make_unique<Recorded>(QStringLiteral("/exports/%1.xlsx").arg(title), sheet);
    }

private:
    class Recorded final : public ExportFile {
    public:
        Recorded(QString path, std::shared_ptr<RecordingSheet> sheet)
            : path_(std::move(path))
            , sheet_(std::move(sheet)) {}
        SpreadsheetWriter& sheet() override { return *sheet_; }
        bool finish() override { return sheet_->close(); }
        QString path() const override { return path_; }
        QString reason() const override { return sheet_->error(); }

    private:
        QString path_;
        std::shared_ptr<RecordingSheet> sheet_;
    };
};

} // namespace karvento
