/*
 * An editable combo whose rows are read from a table in the order of `settings_.order`. Each row
 * keeps its first column's text as the entry and the copied field's text as the value. `fill`
 * loads the rows and `show` displays the variable. Typing goes through `TypedCompletion` in
 * `complete`, which posts `NewSelection`. `TakeEvent` stores the completed row on `NewSelection`
 * and settles the typed text on `Accepted`. `store` writes the variable and calls `chosen`.
 */
#include "common/window_drop_combo.h"

#include "common/browse_view.h"
#include "common/window_look.h"
#include "dictionary/file_manager.h"
#include "dictionary/session.h"
#include "runtime/collation.h"
#include "runtime/picture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <optional>
#include <utility>

namespace karvento {

WindowDropCombo::WindowDropCombo(WindowManager& window, WindowDropComboSettings settings, const QString& name,
                                 QRect design, int container)
    : settings_(std::move(settings))
    , window_(&window) {
    // Without an explicit copied field, the first column's field is copied.
    if (!settings_.copied && !settings_.columns.empty()) settings_.copied = settings_.columns.front().field;
    combo_ = new QComboBox;
    combo_->setObjectName(name);
    combo_->setEditable(true);
    // Typed text is never added as an item, and Qt's own completer is off, so only
    // `TypedCompletion` completes.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);
    auto* list = new QTreeView;
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(false);
    combo_->setView(list);
    combo_->setModel(new QStandardItemModel(0, static_cast<int>(settings_.columns.size()), combo_));
    // `number_` is the control number that `TakeEvent` matches events against.
    number_ = window.addControl(combo_, ControlKind::DropCombo, design, container);
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_,
                     [this](const QString& text) { complete(text); });
    window.addComponent(this);
}

void WindowDropCombo::Open(WindowManager&) {
    fill();
}

void WindowDropCombo::fill() {
    FileManager& table = session().access(settings_.order->field().owner().def());
    // The table's buffer may hold a record the window shows elsewhere.
    const SavedFile kept = table.SaveFile();
    std::vector<std::optional<Picture>> pictures;
    for (const BrowseColumn& c : settings_.columns)
        pictures.push_back(Picture::parse(c.picture));
    auto* model = static_cast<QStandardItemModel*>(combo_->model());
    // Blocking keeps the rebuild of the model from emitting the combo's change signals.
    const QSignalBlocker quiet(combo_);
    model->removeRows(0, model->rowCount());
    rows_.clear();
    table.buffer().clear(); // from the first key value on
    table.Set(*settings_.order);
    while (table.Next() == Level::Benign) {
        QList<QStandardItem*> cells;
        for (std::size_t c = 0; c < settings_.columns.size(); ++c)
            cells.append(new QStandardItem(columnText(settings_.columns[c], pictures[c]).trimmed()));
        // The entry is the first column's trimmed text; the value is the copied field's text as
        // read.
        rows_.push_back({cells.front()->text(), settings_.copied->text()});
        model->appendRow(cells);
    }
    table.RestoreFile(kept);
    auto* list = static_cast<QTreeView*>(combo_->view());
    const DialogUnits units(combo_->font());
    int width = 0;
    model->setHorizontalHeaderLabels([&] {
        QStringList headings;
        for (const BrowseColumn& c : settings_.columns)
            headings.append(c.heading);
        return headings;
    }());
    for (std::size_t c = 0; c < settings_.columns.size(); ++c) {
        list->setColumnWidth(static_cast<int>(c), units.x(settings_.columns[c].width));
        width += units.x(settings_.columns[c].width);
    }
    // The list is at least as wide as all its columns plus a vertical scrollbar and 4 pixels.
    list->setMinimumWidth(width + list->verticalScrollBar()->sizeHint().width() + 4);
    // A value that no row holds is no choice.
    const std::string value = settings_.variable.get();
    // An empty value needs no row.
    bool held = value.empty();
    for (const Row& row : rows_)
        held = held || keysEqual(row.value, value);
    // The value is cleared directly, so `chosen` is not called.
    if (!held) settings_.variable.set({});
    show();
}

void WindowDropCombo::show() {
    const std::string value = settings_.variable.get();
    int current = -1;
    if (!value.empty())
        for (std::size_t i = 0; i < rows_.size() && current < 0; ++i)
            if (keysEqual(rows_[i].value, value)) current = static_cast<int>(i);
    const std::optional<Picture> picture = Picture::parse(settings_.picture);
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(current);
    // The edit shows the variable through the combo's picture, not the row's entry text.
    combo_->setEditText(QString::fromStdString(picture ? picture->format(value) : value).trimmed());
    typing_.clear();
}

// Typing happens outside the window's thread: the completed row is stored when the window takes its event.
void WindowDropCombo::complete(const QString& text) {
    const int row = typing_.edited(combo_->lineEdit(), text, static_cast<int>(rows_.size()),
                                   [this](int i) { return rows_[i].entry; });
    if (row < 0) return;
    const QSignalBlocker quiet(combo_);
    // The line edit is filled and its untyped rest selected with the combo's signals blocked.
    combo_->lineEdit()->setText(rows_[row].entry);
    typing_.completed(combo_->lineEdit(), rows_[row].entry);
    // The row is only remembered here; it is stored when the window takes `NewSelection`.
    completed_ = row;
    window_->post(EventKind::NewSelection, number_);
}

int WindowDropCombo::TakeEvent(WindowManager& window, const ThreadEvent& event) {
    if (event.control != number_) return Level::Benign;
    if (event.kind == EventKind::Accepted) {
        settle(window);
    } else if (event.kind == EventKind::NewSelection && completed_ >= 0) {
        const int row = std::exchange(completed_, -1);
        // The bounds check covers rows that a new `fill` has removed since the event was posted.
        if (row < static_cast<int>(rows_.size())) store(rows_[row].value);
    }
    return Level::Benign;
}

void WindowDropCombo::settle(WindowManager& window) {
    completed_ = -1;
    const QString text = combo_->currentText().trimmed();
    const int chosen = combo_->currentIndex();
    int row = -1;
    // A current index counts only when its entry still equals the text. Otherwise, the first row
    // starting with the text is taken, so "ca" picks "Canada".
    if (chosen >= 0 && chosen < static_cast<int>(rows_.size()) && rows_[chosen].entry == text) {
        row = chosen; // picked from the drop list
    } else if (!text.isEmpty()) {
        for (std::size_t i = 0; i < rows_.size() && row < 0; ++i)
            if (rows_[i].entry.startsWith(text, Qt::CaseInsensitive)) row = static_cast<int>(i);
    }
    typing_.clear();
    store(row >= 0 ? rows_[row].value : std::string());
    show();
    // Text that matches no row stores an empty value, then the focus goes back to the control.
    if (row < 0 && !text.isEmpty()) window.select(number_);
}

void WindowDropCombo::store(const std::string& value) {
    settings_.variable.set(value);
    if (settings_.chosen) settings_.chosen();
}

// While the combo has focus and the user is typing, a reset leaves the text alone.
void WindowDropCombo::Reset(bool) {
    // What the user is typing stays until the combo is left.
    if (!((combo_->hasFocus() || combo_->lineEdit()->hasFocus()) && typing_.typing())) show();
}

} // namespace karvento
