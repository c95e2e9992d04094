#pragma once

#include "common/browse_settings.h"
#include "dictionary/view_reader.h"
#include "runtime/picture.h"
#include "runtime/record.h"
#include "runtime/storage/table_file.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace karvento {

class FileManager;

struct CellColours {
    QColor text, background, selectedText, selectedBackground; // invalid: the system's
};

// One row of the page: where its record lies, its values as read, and what the list shows.
struct BrowseRow {
    std::int64_t rowid = 0;
    std::vector<storage::SqlValue> point; // the record's values for the order's columns
    std::vector<RecordImage> images;      // the primary record, then each joined record
    std::vector<QString> cells;
    std::vector<CellColours> colours; // the list's own per row (SetQueueRecord); usually none
    std::vector<CellColours> shown;   // with the row colours of its place in the page

    // The row's own colours of a column, for SetQueueRecord to set.
    CellColours& colour(int column) {
        if (static_cast<int>(colours.size()) <= column) colours.resize(column + 1);
        return colours[column];
    }
};

// The rows of a list's view that fit its page, read by key value and position: never the whole table.
// Every read leaves the record buffers of the view holding the last record read.
class BrowseView {
public:
    BrowseView(FileManager& primary, const std::vector<BrowseColumn>& columns,
               const std::vector<BrowseJoin>& joins);

    ViewReader reader; // its spec is the list's order, range and filter
    int pageSize = 10;
    std::vector<BrowseRow> rows;
    // The list's own logic per row read, with the buffers holding the row (colours, computed values).
    std::function<void(BrowseRow&)> onRow;

    // Each answers false after a failed read (errorText); the page is then left as it was.
    bool first();
    bool last();
    // Fills the page with the record at the point (or the next one) on row `index`, forward from it and
    // backward when the end of the view leaves the page short; `found` is that record's row.
    bool around(const std::vector<storage::SqlValue>& point, std::int64_t rowid, int index, int& found);
    // Reads up to n rows past the page's end (or before its start) and drops as many at the other end;
    // answers the rows read through `moved`.
    bool down(int n, int& moved);
    bool up(int n, int& moved);

    // The list's columns were replaced: the next read takes their pictures.
    void columnsChanged() { pictures_.clear(); }
    // The colours the rows show: their own, and for the rest those of their place in the page.
    void colourByPlace(RowColours colours, const OwnColours& own);
    void load(const BrowseRow& row); // puts the row's records back into the buffers
    RecordImage saveBuffers() const; // the primary buffer
    std::vector<RecordImage> saveAll() const;
    void restoreAll(const std::vector<RecordImage>& images);
    void clearAll();  // blanks the buffers of the view
    void clearPage(); // no rows, nothing read
    std::string errorText() const;
    // The last failed read was a joined table's, already reported by its table manager.
    bool joinFailed() const { return joinFailed_; }
    FileManager& primary() { return reader.primary(); }
    // The first and last value of the order's first column (for the thumb); false when the view is empty.
    bool edges(storage::SqlValue& low, storage::SqlValue& high);

private:
    // Reads up to count rows from a point; appends them in the order read.
    int read(storage::Seek seek, const std::vector<storage::SqlValue>& point, std::int64_t rowid, int count,
             std::vector<BrowseRow>& out);
    void takeRow(BrowseRow& row, std::int64_t rowid); // where the record lies, and its image
    bool fillRow(BrowseRow& row); // its joined records, cells and own logic; false: a join's read failed
    void keep(BrowseRow&& row);
    void recycle(std::vector<BrowseRow>& old);
    void replacePage(std::vector<BrowseRow>& page);

    const std::vector<BrowseColumn>& columns_;
    std::vector<std::optional<Picture>> pictures_; // the columns' pictures, parsed once
    std::vector<BrowseRow> spare_;                 // rows of earlier pages, filled again
    bool joinFailed_ = false;
};

// What a column shows for the buffers as they are.
QString columnText(const BrowseColumn& column);
QString columnText(const BrowseColumn& column, const std::optional<Picture>& picture);

} // namespace karvento
