#include "common/browse_box.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

namespace karvento {

namespace {

constexpr int SelectedTextRole = Qt::UserRole + 1;
constexpr int SelectedBackgroundRole = Qt::UserRole + 2;
constexpr int ThumbRange = 1000;

// Rows draw their own colours, the highlighted row its own selected colours where the list gives them.
class RowColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        if (o.state & QStyle::State_Selected) {
            const QVariant text = index.data(SelectedTextRole);
            const QVariant back = index.data(SelectedBackgroundRole);
            if (text.isValid()) o.palette.setColor(QPalette::HighlightedText, text.value<QColor>());
            if (back.isValid()) o.palette.setColor(QPalette::Highlight, back.value<QColor>());
        }
        QStyledItemDelegate::paint(painter, o, index);
    }
};

int keyCode(const QKeyEvent* key) {
    const int k = key->key() == Qt::Key_Enter ? Qt::Key_Return : key->key();
    const auto modifiers = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return k | static_cast<int>(modifiers.toInt());
}

bool isListKey(int key) {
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
    const std::vector<BrowseRow>* rows = nullptr;
    std::vector<QString> headings;
    std::vector<bool> right;
    int blank = -1;

    void reset(const std::vector<BrowseRow>* shown) {
        beginResetModel();
        rows = shown;
        blank = -1;
        endResetModel();
    }
    void setHeadings(const std::vector<QString>& texts, const std::vector<bool>& rightAligned) {
        beginResetModel();
        headings = texts;
        right = rightAligned;
        endResetModel();
    }
    void insertBlank(int at) {
        beginInsertRows({}, at, at);
        blank = at;
        endInsertRows();
    }
    const BrowseRow* rowAt(int r) const {
        if (!rows || r == blank) return nullptr;
        if (blank >= 0 && r > blank) --r;
        return r >= 0 && r < static_cast<int>(rows->size()) ? &(*rows)[r] : nullptr;
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid() || !rows) return 0;
        return static_cast<int>(rows->size()) + (blank >= 0 ? 1 : 0);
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
        if (c >= static_cast<int>(row->shown.size())) return {};
        const CellColours& colours = row->shown[c];
        const QColor* colour = role == Qt::ForegroundRole       ? &colours.text
                               : role == Qt::BackgroundRole     ? &colours.background
                               : role == SelectedTextRole       ? &colours.selectedText
                               : role == SelectedBackgroundRole ? &colours.selectedBackground
                                                                : nullptr;
        return colour && colour->isValid() ? QVariant(*colour) : QVariant();
    }
};

BrowseBox::BrowseBox(QWidget* parent)
    : QWidget(parent)
    , model_(new Model(this))
    , table_(new QTableView(this))
    , bar_(new QScrollBar(Qt::Vertical, this)) {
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
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    table_->horizontalHeader()->viewport()->installEventFilter(this);
    setFocusProxy(table_);
    bar_->setRange(0, ThumbRange);
    bar_->setPageStep(100);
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
    connect(bar_, &QScrollBar::sliderReleased, this,
            [this] { report(BrowseGesture::of(BrowseGesture::Thumb, bar_->sliderPosition())); });
    // The entries of a row in edit follow their cells.
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeEditors(); });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeEditors(); });
}

void BrowseBox::report(BrowseGesture g) {
    if (!onGesture) return; // nobody takes it yet (the window is being built)
    gestures_.push_back(std::move(g));
    onGesture();
}

bool BrowseBox::takeGesture(BrowseGesture& out) {
    if (gestures_.empty()) return false;
    out = std::move(gestures_.front());
    gestures_.pop_front();
    return true;
}

void BrowseBox::setColumns(const std::vector<QString>& headings, const std::vector<int>& widths,
                           const std::vector<bool>& right) {
    model_->setHeadings(headings, right);
    designHeadings_ = headings;
    for (int c = 0; c < static_cast<int>(headings.size()); ++c)
        if (c < static_cast<int>(widths.size()) && widths[c] > 0) table_->setColumnWidth(c, widths[c]);
}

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
    endEdit();
    model_->reset(&rows);
    setCurrent(current);
}

int BrowseBox::rowCount() const {
    return model_->rowCount();
}

QString BrowseBox::cellText(int row, int column) const {
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

QColor BrowseBox::cellBackground(int row, int column) const {
    return model_->data(model_->index(row, column), Qt::BackgroundRole).value<QColor>();
}

void BrowseBox::setCurrent(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        table_->clearSelection();
        table_->setCurrentIndex({});
        return;
    }
    const int column = std::max(0, table_->currentIndex().column());
    table_->setCurrentIndex(model_->index(row, column));
    table_->selectRow(row);
}

int BrowseBox::current() const {
    return table_->currentIndex().isValid() ? table_->currentIndex().row() : -1;
}

int BrowseBox::visibleRows() const {
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    return std::max(1, table_->viewport()->height() / std::max(1, rowHeight));
}

void BrowseBox::setThumb(int place) {
    if (bar_->isSliderDown()) return;
    const QSignalBlocker block(bar_);
    bar_->setValue(std::clamp(place, 0, ThumbRange));
}

int BrowseBox::thumb() const {
    return bar_->value();
}

void BrowseBox::popup(const QPoint& at, const std::vector<std::pair<QString, bool>>& items,
                      const std::vector<int>& numbers) {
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
    model_->insertBlank(std::clamp(at, 0, model_->rowCount()));
}

void BrowseBox::startEdit(int row, const std::vector<int>& columns, const std::vector<QString>& texts,
                          int focus) {
    endEdit();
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
    const bool inEditor = std::any_of(editors_.begin(), editors_.end(),
                                      [watched](const auto& e) { return e.second == watched; });
    if (inEditor) {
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
    QHeaderView* header = table_->horizontalHeader();
    if (watched == header->viewport()) {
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
        if (isListKey(code)) {
            report(BrowseGesture::of(BrowseGesture::Key, code));
            return true;
        }
        const QString text = key->text();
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
        if (watched != table_->viewport()) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = table_->indexAt(mouse->position().toPoint());
        BrowseGesture g =
            BrowseGesture::of(event->type() == QEvent::MouseButtonDblClick ? BrowseGesture::DoubleClick
                              : mouse->button() == Qt::RightButton         ? BrowseGesture::RightClick
                                                                           : BrowseGesture::Click);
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
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 40;
        if (steps) report(BrowseGesture::of(BrowseGesture::Lines, -steps));
        return true;
    }
    default:
        return false;
    }
}

void BrowseBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int barWidth = bar_->sizeHint().width();
    table_->setGeometry(0, 0, std::max(0, width() - barWidth), height());
    bar_->setGeometry(width() - barWidth, 0, barWidth, height());
    placeEditors();
    report(BrowseGesture::of(BrowseGesture::Resized));
}

} // namespace karvento
