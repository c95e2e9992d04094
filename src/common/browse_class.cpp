/*
 * Drives a scrolling record list. It turns the list control's queued gestures, and the window's
 * button and tab events, into page reads through a view of the primary table, and keeps the
 * highlighted row loaded into the table buffers. Insert, Change, Delete, View, Print and Select
 * each run a form or a procedure. Each full reload first calls buildSpec, which turns the current
 * order, parent range, filter and header sort into the reader's spec; showPage then repaints the
 * rows, the thumb and the buttons. TakeEvent ignores everything before Open and after Kill. A list
 * ranged on a parent follows that parent's value and reads nothing while the parent is pending or
 * the list's tab is hidden.
 */
#include "common/browse_class.h"

#include "common/busy_cursor.h"
#include "common/requests.h"
#include "common/widest_shown.h"
#include "common/window_look.h"
#include "dictionary/file_manager.h"
#include "dictionary/global_errors.h"
#include "dictionary/relation_manager.h"
#include "dictionary/session.h"
#include "runtime/collation.h"
#include "runtime/logical_thread.h"
#include "runtime/picture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace karvento {

using storage::Seek;
using storage::SqlValue;

namespace {

// Caps the incremental search text. It is counted in QString characters, both for typed letters
// and for text taken from the locator entry.
constexpr std::size_t SearchLimit = 40;

// The list reads with a busy cursor; a message about a failed read comes after it.
template <class Read> bool busyReading(Read read) {
    // The cursor lives only for the read. Callers raise their error messages after busyReading
    // returns, so no message is shown under the busy cursor.
    const BusyCursor busy;
    return read();
}

// A value's place on a line, for the thumb: numbers as they are, texts by their first three letters.
double placeOf(const SqlValue& v) {
    // Numbers map to themselves. Text maps to its first three uppercased UTF-16 units in base
    // 65536: "ab" gives 65 + 66/65536 + 0, so ordering by place roughly follows ordering by text.
    if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
    const QString text = QString::fromStdString(std::get<std::string>(v)).toUpper();
    double place = 0, unit = 1;
    for (int i = 0; i < 3; ++i) {
        place += unit * (i < text.size() ? text[i].unicode() : 0);
        unit /= 65536.0;
    }
    return place;
}

// Inverse of placeOf. The value's kind comes from like: an integer edge rounds the place, and any
// other edge rebuilds up to three characters.
SqlValue valueAt(double place, const SqlValue& like) {
    if (std::holds_alternative<std::int64_t>(like)) return static_cast<std::int64_t>(std::llround(place));
    QString text;
    // Each step takes the integer part as one character and scales the fraction back up by 65536.
    // A zero unit or an exhausted place ends the text early, so 65.0 yields "A".
    for (int i = 0; i < 3 && place > 0; ++i) {
        const auto code = static_cast<char16_t>(std::floor(place));
        if (code == 0) break;
        text += QChar(code);
        place = (place - std::floor(place)) * 65536.0;
    }
    return text.toStdString();
}

// Text for a point value, used by the step locator to read the first letter of a row's first sort
// value.
std::string valueText(const SqlValue& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    return std::get<std::string>(v);
}

// Why a button of the list is off.
const QString NoRecord = QStringLiteral("The list is empty.");
const QString NoFormToView =
    QStringLiteral("The records of this list are changed in the list itself: there is no form to view.");
const QString NoFormAsking = QStringLiteral("Select picks a record when a form asks for one.");

} // namespace

// The view reads the primary table with the configured columns and joins. Registering with the
// window makes it deliver this component's events to TakeEvent.
BrowseClass::BrowseClass(WindowManager& window, FileManager& primary, BrowseSettings settings)
    : window_(window)
    , primary_(primary)
    , settings_(std::move(settings))
    , view_(primary, settings_.columns, settings_.joins) {
    view_.onRow = [this](BrowseRow& row) { SetQueueRecord(row); };
    window_.addComponent(this);
}

BrowseClass::~BrowseClass() {
    // A thread unwound with its window open never reaches Kill: the list must not call back into us.
    if (box_) box_->onGesture = nullptr;
}

// ---- opening and closing

void BrowseClass::Open(WindowManager& window) {
    // A list without a Select button (a child list of the window) never picks a record for the caller.
    selectMode_ = window.OriginalRequest == SelectRecord && settings_.buttons.select;
    // In select mode the caller's buffers are saved here so that Kill can put them back unless a
    // record was picked.
    if (selectMode_) savedBuffers_ = view_.saveAll();
    // Without a BrowseBox at the list's control number, Open stops here: opened_ stays false and
    // every later event is ignored.
    box_ = dynamic_cast<BrowseBox*>(window.widget(settings_.list));
    if (!box_) return;
    // Each gesture becomes a thread event carrying the list's number. TakeEvent then takes one
    // queued gesture per event.
    box_->onGesture = [this] { window_.post(EventKind::Gesture, settings_.list); };
    // A screen reader names the list as its window says, or after its heading, or after its window; never
    // after the tab it lies on, which names an order or a page, not the rows.
    QString name = settings_.spoken.isEmpty() ? box_->accessibleName() : settings_.spoken;
    if (name.isEmpty()) name = window.outer()->windowTitle();
    box_->setAccessibleName(name);
    box_->table()->setAccessibleName(name);
    // Columns must be laid out before the page size is read from the box.
    showColumns();
    opened_ = true;
    // A page holds as many rows as the box can show.
    view_.pageSize = box_->visibleRows();
    SetSort(ResetSort());
    // Records the parent's value and pending state without reading; the read follows just below.
    checkParent(false);
    if (selectMode_) {
        // In select mode the page opens on the record the caller has in its buffer rather than on
        // the first row.
        buildSpec();
        const std::vector<SqlValue> point = view_.reader.pointOf(primary_.buffer());
        loadAround(point, 0, 0);
    } else if (!deferRead()) {
        loadFirst();
    }
    // Totals are summed after the first page, over the same view.
    ResetFromView();
}

void BrowseClass::showColumns() {
    headings_.clear();
    std::vector<int> widths;
    std::vector<bool> right;
    std::vector<QString> widest;
    const DialogUnits units(box_->font());
    // Columns without a width are sized in average characters. For example, a picture 6 wide under
    // a 4-letter heading at 7 pixels per character gives 6*7+8 = 50 pixels; a column without a
    // picture counts 10 characters.
    const int charWidth = box_->fontMetrics().averageCharWidth();
    const QFontMetricsF cellMetrics(box_->table()->font());
    for (const BrowseColumn& c : settings_.columns) {
        headings_.push_back(c.heading);
        const auto picture = Picture::parse(c.picture);
        int pixels = units.x(c.width);
        if (!c.width) {
            const int chars = std::max(picture ? picture->width() : 10, static_cast<int>(c.heading.size()));
            pixels = charWidth * chars + 8;
        }
        widths.push_back(pixels);
        right.push_back(c.right);
        // The widest text the picture can show lets the box widen the column; columns without a
        // picture pass an empty text.
        widest.push_back(picture ? widestShown(*picture, cellMetrics) : QString());
    }
    box_->setColumns(headings_, widths, right, widest);
    // The view is told after the box has the new columns.
    view_.columnsChanged();
}

// The columns of the tab the user turned to, where it has its own.
void BrowseClass::takeTabColumns() {
    // Keeps the current columns when there is no sheet, the tab is out of range or the tab's
    // column list is empty.
    const int tab = currentTab();
    if (!box_ || tab < 0 || tab >= static_cast<int>(settings_.columnsByTab.size()) ||
        settings_.columnsByTab[tab].empty())
        return;
    settings_.columns = settings_.columnsByTab[tab];
    showColumns();
}

void BrowseClass::Kill() {
    if (edit_.active) editKeepOnClose();
    if (selectMode_) view_.restoreAll(picked_ ? pickedBuffers_ : savedBuffers_);
    if (box_) box_->onGesture = nullptr;
    opened_ = false;
}

// ---- orders and the view

int BrowseClass::currentTab() const {
    if (settings_.sheet)
        if (auto* sheet = qobject_cast<QTabWidget*>(window_.widget(settings_.sheet)))
            return sheet->currentIndex();
    return -1;
}

int BrowseClass::ResetSort() {
    const int tab = currentTab();
    const int orders = static_cast<int>(settings_.orders.size());
    // The shown tab picks the order of the same index. With 3 orders, tab 1 gives order 1, while
    // tab 5, or no sheet (-1), gives the last order, 2. With no orders the result is -1.
    return tab >= 0 && tab < orders ? tab : orders - 1;
}

void BrowseClass::SetSort(int order) {
    // Choosing the current order again keeps the header sort, the typed search and the known
    // edges.
    if (order == order_) return;
    if (!headerSort_.empty()) clearHeaderSort();
    order_ = order;
    // A new order gets another try at its own range and filter, even after the previous one was
    // dropped by readFailed.
    viewBroken_ = false;
    search_.clear();
    edgesKnown_ = false;
}

void BrowseClass::buildSpec() {
    storage::ReadSpec spec;
    if (order_ >= 0 && order_ < static_cast<int>(settings_.orders.size())) {
        const BrowseOrder& o = settings_.orders[order_];
        // A key of -1 means the order has no key.
        spec.key = o.key ? o.key->index() : -1;
        // The range pins the linked key field to the parent's value in both bounds, so only the
        // parent's rows are read.
        if (!viewBroken_ && o.rangeParent && o.key) {
            const FieldDef& linked = primary_.def().fields[o.key->def().field];
            spec.hasLow = spec.hasHigh = true;
            spec.low = spec.high = storage::sqlValueFor(linked, *o.rangeParent);
        }
        if (!viewBroken_ && o.filter) {
            ViewFilter f = o.filter();
            spec.filter = std::move(f.sql);
            spec.filterValues = std::move(f.values);
        }
        if (o.rangeParent && !parentPending_.isEmpty()) {
            spec.filter = "0"; // no rows until the parent's value is settled
            spec.filterValues.clear();
        }
    }
    // Each clicked column adds a sort field. It runs descending when the click direction differs
    // from the column's sortReversed flag, so a reversed column clicked descending sorts
    // ascending.
    for (const auto& [column, descending] : headerSort_)
        spec.sort.push_back(
            {sortFieldOf(column)->index(), descending != settings_.columns[column].sortReversed});
    // The thumb's edges are read again for another view.
    const storage::ReadSpec& was = view_.reader.spec;
    // Any difference in sort, key, range or filter from the spec last used makes the thumb's edges
    // stale.
    const bool sameSort = std::equal(
        spec.sort.begin(), spec.sort.end(), was.sort.begin(), was.sort.end(),
        [](const auto& a, const auto& b) { return a.field == b.field && a.descending == b.descending; });
    if (!sameSort || spec.key != was.key || spec.hasLow != was.hasLow || spec.hasHigh != was.hasHigh ||
        spec.low != was.low || spec.high != was.high || spec.filter != was.filter ||
        spec.filterValues != was.filterValues)
        edgesKnown_ = false;
    view_.reader.spec = std::move(spec);
}

std::vector<SqlValue> BrowseClass::pointOf(const RecordImage& image) {
    // The reader takes points from the buffer, so the image is swapped in briefly and the buffer
    // is put back exactly as it was.
    const RecordImage saved = primary_.buffer().image();
    primary_.buffer().restore(image);
    std::vector<SqlValue> point = view_.reader.pointOf(primary_.buffer());
    primary_.buffer().restore(saved);
    return point;
}

// ---- reading

MessageArgs BrowseClass::fileError(const std::string& error) const {
    MessageArgs args;
    args.file = primary_.fileName();
    args.errorText = error;
    return args;
}

// Returns false on every path. A failed join, or any other failure, closes the window. A refused
// read of a filtered or ranged view instead drops the range and filter and retries once.
bool BrowseClass::readFailed(bool viewRead) {
    if (view_.joinFailed()) {
        // Its table manager has told the user: the list goes, as after any failed read.
        failed_ = true;
        window_.post(EventKind::CloseWindow);
        return false;
    }
    const std::string error = view_.errorText();
    // Only a view limited by a filter or a range can be retried without those limits.
    const bool limited =
        !view_.reader.spec.filter.empty() || view_.reader.spec.hasLow || view_.reader.spec.hasHigh;
    // Only full view reads qualify, and only once per order: viewBroken_ blocks a second attempt.
    if (viewRead && limited && !viewBroken_ && primary_.file().lastReadRefused()) {
        // The view itself could not be read as ordered and filtered: the table is shown without them.
        viewBroken_ = true;
        buildSpec();
        // If the unlimited read also fails, the buffers go back to their state before the retry
        // and the general error follows.
        std::vector<RecordImage> saved = view_.saveAll();
        if (view_.first()) {
            // The list stays open, now showing the whole table, after the message.
            globalErrors().Throw(43, fileError(error));
            current_ = view_.rows.empty() ? -1 : 0;
            showPage();
            return false;
        }
        view_.restoreAll(saved);
    }
    // The error text is read again here, because the retry may have replaced it.
    globalErrors().Throw(1, fileError(view_.errorText()));
    failed_ = true;
    window_.post(EventKind::CloseWindow);
    return false;
}

// The page size is taken from the box again, so a resized list reads a full page.
bool BrowseClass::loadFirst() {
    buildSpec();
    view_.pageSize = box_ ? box_->visibleRows() : view_.pageSize;
    if (!busyReading([&] { return view_.first(); })) return readFailed(true);
    current_ = view_.rows.empty() ? -1 : 0;
    showPage();
    return true;
}

bool BrowseClass::loadLast() {
    buildSpec();
    view_.pageSize = box_ ? box_->visibleRows() : view_.pageSize;
    if (!busyReading([&] { return view_.last(); })) return readFailed(true);
    // An empty view gives -1, meaning nothing is highlighted.
    current_ = static_cast<int>(view_.rows.size()) - 1;
    showPage();
    return true;
}

bool BrowseClass::loadAround(const std::vector<SqlValue>& point, std::int64_t rowid, int index) {
    buildSpec();
    view_.pageSize = box_ ? box_->visibleRows() : view_.pageSize;
    int found = -1;
    // index is the row the found record should occupy on the page; negative indexes are read as 0.
    if (!busyReading([&] { return view_.around(point, rowid, std::max(0, index), found); }))
        return readFailed(true);
    // found is clamped into the page, so a missing record still highlights a row.
    current_ = view_.rows.empty() ? -1 : std::clamp(found, 0, static_cast<int>(view_.rows.size()) - 1);
    showPage();
    return true;
}

bool BrowseClass::reloadHere() {
    // With nothing highlighted the list starts over from the first row.
    if (current_ < 0 || current_ >= static_cast<int>(view_.rows.size())) return loadFirst();
    // The row is copied because loadAround replaces view_.rows.
    const BrowseRow row = view_.rows[current_];
    buildSpec();
    return loadAround(pointOf(row.images[0]), row.rowid, current_);
}

// Positions on a record just saved; when it left the view the page is reloaded where it was.
bool BrowseClass::reloadOn(std::int64_t rowid, const std::vector<SqlValue>& point) {
    // For example, after a save on row 3 whose new key moved it out of the range, the first read
    // finds another rowid. The page is then read again around the old row-3 record, at index 3.
    const int index = std::max(0, current_);
    std::vector<BrowseRow> before = view_.rows;
    const int was = current_;
    if (!loadAround(point, rowid, index)) return false;
    // The saved record is on the page, at the highlight.
    if (current_ >= 0 && view_.rows[current_].rowid == rowid) return true;
    // With no previous highlight, the page from the first read stands.
    if (was < 0 || was >= static_cast<int>(before.size())) return true;
    return loadAround(pointOf(before[was].images[0]), before[was].rowid, was);
}

// Moves within the page without reading. Beyond the page it reads just enough rows.
bool BrowseClass::moveBy(int n) {
    if (view_.rows.empty()) return true;
    const int target = current_ + n;
    if (target >= 0 && target < static_cast<int>(view_.rows.size())) {
        highlight(target);
        return true;
    }
    int moved = 0;
    if (n > 0) {
        // For example, with 10 rows, current 8 and n=5, the target is 13, so 4 rows are read down
        // and the last row is highlighted.
        const int more = target - static_cast<int>(view_.rows.size()) + 1;
        if (!busyReading([&] { return view_.down(more, moved); })) return readFailed(false);
        current_ = static_cast<int>(view_.rows.size()) - 1;
    } else {
        // A target of -2 reads 2 rows up; the first row is then highlighted.
        if (!busyReading([&] { return view_.up(-target, moved); })) return readFailed(false);
        current_ = 0;
    }
    showPage();
    return true;
}

bool BrowseClass::pageBy(int pages) {
    if (view_.rows.empty()) return true;
    const int size = view_.pageSize;
    int moved = 0;
    const int keep = current_;
    if (!busyReading(
            [&] { return pages > 0 ? view_.down(size * pages, moved) : view_.up(size * -pages, moved); }))
        return readFailed(false);
    const int last = static_cast<int>(view_.rows.size()) - 1;
    // When nothing moved, the highlight goes to the page edge in the direction of travel.
    // Otherwise it keeps its row number, clamped to a shorter page: from row 7, a 5-row page keeps
    // row 4.
    current_ = moved == 0 ? (pages > 0 ? last : 0) : std::min(keep, last);
    showPage();
    return true;
}

void BrowseClass::showPage() {
    // Any shown page, even an emptied one, clears the hidden-tab flag; deferRead sets it again
    // after its own showPage.
    stale_ = false;
    // Colours are applied before the box copies the rows.
    view_.colourByPlace(settings_.colours, settings_.own);
    if (box_) {
        box_->show(view_.rows, current_);
        box_->setThumb(thumbPlace());
    }
    // The window's fields follow the highlight; with no highlight the buffers are blanked.
    if (current_ >= 0)
        view_.load(view_.rows[current_]);
    else
        view_.clearAll(); // nothing highlighted: what the window shows of the row is blank
    UpdateWindow();
    // Makes the window refresh so its fields show the highlighted row.
    refresh_ = true; // the window shows the highlighted row's fields
}

bool BrowseClass::rangedOnParent() const {
    return order_ >= 0 && order_ < static_cast<int>(settings_.orders.size()) &&
           settings_.orders[order_].rangeParent;
}

// A list ranged on a parent that lies on a tab the user is not looking at reads nothing: its page is
// emptied and read when its tab is shown.
bool BrowseClass::deferRead() {
    // Defers only a ranged list whose box is not visible within the window's content.
    QWidget* content = window_.content();
    if (!rangedOnParent() || !box_ || !content || box_->isVisibleTo(content)) return false;
    // Already emptied while hidden: nothing to clear again.
    if (stale_) return true;
    view_.clearPage();
    current_ = -1;
    showPage();
    stale_ = true;
    return true;
}

void BrowseClass::highlight(int row) {
    // Out-of-page rows are ignored; callers read first and use showPage instead.
    if (row < 0 || row >= static_cast<int>(view_.rows.size())) return;
    current_ = row;
    view_.load(view_.rows[row]);
    if (box_) {
        box_->setCurrent(row);
        box_->setThumb(thumbPlace());
    }
    UpdateWindow();
    refresh_ = true;
}

void BrowseClass::SetQueueRecord(BrowseRow&) {}

// ---- the thumb

int BrowseClass::thumbPlace() {
    // Returns 0 when nothing is highlighted, the edges cannot be read, the row has no point, or
    // the view's ends are equal.
    if (current_ < 0 || current_ >= static_cast<int>(view_.rows.size())) return 0;
    if (!edgesKnown_) {
        // The first and last values of the view, read again after each full reload.
        const std::vector<RecordImage> saved = view_.saveAll();
        edgesKnown_ = view_.edges(lowEdge_, highEdge_);
        view_.restoreAll(saved);
    }
    const auto& point = view_.rows[current_].point;
    if (!edgesKnown_ || point.empty()) return 0;
    const double low = placeOf(lowEdge_), high = placeOf(highEdge_);
    if (high == low) return 0;
    // For example, with edges 100 and 300 and a highlighted value of 150, the thumb sits at
    // 0.25*1000 = 250. Values outside the edges are clamped to 0 or 1000.
    return static_cast<int>(std::clamp((placeOf(point[0]) - low) / (high - low), 0.0, 1.0) * 1000.0);
}

// The ends read the first or last page exactly. Anything between interpolates a value on the first
// sort field and opens the page there.
void BrowseClass::thumbTo(int place) {
    if (place <= 0) {
        loadFirst();
        return;
    }
    if (place >= 1000) {
        loadLast();
        return;
    }
    // Edges are read on demand; if they still cannot be read, the thumb drop does nothing.
    if (!edgesKnown_) thumbPlace();
    if (!edgesKnown_) return;
    const double low = placeOf(lowEdge_), high = placeOf(highEdge_);
    // With edges 100 and 300, a drop at 250 looks for 100 + 200*250/1000 = 150.
    const SqlValue at = valueAt(low + (high - low) * place / 1000.0, lowEdge_);
    loadAround({at}, 0, 0);
}

// ---- locators

const Field* BrowseClass::locatorField() const {
    // A header sort locates on its first column; otherwise the order's key field is used. Without
    // either, nothing is located.
    if (!headerSort_.empty()) return sortFieldOf(headerSort_.front().first);
    if (order_ < 0) return nullptr;
    const Key* key = settings_.orders[order_].key;
    return key ? &key->field() : nullptr;
}

bool BrowseClass::locate(const std::string& text) {
    const Field* field = locatorField();
    if (!field) return false;
    // The typed text as the locator's field holds it.
    Field& target = primary_.buffer().field(field->index());
    // The typed text is assigned to the buffer field to get the value in its stored form, and the
    // buffer is then restored.
    const RecordImage saved = primary_.buffer().image();
    target.assign(std::string_view(text));
    SqlValue value = storage::sqlValueOf(target);
    primary_.buffer().restore(saved);
    // Direction follows the same rule as the header sort in buildSpec.
    const bool descending =
        !headerSort_.empty() &&
        headerSort_.front().second != settings_.columns[headerSort_.front().first].sortReversed;
    if (descending && std::holds_alternative<std::string>(value))
        std::get<std::string>(value) += "\xF4\x8F\xBF\xBF";
    return loadAround({value}, 0, 0);
}

void BrowseClass::stepLocate(const QString& typed) {
    // Step locating tries the next row first, then one row past the page, and only then does a
    // full locate on the letter.
    const std::string letter = typed.toStdString();
    auto startsWith = [&](const BrowseRow& row) {
        if (row.point.empty()) return false;
        const QString text = QString::fromStdString(valueText(row.point[0]));
        // Only the first character of the row's first sort value is compared, with keysEqual
        // rather than plain equality.
        return !text.isEmpty() && keysEqual(text.left(1).toStdString(), letter);
    };
    if (current_ + 1 < static_cast<int>(view_.rows.size())) {
        if (startsWith(view_.rows[current_ + 1])) {
            highlight(current_ + 1);
            return;
        }
    } else if (!view_.rows.empty()) {
        // The page is copied so the extra row can be dropped if it does not match.
        const std::vector<BrowseRow> page = view_.rows;
        int moved = 0;
        // A failed one-row read ends the gesture after the error.
        if (!view_.down(1, moved)) {
            readFailed(false);
            return;
        }
        if (moved == 1 && startsWith(view_.rows.back())) {
            current_ = static_cast<int>(view_.rows.size()) - 1;
            showPage();
            return;
        }
        view_.rows = page;
    }
    // No nearby row starts with the letter: the page is read around the letter itself.
    locate(letter);
}

// Callers reach this only with a valid order, since it indexes settings_.orders[order_].
void BrowseClass::incrementalLocate(const QString& typed, bool backspace) {
    if (backspace) {
        if (search_.empty()) return;
        QString text = QString::fromStdString(search_);
        text.chop(1);
        search_ = text.toStdString();
    } else {
        // Typing past the cap is ignored; the search is neither extended nor repeated.
        if (QString::fromStdString(search_).size() >= static_cast<int>(SearchLimit)) return;
        search_ += typed.toStdString();
    }
    // The locator entry, if any, mirrors the accumulated search text.
    const BrowseOrder& o = settings_.orders[order_];
    if (o.locatorEntry)
        if (auto* entry = qobject_cast<QLineEdit*>(window_.widget(o.locatorEntry)))
            entry->setText(QString::fromStdString(search_));
    locate(search_);
}

// ---- events

int BrowseClass::TakeEvent(WindowManager&, const ThreadEvent& e) {
    // Events before Open or after Kill are ignored. Every handled event returns Benign.
    if (!opened_) return Level::Benign;
    switch (e.kind) {
    case EventKind::Gesture:
        // Gestures for another list's control are not taken.
        if (e.control == settings_.list && box_) {
            BrowseGesture g;
            if (box_->takeGesture(g)) takeGesture(g);
        }
        break;
    case EventKind::Accepted: {
        const BrowseButtons& b = settings_.buttons;
        // Control number 0 is never a button.
        if (!e.control) break;
        if (e.control == b.insert)
            press(InsertItem);
        else if (e.control == b.change)
            press(ChangeItem);
        else if (e.control == b.remove)
            press(DeleteItem);
        else if (e.control == b.view)
            press(ViewItem);
        else if (e.control == b.select)
            press(SelectItem);
        else if (e.control == b.print)
            press(PrintItem);
        else if (order_ >= 0 && e.control == settings_.orders[order_].locatorEntry) {
            // Pressing Enter in the locator entry searches its text, cut to the search cap.
            if (auto* entry = qobject_cast<QLineEdit*>(window_.widget(e.control))) {
                search_ = entry->text().left(static_cast<int>(SearchLimit)).toStdString();
                locate(search_);
            }
        }
        break;
    }
    case EventKind::NewSelection:
        // The window's own refresh usually took the new tab's order already.
        if (settings_.sheet && e.control == settings_.sheet && ResetSort() != order_) ResetQueue();
        break;
    case EventKind::Selected:
        // Leaving the list saves the row being edited.
        if (edit_.active && e.control != settings_.list) editSave();
        // Coming to a list whose Insert waits says why, as pointing at Insert does.
        if (e.control == settings_.list && insertWaits() && !parentPending_.isEmpty())
            showStatus(parentPending_);
        break;
    default:
        break;
    }
    // After any event the parent's value is checked again; a change reloads the list.
    checkParent(true);
    return Level::Benign;
}

void BrowseClass::takeGesture(const BrowseGesture& g) {
    const int rowCount = static_cast<int>(view_.rows.size());
    // Entries' own keys and resizes pass through while editing. Any other gesture saves the edited
    // row first and is dropped if the save fails.
    if (edit_.active && g.kind != BrowseGesture::EditKey && g.kind != BrowseGesture::Resized) {
        // Clicking another row (or anything but the entries) saves the row first.
        if (g.kind == BrowseGesture::Click && g.row == box_->editRow()) return;
        if (!editSave()) return;
    }
    switch (g.kind) {
    case BrowseGesture::Key:
        takeKey(g.key);
        break;
    case BrowseGesture::Text: {
        // A list without a locator has none after a header sort either.
        const LocatorKind kind = order_ >= 0 ? settings_.orders[order_].locator : LocatorKind::None;
        if (kind == LocatorKind::None) break;
        // Any header sort forces step locating, since the incremental search follows the order's
        // key.
        if (!headerSort_.empty() || kind == LocatorKind::Step)
            stepLocate(g.text);
        else if (kind == LocatorKind::Incremental)
            incrementalLocate(g.text, false);
        break;
    }
    case BrowseGesture::Click:
        // Clicks outside the rows, such as below the last row, change nothing.
        if (g.row >= 0 && g.row < rowCount) highlight(g.row);
        break;
    case BrowseGesture::DoubleClick:
        if (g.row < 0 || g.row >= rowCount) break;
        highlight(g.row);
        // Double-click picks in select mode, edits in place when the list edits its rows, and
        // otherwise opens the change form.
        if (selectMode_)
            press(SelectItem);
        else if (settings_.editInPlace)
            editChange(std::max(0, g.column));
        else
            press(ChangeItem);
        break;
    case BrowseGesture::RightClick:
        if (g.row >= 0 && g.row < rowCount) highlight(g.row);
        popupMenu(g.at);
        break;
    case BrowseGesture::MenuItem:
        press(g.key);
        break;
    case BrowseGesture::Header:
        headerClick(g.column, g.modifiers);
        break;
    case BrowseGesture::Thumb:
        thumbTo(g.key);
        break;
    case BrowseGesture::Lines:
        moveBy(g.key);
        break;
    case BrowseGesture::Pages:
        pageBy(g.key);
        break;
    case BrowseGesture::Resized:
        // A resize reads a new page only when the number of visible rows changed, and never while
        // editing, since the edited row would be lost.
        if (box_->visibleRows() != view_.pageSize && !edit_.active) reloadHere();
        break;
    case BrowseGesture::EditKey:
        takeEditKey(g.key, g.column);
        break;
    }
}

void BrowseClass::takeKey(int key) {
    // Insert, Delete, Ctrl+Enter and Shift+Enter act only when the list offers the edit items on
    // its pop-up menu.
    const bool popupKeys = settings_.popupEditItems;
    switch (key) {
    case Qt::Key_Down:
        moveBy(1);
        break;
    case Qt::Key_Up:
        moveBy(-1);
        break;
    case Qt::Key_PageDown:
        pageBy(1);
        break;
    case Qt::Key_PageUp:
        pageBy(-1);
        break;
    case Qt::Key_Home:
    // withModifier is constexpr, so the modified key codes can serve as case labels.
    case withModifier(Qt::Key_Home, Qt::ControlModifier):
        loadFirst();
        break;
    case Qt::Key_End:
    case withModifier(Qt::Key_End, Qt::ControlModifier):
        loadLast();
        break;
    case Qt::Key_Backspace:
        // Backspace shortens the incremental search only when no header sort is active.
        if (order_ >= 0 && settings_.orders[order_].locator == LocatorKind::Incremental &&
            headerSort_.empty())
            incrementalLocate({}, true);
        break;
    case Qt::Key_Insert:
        if (popupKeys) press(InsertItem);
        break;
    case Qt::Key_Delete:
        if (popupKeys) press(DeleteItem);
        break;
    case withModifier(Qt::Key_Return, Qt::ControlModifier):
        if (popupKeys) press(ChangeItem);
        break;
    case withModifier(Qt::Key_Return, Qt::ShiftModifier):
        if (popupKeys) press(ViewItem);
        break;
    default:
        break;
    }
}

// A button number of 0 means the list has no such button.
int BrowseClass::buttonOf(int item) const {
    const BrowseButtons& b = settings_.buttons;
    switch (item) {
    case InsertItem:
        return b.insert;
    case ChangeItem:
        return b.change;
    case DeleteItem:
        return b.remove;
    case ViewItem:
        return b.view;
    case SelectItem:
        return b.select;
    case PrintItem:
        return b.print;
    default:
        return 0;
    }
}

// An item counts as enabled only when its button exists on the window and is enabled. Select also
// needs select mode or a Select button meant to be visible.
bool BrowseClass::buttonEnabled(int item) const {
    const int number = buttonOf(item);
    QWidget* w = number ? window_.widget(number) : nullptr;
    if (!w) return false;
    if (!w->isEnabled()) return false;
    return item != SelectItem || selectMode_ || settings_.selectVisible;
}

void BrowseClass::press(int item) {
    // Every route to an action goes through the button's state, so a disabled button also disables
    // its key and menu item.
    if (!buttonEnabled(item)) return;
    switch (item) {
    case InsertItem:
        Ask(InsertRecord);
        break;
    case ChangeItem:
        Ask(ChangeRecord);
        break;
    case DeleteItem:
        Ask(DeleteRecord);
        break;
    case ViewItem:
        Ask(ViewRecord);
        break;
    case SelectItem:
        pick();
        break;
    case PrintItem:
        print();
        break;
    default:
        break;
    }
}

// numbers runs alongside items, so the box reports the chosen item's number rather than its
// position.
void BrowseClass::popupMenu(const QPoint& at) {
    std::vector<std::pair<QString, bool>> items;
    std::vector<int> numbers;
    if (settings_.popupEditItems) {
        // Edit items appear only for buttons the list has; a disabled button still shows its item,
        // disabled.
        const std::pair<int, const char*> edits[] = {
            {InsertItem, "&Agregar"}, {ChangeItem, "&Cambiar"}, {DeleteItem, "&Borrar"}, {ViewItem, "&Ver"}};
        for (const auto& [item, text] : edits) {
            if (!buttonOf(item)) continue;
            items.emplace_back(QString::fromUtf8(text), buttonEnabled(item));
            numbers.push_back(item);
        }
    }
    if (buttonOf(PrintItem)) {
        items.emplace_back(QStringLiteral("&Imprime"), buttonEnabled(PrintItem));
        numbers.push_back(PrintItem);
    }
    // Select is offered only in select mode.
    if (selectMode_ && buttonOf(SelectItem)) {
        items.emplace_back(QStringLiteral("&Elegir"), buttonEnabled(SelectItem));
        numbers.push_back(SelectItem);
    }
    // With no items the menu is not shown at all.
    if (!items.empty() && box_) box_->popup(at, items, numbers);
}

// Insert stays off, with its reason, while the parent's value is not settled.
bool BrowseClass::insertWaits() const {
    // Insert waits only when the button exists, the current order is ranged on a parent, and that
    // order disables Insert while the parent is pending.
    return settings_.buttons.insert && window_.widget(settings_.buttons.insert) && order_ >= 0 &&
           settings_.orders[order_].rangeParent &&
           settings_.orders[order_].pendingInsert == PendingInsert::Disabled;
}

void BrowseClass::UpdateWindow() {
    const bool any = !view_.rows.empty();
    // Change, Delete, Print and View are given the empty-list reason; it is an empty text when the
    // page has rows.
    const QString noRecord = any ? QString() : NoRecord;
    if (insertWaits()) window_.disableFor(settings_.buttons.insert, parentPending_);
    for (int number : {settings_.buttons.change, settings_.buttons.remove, settings_.buttons.print})
        window_.disableFor(number, noRecord);
    // A list edited in place always gives View its own reason.
    window_.disableFor(settings_.buttons.view, settings_.editInPlace ? NoFormToView : noRecord);
    if (QWidget* w = settings_.buttons.select ? window_.widget(settings_.buttons.select) : nullptr) {
        // In select mode Select is shown and becomes the default button only when there are rows.
        if (selectMode_) {
            w->setVisible(true);
            window_.disableFor(settings_.buttons.select, noRecord);
            if (auto* button = qobject_cast<QPushButton*>(w)) button->setDefault(any);
        } else if (!settings_.selectVisible) {
            // Outside select mode a Select button not meant to be visible is hidden, and disabled
            // with its reason.
            window_.disableFor(settings_.buttons.select, NoFormAsking);
            w->setVisible(false);
        }
    }
}

// ---- reloading

void BrowseClass::ResetQueue() {
    // An order change reads around the highlighted record in the new order; otherwise the page is
    // read again where it is.
    if (!opened_) return;
    const int order = ResetSort();
    if (order != order_) {
        // The highlighted record's images are taken before SetSort and the tab's columns change
        // anything.
        const std::vector<RecordImage> here =
            current_ >= 0 ? view_.rows[current_].images : std::vector<RecordImage>{};
        SetSort(order);
        takeTabColumns();
        buildSpec();
        if (here.empty())
            loadFirst();
        else
            loadAround(pointOf(here[0]), view_.rows[current_].rowid, current_);
        ResetFromView();
        return;
    }
    // Same order: the page is read again around the highlighted row.
    reloadHere();
}

// A refresh of the window reads the list again when forced, or when its order or parent changed.
void BrowseClass::Reset(bool force) {
    // Returns without reading while closed or while a row is edited in place.
    refresh_ = false;
    if (!opened_ || edit_.active) return;
    if (force) {
        edgesKnown_ = false;
        // Only a list that has already seen a parent value rechecks its pending state.
        if (parentValue_) takeParentState(); // the parent may have settled (or not) meanwhile
    }
    if (force || ResetSort() != order_) {
        // A changed order always reads, because deferRead only empties a page. A forced refresh on
        // a hidden tab just empties the page.
        const bool orderChanged = ResetSort() != order_;
        if (orderChanged || !deferRead()) ResetQueue();
        // An order change already summed totals inside ResetQueue; a forced reload in the same
        // order sums them here.
        if (force && !orderChanged) ResetFromView();
    } else if (stale_ && !deferRead()) {
        // A page emptied while its tab was hidden is read once the tab shows.
        loadFirst(); // its tab is shown now
    }
    checkParent(true);
}

void BrowseClass::checkParent(bool reload) {
    // Only a ranged order has a parent to follow.
    if (order_ < 0) return;
    const BrowseOrder& o = settings_.orders[order_];
    if (!o.rangeParent) return;
    const SqlValue value = storage::sqlValueOf(*o.rangeParent);
    // The same value as last seen changes nothing.
    if (parentValue_ && *parentValue_ == value) return;
    parentValue_ = value;
    takeParentState();
    if (!reload) return;
    // A new parent value restarts at the first row, unless the tab is hidden.
    if (!deferRead()) loadFirst();
    ResetFromView();
}

// Called only with a valid order, since it indexes settings_.orders[order_].
void BrowseClass::takeParentState() {
    const BrowseOrder& o = settings_.orders[order_];
    parentPending_ = o.parentPending ? o.parentPending() : QString();
    // Rows added under a pending parent move to the parent once it is settled.
    if (parentPending_.isEmpty()) followParent();
    UpdateWindow(); // Insert may wait for the parent, even on a tab not shown
}

// The rows this list added under a parent still being entered belong to it: they take its settled value.
void BrowseClass::followParent() {
    // Each added row is read again and, if its link differs from the parent's value, rewritten
    // through the relation manager so related rows follow.
    const BrowseOrder& o = settings_.orders[order_];
    if (added_.empty() || !o.key || !o.rangeParent) return;
    Field& link = o.key->field();
    const SqlValue parent = storage::sqlValueFor(link.def(), *o.rangeParent);
    // The file's state is saved because each row is read into the primary buffer.
    const SavedFile saved = primary_.SaveFile();
    std::vector<StoredRow> kept;
    for (StoredRow& row : added_) {
        FilePosition at;
        at.rowid = row.rowid;
        // Deleted meanwhile, or changed by another workstation: no longer this list's to move.
        if (primary_.TryReGet(at) != Level::Benign || !primary_.buffer().holds(row.image)) continue;
        // Rows already carrying the parent's value are kept without an update.
        if (storage::sqlValueOf(link) != parent) {
            link.assign(*o.rangeParent);
            // A row whose update fails is dropped from the rows this list tracks.
            if (session().relate(primary_.def()).Update(false) != Level::Benign) continue;
        }
        // The kept image is the one now stored, so a later check against it still matches.
        kept.push_back({row.rowid, primary_.buffer().image()});
    }
    added_ = std::move(kept);
    // The caller's record and position come back after the moves.
    primary_.RestoreFile(saved);
}

// Cancels any in-place edit and hands the caller the added rows, leaving none tracked.
std::vector<StoredRow> BrowseClass::abandonAdded() {
    if (edit_.active) {
        // An insert that reserved an automatic number gives it back.
        if (edit_.inserting && primary_.numberPending()) primary_.CancelAutoInc();
        if (box_) box_->endEdit();
        edit_ = Edit{};
    }
    return std::exchange(added_, {});
}

void BrowseClass::ResetFromView() {
    // After a failed read the window closes: nothing more is read, and no total is stored.
    if (settings_.totals.empty() || failed_) return;
    // Sums cover the same rows as the view, without its sort, which cannot change a sum.
    buildSpec();
    storage::ReadSpec spec = view_.reader.spec;
    spec.sort.clear();
    std::vector<int> fields;
    for (const BrowseTotal& t : settings_.totals)
        fields.push_back(t.summed->index());
    std::vector<Decimal> sums(fields.size());
    std::int64_t rowid = 0;
    // Sums are read in chunks of 50000 rows; a chunk shorter than that ends the loop.
    constexpr int Chunk = 50000;
    for (;;) {
        int read = 0;
        // A file that cannot be opened counts as a failed read.
        if (!busyReading([&] {
                read = primary_.UseFile() == 0 ? primary_.file().sums(spec, fields, sums, rowid, Chunk) : -1;
                return read >= 0;
            })) {
            readFailed(false);
            return;
        }
        if (read < Chunk) break;
        // Inside a fiber, each full chunk yields, so a large table does not freeze other windows.
        if (Scheduler::instance().inFiber()) yieldSlice(); // the other windows stay live
    }
    // Only the first total whose target cannot hold its sum is recorded, with the sum rounded to
    // that target's places.
    tooLarge_ = nullptr;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const BrowseTotal& total = settings_.totals[i];
        if (total.variable) {
            *total.variable = sums[i];
        } else if (!total.target->assign(sums[i]) && !tooLarge_) {
            tooLarge_ = &total;
            tooLargeSum_ = sums[i].rounded(total.target->places());
        }
    }
    // Makes the window show the new totals.
    refresh_ = true;
}

// ---- the form

bool BrowseClass::refetchCurrent() {
    // Checks that the highlighted row is still stored as it was shown, then loads it and makes it
    // the file's current record.
    if (current_ < 0 || current_ >= static_cast<int>(view_.rows.size())) return false;
    const BrowseRow row = view_.rows[current_];
    bool gone = false;
    FilePosition at;
    at.rowid = row.rowid;
    // A row that was changed or deleted since it was shown fails here.
    if (primary_.UseFile() == 0 && primary_.file().matches(row.rowid, row.images[0], gone) &&
        primary_.TryReGet(at) == 0) {
        view_.load(row);
        primary_.setCurrent(row.rowid);
        return true;
    }
    // On failure the error is raised and the page is read again, so the list shows what is stored
    // now.
    globalErrors().Throw(9, fileError(primary_.file().errorText()));
    reloadHere();
    return false;
}

bool BrowseClass::prime() {
    // All buffers are blanked so that no field of the highlighted row leaks into a new record.
    primary_.buffer().clear();
    for (const BrowseJoin& j : settings_.joins)
        j.table->buffer().clear();
    const BrowseOrder* o = order_ >= 0 ? &settings_.orders[order_] : nullptr;
    // A new record in a ranged order gets the parent's value in its linked key field.
    if (o && o->rangeParent && o->key) o->key->field().assign(*o->rangeParent);
    return primary_.PrimeRecord(true) == Level::Benign;
}

void BrowseClass::Ask(std::uint8_t request) {
    // Insert rechecks the parent first. While it is pending, the user is told why and no form
    // opens.
    if (request == InsertRecord && parentValue_) {
        takeParentState();
        if (!parentPending_.isEmpty()) {
            messageBoxes().show({window_.settings().title.toStdString(), parentPending_.toStdString(),
                                 BoxIcon::Information, ButtonOk, ButtonOk});
            // The page is read again; a pending parent's filter yields no rows.
            reloadHere(); // shows no rows
            return;
        }
    }
    // A list edited in place handles Insert, Delete and Change itself; View does nothing there.
    if (settings_.editInPlace) {
        if (request == InsertRecord)
            editInsert();
        else if (request == DeleteRecord)
            editDelete();
        else if (request == ChangeRecord)
            editChange(0);
        return;
    }
    // The window's entries are taken into the buffers before the form reads them.
    window_.Update();
    if (request == InsertRecord) {
        if (!prime()) return;
    } else if (!refetchCurrent()) {
        return;
    }
    // The form runs on the primed or refetched buffers; its rowid afterwards is what afterChange
    // positions on.
    const std::uint8_t response = window_.Run(settings_.form, request);
    afterChange(request, response, primary_.rowid());
}

void BrowseClass::afterChange(std::uint8_t request, std::uint8_t response, std::int64_t rowid) {
    // The form may have changed any record, so the edges and the spec are rebuilt.
    edgesKnown_ = false; // the records may have changed
    buildSpec();
    const bool saved = response == RequestCompleted && (request == InsertRecord || request == ChangeRecord);
    // Tracking covers every completed request, deletes included, but only for lists that keep
    // their added rows.
    if (response == RequestCompleted && settings_.keepsAdded) keepTrackOf(request, rowid);
    if (saved)
        reloadOn(rowid, view_.reader.pointOf(primary_.buffer()));
    else
        reloadHere();
    // Totals, buttons and focus follow the reloaded page.
    ResetFromView();
    UpdateWindow();
    window_.select(settings_.list);
}

// Each row as the form stored it: a row added and then changed is still this list's to delete with the
// parent, and one deleted is no longer.
void BrowseClass::keepTrackOf(std::uint8_t request, std::int64_t rowid) {
    // Finds the row among the added ones before the switch changes added_.
    const auto added =
        std::find_if(added_.begin(), added_.end(), [&](const StoredRow& r) { return r.rowid == rowid; });
    switch (request) {
    case InsertRecord:
        // An inserted row is tracked with the image the form stored.
        added_.push_back({rowid, primary_.buffer().image()});
        break;
    case ChangeRecord:
        if (added != added_.end()) added->image = primary_.buffer().image();
        break;
    case DeleteRecord:
        if (added != added_.end()) added_.erase(added);
        // A deleted row leaves both lists.
        std::erase(written_, rowid);
        return;
    default:
        return;
    }
    // Inserted and changed rows are each recorded once in written_.
    if (std::find(written_.begin(), written_.end(), rowid) == written_.end()) written_.push_back(rowid);
}

// The procedure reads through the thread's buffers; the highlighted row is put back in them afterwards.
void BrowseClass::print() {
    // Printing needs a highlighted row, refetched as it is stored.
    if (view_.rows.empty()) return;
    window_.Update();
    if (!refetchCurrent()) return;
    window_.Run(settings_.print, ProcessRecord);
    // The procedure may have moved the buffers, so the highlighted row is loaded again.
    if (current_ >= 0 && current_ < static_cast<int>(view_.rows.size())) view_.load(view_.rows[current_]);
    refresh_ = true;
}

void BrowseClass::pick() {
    if (!selectMode_) {
        // A Select button shown outside select mode closes the list, with rows or without.
        window_.Response = RequestCompleted;
        window_.post(EventKind::CloseWindow);
        return;
    }
    // In select mode an empty list has nothing to pick.
    if (view_.rows.empty()) return;
    window_.Update();
    if (!refetchCurrent()) return;
    picked_ = true;
    // The picked row's buffers are kept so that Kill restores them instead of the caller's saved
    // ones.
    pickedBuffers_ = view_.saveAll();
    window_.Response = RequestCompleted;
    window_.post(EventKind::CloseWindow);
}

} // namespace karvento
