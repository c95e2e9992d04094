/*
 * Shows a list as a table with a scroll bar of its own, and turns every input into a BrowseGesture
 * for its owner. It does not page or scroll the table itself. Keys, clicks, the wheel, the scroll
 * bar, header clicks, popup menu items and edit keys are queued in order, and onGesture is called;
 * the owner drains the queue with takeGesture and answers with show, setCurrent and setThumb.
 * Model holds the page of rows the owner keeps, plus any blank row being inserted.
 * RowColourDelegate paints each cell in its own colours. Line entries laid over a row's cells
 * serve for in-place editing.
 */
#include "common/browse_box.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <array>
#include <cmath>
#include <unordered_map>

namespace karvento {

namespace {

// Roles the delegate asks for when a row is selected; Model::data answers them from the row's
// selectedText and selectedBackground colours.
constexpr int SelectedTextRole = Qt::UserRole + 1;
constexpr int SelectedBackgroundRole = Qt::UserRole + 2;
// The thumb runs on a fixed 0..1000 scale whatever the list's length, so the owner maps a place in
// the list to it and back.
constexpr int ThumbRange = 1000;

// Room a cell keeps clear at either side of its text.
int textMargin(const QWidget* view) {
    // A style option may carry no widget, in which case the application's style gives the margin.
    const QStyle* style = view ? view->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// Prepared for the font once, so drawing it later needs no new layout.
QStaticText laidOutText(const QString& text, const QFont& font) {
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font);
    return laidOut;
}

// Rows draw their own colours, the highlighted row its own selected colours where the list gives them.
// A cell is a background and one line of text: it is drawn as such, its text laid out once and kept while
// it shows, rather than through the style's whole item drawing at every paint of every page.
class RowColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A disabled view uses the disabled palette, and a view in a window that is not active
        // uses the inactive one. So the highlight of an unfocused window follows the platform's
        // inactive colours.
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                   : QPalette::Inactive;
        const bool selected = option.state & QStyle::State_Selected;
        // A selected cell takes its selected colours. With no background of its own it is filled
        // with the palette's Highlight, and with no text colour of its own it is drawn in
        // HighlightedText.
        const QVariant back = index.data(selected ? SelectedBackgroundRole : Qt::BackgroundRole);
        const QVariant fore = index.data(selected ? SelectedTextRole : Qt::ForegroundRole);
        if (back.isValid())
            painter->fillRect(option.rect, back.value<QColor>());
        else if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            const int margin = textMargin(option.widget);
            const QRect box = option.rect.adjusted(margin, 0, -margin, 0);
            const QStaticText& laidOut = line(text, option.font);
            painter->setPen(fore.isValid() ? fore.value<QColor>()
                                           : option.palette.color(group, selected ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
            const QSizeF size = laidOut.size();
            const Qt::Alignment align = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
            // Only text too wide for its box goes through drawText, cut with an ellipsis; it skips
            // the cache. For example, a 120-pixel text in an 80-pixel box shows as its first part
            // followed by "…".
            if (size.width() > box.width()) {
                painter->setFont(option.font);
                painter->drawText(box, int(align | Qt::AlignVCenter),
                                  option.fontMetrics.elidedText(text, Qt::ElideRight, box.width()));
            } else {
                // QRect::right() is one short of the edge, so right()+1 is the edge. For example,
                // a box at left 3 and 100 wide has right() 102, and a 40-pixel text starts at x
                // 63.
                const double x = align & Qt::AlignRight ? box.right() + 1 - size.width() : box.left();
                painter->setFont(option.font);
                painter->drawStaticText(QPointF(x, box.top() + (box.height() - size.height()) / 2), laidOut);
            }
        }
        // The focus frame is marked as a keyboard focus change, so styles that draw it only for
        // keyboard focus still draw it.
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = option.rect;
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor =
                option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
            const QWidget* view = option.widget;
            (view ? view->style() : QApplication::style())
                ->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
        }
    }

private:
    // The texts of the cells shown lately, laid out; a page of new rows adds a page of texts.
    const QStaticText& line(const QString& text, const QFont& font) const {
        // Every cached layout belongs to one font, so a new font throws them all away.
        if (font != font_) {
            lines_.clear();
            font_ = font;
        }
        auto found = lines_.find(text);
        if (found != lines_.end()) return found->second;
        // Past 4096 texts the whole cache is dropped rather than trimmed. The next paints lay out
        // again only what they show.
        if (lines_.size() > 4096) lines_.clear();
        // The reference is used before the next call to line, which is the only call that can
        // clear the map.
        return lines_.emplace(text, laidOutText(text, font)).first->second;
    }
    mutable QFont font_;
    mutable std::unordered_map<QString, QStaticText> lines_;
};

// Enter is folded into Return, and only Shift, Control and Alt are kept, ORed into the code. For
// example, Shift+Enter gives Key_Return|ShiftModifier, the same as Shift+Return.
int keyCode(const QKeyEvent* key) {
    const int k = key->key() == Qt::Key_Enter ? Qt::Key_Return : key->key();
    const auto modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return k | static_cast<int>(modifiers.toInt());
}

bool isListKey(int key) {
    // Modifiers are masked off here, so Ctrl+Home or Shift+Down are list keys too, and they are
    // reported with their modifiers.
    switch (key & ~Qt::KeyboardModifierMask) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
        return true;
    default:
        return false;
    }
}

} // namespace

// The page as the table view reads it when it draws: the list's rows, and a blank row being inserted.
class BrowseBox::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Points at the owner's vector and is not copied: that vector must stay alive and unchanged
    // behind the view's back until the next show.
    const std::vector<BrowseRow>* rows = nullptr;
    std::vector<QString> headings;
    std::vector<bool> right;
    // The view row of the blank being inserted, or -1. count never includes it.
    int blank = -1;
    int count = 0; // the list's rows as the view last learnt of them

    // A full reset drops any blank row and the view's selection, then remembers the new page for
    // later comparisons.
    void reset(const std::vector<BrowseRow>* shown) {
        beginResetModel();
        rows = shown;
        blank = -1;
        count = rows ? static_cast<int>(rows->size()) : 0;
        endResetModel();
        remember();
    }
    // The list's rows changed in place (a page move, a located key): the view keeps its layout and
    // selection and repaints, and tells a screen reader, only the cells that differ from what it showed.
    void update(const std::vector<BrowseRow>* shown) {
        // A different vector, or a blank row still shown, cannot be compared cell by cell, so it
        // resets instead.
        if (shown != rows || blank >= 0) return reset(shown);
        const int now = static_cast<int>(rows->size());
        // Rows the page gained or lost are told to the view as inserts and removes; only the rows
        // present both before and after are compared.
        const int kept = std::min(now, count);
        if (now > count) {
            beginInsertRows({}, count, now - 1);
            count = now;
            endInsertRows();
        } else if (now < count) {
            beginRemoveRows({}, now, count - 1);
            count = now;
            endRemoveRows();
        }
        // All changed cells are reported as one rectangle. For example, changes at row 2 column 1
        // and at row 5 column 3 repaint rows 2 to 5, columns 1 to 3.
        int top = -1, bottom = -1, left = columnCount(), rightmost = -1;
        for (int r = 0; r < kept; ++r) {
            const BrowseRow& row = (*rows)[r];
            for (int c = 0; c < columnCount(); ++c) {
                if (cellOf(row, c) == was[r].cells[c] && coloursOf(row, c) == was[r].colours[c]) continue;
                if (top < 0) top = r;
                bottom = r;
                left = std::min(left, c);
                rightmost = std::max(rightmost, c);
            }
        }
        if (top >= 0) emit dataChanged(index(top, left), index(bottom, rightmost));
        remember();
    }
    // A reset, because the number of columns may change.
    void setHeadings(const std::vector<QString>& texts, const std::vector<bool>& rightAligned) {
        beginResetModel();
        headings = texts;
        right = rightAligned;
        endResetModel();
        remember();
    }
    // The blank row adds one view row without touching the owner's rows. rowAt shifts the rows
    // below it.
    void insertBlank(int at) {
        beginInsertRows({}, at, at);
        blank = at;
        endInsertRows();
    }
    const BrowseRow* rowAt(int r) const {
        if (!rows || r == blank) return nullptr;
        // For example, with a blank at view row 2, view row 3 reads list row 2.
        if (blank >= 0 && r > blank) --r;
        return r >= 0 && r < static_cast<int>(rows->size()) ? &(*rows)[r] : nullptr;
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid() || !rows) return 0;
        return count + (blank >= 0 ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headings.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(headings.size()))
            return {};
        return headings[section];
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const BrowseRow* row = rowAt(index.row());
        const int c = index.column();
        if (!row) return {};
        if (role == Qt::DisplayRole)
            return c < static_cast<int>(row->cells.size()) ? QVariant(row->cells[c]) : QVariant();
        if (role == Qt::TextAlignmentRole) {
            const bool toRight = c < static_cast<int>(right.size()) && right[c];
            return QVariant::fromValue(Qt::AlignVCenter | (toRight ? Qt::AlignRight : Qt::AlignLeft));
        }
        // Colour roles answer only where the row gives colours for the column. An invalid colour
        // gives no value, so the delegate falls back to the palette.
        if (c >= static_cast<int>(row->shown.size())) return {};
        const CellColours& colours = row->shown[c];
        const QColor* colour = role == Qt::ForegroundRole       ? &colours.text
                               : role == Qt::BackgroundRole     ? &colours.background
                               : role == SelectedTextRole       ? &colours.selectedText
                               : role == SelectedBackgroundRole ? &colours.selectedBackground
                                                                : nullptr;
        return colour && colour->isValid() ? QVariant(*colour) : QVariant();
    }

private:
    // What the view was last shown, to tell it which cells a new page changed.
    struct Shown {
        // Copies, not the pointer, because the owner may change the very vector the model points
        // at before the next update.
        std::vector<QString> cells;
        std::vector<std::array<QColor, 4>> colours;
    };
    std::vector<Shown> was;

    static QString cellOf(const BrowseRow& row, int c) {
        return c < static_cast<int>(row.cells.size()) ? row.cells[c] : QString();
    }
    static std::array<QColor, 4> coloursOf(const BrowseRow& row, int c) {
        if (c >= static_cast<int>(row.shown.size())) return {};
        const CellColours& k = row.shown[c];
        return {k.text, k.background, k.selectedText, k.selectedBackground};
    }
    // Taken after every reset and update, with one slot per heading even where a row has fewer
    // cells.
    void remember() {
        was.resize(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r) {
            Shown& shown = was[r];
            shown.cells.resize(headings.size());
            shown.colours.resize(headings.size());
            for (int c = 0; c < columnCount(); ++c) {
                shown.cells[c] = cellOf((*rows)[r], c);
                shown.colours[c] = coloursOf((*rows)[r], c);
            }
        }
    }
};

BrowseBox::BrowseBox(QWidget* parent)
    : QWidget(parent)
    , model_(new Model(this))
    , table_(new QTableView(this))
    , bar_(new QScrollBar(Qt::Vertical, this)) {
    // The table never scrolls vertically itself: its bar is off and bar_ stands in its place. Rows
    // have one fixed height, the font's height plus 4, so visibleRows can divide by it.
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setItemDelegate(new RowColourDelegate(table_));
    table_->setWordWrap(false);
    // These filters on the table, its viewport, the header's viewport and the bar are where input
    // becomes gestures.
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    table_->horizontalHeader()->viewport()->installEventFilter(this);
    // Focus given to the box goes to the table.
    setFocusProxy(table_);
    bar_->setRange(0, ThumbRange);
    // One page step is a tenth of the thumb's range.
    bar_->setPageStep(100);
    bar_->installEventFilter(this);
    // The header draws nothing of the selection: on a selection model of its own it is not repainted
    // whole at every page the list shows.
    table_->horizontalHeader()->setSelectionModel(
        new QItemSelectionModel(model_, table_->horizontalHeader()));
    // Each click on the bar's arrows, trough or ends is reported as lines, pages, Home or End. The
    // owner then moves the list and places the thumb with setThumb.
    connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderSingleStepSub:
            report(BrowseGesture::of(BrowseGesture::Lines,
                                     action == QAbstractSlider::SliderSingleStepAdd ? 1 : -1));
            break;
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub:
            report(BrowseGesture::of(BrowseGesture::Pages,
                                     action == QAbstractSlider::SliderPageStepAdd ? 1 : -1));
            break;
        case QAbstractSlider::SliderToMinimum:
            report(BrowseGesture::of(BrowseGesture::Key, Qt::Key_Home));
            break;
        case QAbstractSlider::SliderToMaximum:
            report(BrowseGesture::of(BrowseGesture::Key, Qt::Key_End));
            break;
        default:
            break;
        }
    });
    // A drag is reported once, on release, as the slider's place on the 0..1000 scale. setThumb
    // leaves the bar alone while it is held.
    connect(bar_, &QScrollBar::sliderReleased, this,
            [this] { report(BrowseGesture::of(BrowseGesture::Thumb, bar_->sliderPosition())); });
    // The entries of a row in edit follow their cells.
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditors(); });
    // Scrolling sideways moves the cells, so the entries are placed again.
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditors(); });
}

void BrowseBox::report(BrowseGesture g) {
    // Gestures reported before a taker is set are dropped, not queued.
    if (!onGesture) return; // nobody takes it yet (the window is being built)
    // Several gestures can wait; the owner takes them oldest first.
    gestures_.push_back(std::move(g));
    onGesture();
}

// False when nothing waits, leaving out unchanged.
bool BrowseBox::takeGesture(BrowseGesture& out) {
    if (gestures_.empty()) return false;
    out = std::move(gestures_.front());
    gestures_.pop_front();
    return true;
}

// A width missing or not above zero keeps the table's current width. A column given a widest text
// grows to fit it, and grown_ adds up the growth. For example, width 44 and a widest text needing
// 60 give a size of 60 and add 16 to grown_.
void BrowseBox::setColumns(const std::vector<QString>& headings, const std::vector<int>& widths,
                           const std::vector<bool>& right, const std::vector<QString>& widest) {
    model_->setHeadings(headings, right);
    designHeadings_ = headings;
    widest_ = widest;
    widest_.resize(headings.size());
    sizes_.assign(headings.size(), 0);
    grown_ = 0;
    for (int c = 0; c < static_cast<int>(sizes_.size()); ++c) {
        sizes_[c] = c < static_cast<int>(widths.size()) && widths[c] > 0 ? widths[c] : table_->columnWidth(c);
        if (widest_[c].isEmpty()) continue;
        const int fit = cellChrome() + int(std::ceil(laidOutText(widest_[c], table_->font()).size().width()));
        grown_ += std::max(0, fit - sizes_[c]);
        sizes_[c] = std::max(sizes_[c], fit);
    }
    // A list on a page not shown yet learns its width when it is shown.
    fitPending_ = !isVisible();
    if (!fitPending_) fitColumns();
}

int BrowseBox::cellChrome() const {
    // A cell draws its text inside its margins, left of the grid line.
    return 2 * textMargin(table_) + (table_->showGrid() ? 1 : 0);
}

// What the columns grew by for their widest texts is taken back from the text columns, which cut a long
// text anyway, so that the list still fits its box; never below what a column's heading needs.
void BrowseBox::fitColumns() {
    // Works on a copy, so sizes_ keeps the widths fitted to the widest texts and every refit
    // starts from them.
    fitPending_ = false;
    std::vector<int> sizes = sizes_;
    int total = 0;
    for (int size : sizes)
        total += size;
    // The table's share of the box, less its frame on both sides.
    const int room = width() - bar_->sizeHint().width() - 2 * table_->frameWidth();
    const QFontMetrics headingMetrics(table_->horizontalHeader()->font());
    // Gives back at most what the columns grew, and only as much as overflows the box. Each round
    // takes what it can from the text column with the most room above its heading's width plus
    // margins. For example, with grown_ 16, total 300 and room 290, 10 pixels are taken back.
    for (int over = std::min(grown_, total - room); over > 0;) {
        int roomiest = -1, spare = 0;
        for (int c = 0; c < static_cast<int>(sizes.size()); ++c) {
            if (!widest_[c].isEmpty()) continue;
            const int kept = sizes[c] - cellChrome() - headingMetrics.horizontalAdvance(designHeadings_[c]);
            if (kept > spare) {
                roomiest = c;
                spare = kept;
            }
        }
        // No text column has room to spare: the list stays wider than its box.
        if (roomiest < 0) break;
        const int taken = std::min(over, spare);
        sizes[roomiest] -= taken;
        over -= taken;
    }
    for (int c = 0; c < static_cast<int>(sizes.size()); ++c)
        table_->setColumnWidth(c, sizes[c]);
}

QString BrowseBox::widestText(int column) const {
    return column >= 0 && column < static_cast<int>(widest_.size()) ? widest_[column] : QString();
}

// Changes only the heading shown. designHeadings_ still give the fitting widths and the entries'
// accessible names.
void BrowseBox::setHeading(int column, const QString& text) {
    if (column < 0 || column >= static_cast<int>(model_->headings.size())) return;
    model_->headings[column] = text;
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

QString BrowseBox::heading(int column) const {
    return column >= 0 && column < static_cast<int>(model_->headings.size()) ? model_->headings[column]
                                                                             : QString();
}

void BrowseBox::show(const std::vector<BrowseRow>& rows, int current) {
    // Any row in edit is closed before the page changes under it.
    endEdit();
    // update keeps the view's layout and selection when the same vector changed in place.
    model_->update(&rows);
    setCurrent(current);
}

int BrowseBox::rowCount() const {
    return model_->rowCount();
}

QString BrowseBox::cellText(int row, int column) const {
    // Row numbers count a blank row, which reads as empty.
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

QColor BrowseBox::cellBackground(int row, int column) const {
    return model_->data(model_->index(row, column), Qt::BackgroundRole).value<QColor>();
}

void BrowseBox::setCurrent(int row) {
    // A row out of range, such as -1, leaves no row selected and no current cell.
    if (row < 0 || row >= model_->rowCount()) {
        table_->clearSelection();
        table_->setCurrentIndex({});
        return;
    }
    // The current column is kept as the row changes.
    const int column = std::max(0, table_->currentIndex().column());
    table_->setCurrentIndex(model_->index(row, column));
    table_->selectRow(row);
}

int BrowseBox::current() const {
    return table_->currentIndex().isValid() ? table_->currentIndex().row() : -1;
}

int BrowseBox::visibleRows() const {
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    // At least 1 even when the viewport is shorter than one row.
    return std::max(1, table_->viewport()->height() / std::max(1, rowHeight));
}

void BrowseBox::setThumb(int place) {
    if (bar_->isSliderDown()) return;
    const QSignalBlocker block(bar_);
    // Signals are blocked so placing the thumb does not pass through the bar's handlers; places
    // outside 0..1000 are clamped.
    bar_->setValue(std::clamp(place, 0, ThumbRange));
}

int BrowseBox::thumb() const {
    return bar_->value();
}

void BrowseBox::popup(const QPoint& at, const std::vector<std::pair<QString, bool>>& items,
                      const std::vector<int>& numbers) {
    // Replaces any previous menu. numbers pairs with items by index and needs an entry for each
    // item.
    delete menu_;
    menu_ = new QMenu(this);
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* action = menu_->addAction(items[i].first);
        action->setEnabled(items[i].second);
        const int number = numbers[i];
        connect(action, &QAction::triggered, this,
                [this, number] { report(BrowseGesture::of(BrowseGesture::MenuItem, number)); });
    }
    menu_->popup(at); // never exec: the thread goes on waiting for its events
}

void BrowseBox::insertBlankRow(int at) {
    // For example, at 99 on a 10-row page becomes 10: the blank goes after the last row.
    model_->insertBlank(std::clamp(at, 0, model_->rowCount()));
}

void BrowseBox::startEdit(int row, const std::vector<int>& columns, const std::vector<QString>& texts,
                          int focus) {
    endEdit();
    // texts pairs with columns by index. The entries are children of the box, not of the table,
    // and are placed over their cells.
    editRow_ = row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto* entry = new QLineEdit(texts[i], this);
        const int column = columns[i];
        if (column >= 0 && column < int(designHeadings_.size()))
            entry->setAccessibleName(designHeadings_[std::size_t(column)].trimmed());
        entry->installEventFilter(this);
        editors_.emplace_back(column, entry);
    }
    placeEditors();
    for (const auto& editor : editors_)
        editor.second->show();
    focusEditor(focus);
}

void BrowseBox::placeEditors() {
    for (const auto& [column, entry] : editors_) {
        // The cell's rectangle is in viewport coordinates and is mapped into the box. An entry
        // whose cell has scrolled out of the viewport is hidden.
        const QRect cell = table_->visualRect(model_->index(editRow_, column));
        const QRect visible = cell.intersected(table_->viewport()->rect());
        entry->setVisible(!visible.isEmpty());
        entry->setGeometry(QRect(table_->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    }
}

void BrowseBox::endEdit() {
    // The focus stays in the list, as when a table closes an editor of its own.
    if (std::any_of(editors_.begin(), editors_.end(), [](const auto& e) { return e.second->hasFocus(); }))
        table_->setFocus(Qt::OtherFocusReason);
    for (const auto& editor : editors_) {
        editor.second->removeEventFilter(this);
        editor.second->hide();
        // Deleted later, not now, so an entry still handling an event stays alive until that event
        // is over.
        editor.second->deleteLater();
    }
    editors_.clear();
    editRow_ = -1;
}

QString BrowseBox::editText(int column) const {
    for (const auto& [c, entry] : editors_)
        if (c == column) return static_cast<QLineEdit*>(entry)->text();
    return QString();
}

void BrowseBox::focusEditor(int column) {
    for (const auto& [c, entry] : editors_) {
        if (c != column) continue;
        entry->setFocus(Qt::OtherFocusReason);
        static_cast<QLineEdit*>(entry)->selectAll();
    }
}

bool BrowseBox::eventFilter(QObject* watched, QEvent* event) {
    // Events are sorted in order: entries first, then the bar, then the header, and last the table
    // and its viewport.
    const bool inEditor = std::any_of(editors_.begin(), editors_.end(),
                                      [watched](const auto& e) { return e.second == watched; });
    if (inEditor) {
        // Only these keys leave the entry, as EditKey gestures carrying the entry's column. Every
        // other key goes to the entry for typing.
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            BrowseGesture g = BrowseGesture::of(BrowseGesture::EditKey, keyCode(key));
            // Back-tab is reported as Shift+Tab, so the owner sees one code for moving back.
            if (key->key() == Qt::Key_Backtab) g.key = withModifier(Qt::Key_Tab, Qt::ShiftModifier);
            for (const auto& [c, entry] : editors_)
                if (entry == watched) g.column = c;
            report(g);
            return true;
        }
        default:
            return false;
        }
    }
    if (watched == bar_) {
        // The style draws the whole bar: what lies beneath it need not be painted first whenever the
        // thumb moves. The style's polish clears the hint, so it is given once the bar is polished.
        if (event->type() == QEvent::Show || event->type() == QEvent::StyleChange)
            bar_->setAttribute(Qt::WA_OpaquePaintEvent);
        return false;
    }
    QHeaderView* header = table_->horizontalHeader();
    if (watched == header->viewport()) {
        // A left click on a heading is reported when the button is released, with its modifiers.
        // The event still goes on to the header.
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int column = header->logicalIndexAt(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && column >= 0) {
                BrowseGesture g = BrowseGesture::of(BrowseGesture::Header);
                g.column = column;
                g.modifiers = static_cast<int>(mouse->modifiers().toInt());
                report(g);
            }
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = keyCode(key);
        // List keys are taken from the table, so its own navigation never runs; the owner moves
        // the list instead.
        if (isListKey(code)) {
            report(BrowseGesture::of(BrowseGesture::Key, code));
            return true;
        }
        const QString text = key->text();
        // A single printable character typed without Control or Alt is reported as Text.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 &&
            text[0].isPrint()) {
            BrowseGesture g = BrowseGesture::of(BrowseGesture::Text);
            g.text = text;
            report(g);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Only presses on the cells' area are taken. The table's own selection handling is
        // skipped, so focus is given here by hand.
        if (watched != table_->viewport()) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = table_->indexAt(mouse->position().toPoint());
        BrowseGesture g =
            BrowseGesture::of(event->type() == QEvent::MouseButtonDblClick ? BrowseGesture::DoubleClick
                              : mouse->button() == Qt::RightButton         ? BrowseGesture::RightClick
                                                                           : BrowseGesture::Click);
        // A press outside any cell reports row and column -1.
        g.row = index.isValid() ? index.row() : -1;
        g.column = index.isValid() ? index.column() : -1;
        g.at = mouse->globalPosition().toPoint();
        g.modifiers = static_cast<int>(mouse->modifiers().toInt());
        table_->setFocus(Qt::MouseFocusReason);
        report(g);
        return true;
    }
    case QEvent::Wheel: {
        if (watched != table_->viewport()) return false;
        // One wheel notch is usually 120, giving 3 steps reported as Lines -3, so turning the
        // wheel forward moves up. Deltas under 40, as from some touchpads, round to 0 and are
        // dropped, but still consumed.
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 40;
        if (steps) report(BrowseGesture::of(BrowseGesture::Lines, -steps));
        return true;
    }
    default:
        return false;
    }
}

void BrowseBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Columns set while hidden are fitted now that the box has its real width.
    if (fitPending_) fitColumns();
}

void BrowseBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int barWidth = bar_->sizeHint().width();
    // The table fills the box left of the bar, which sits at the right edge.
    table_->setGeometry(0, 0, std::max(0, width() - barWidth), height());
    bar_->setGeometry(width() - barWidth, 0, barWidth, height());
    placeEditors();
    // Reported so the owner can refill the page for the new number of visible rows.
    report(BrowseGesture::of(BrowseGesture::Resized));
}

} // namespace karvento
