/*
 * Keeps an editable combo box in step with a form field and a column of a table. fill reads every
 * record into rows_ as pairs of shown text and copied value, sorts them unless record order is
 * asked for, and loads the shown texts into the combo. showField, choose and clear then move
 * values between the field and the combo with its signals blocked. Typed text goes through
 * complete, which picks a row by prefix and chooses it.
 */
#include "common/form_drop_combo.h"

#include "common/window_look.h"
#include "dictionary/session.h"
#include "runtime/collation.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

namespace karvento {

FormDropCombo::FormDropCombo(DropCombo settings, QComboBox* combo)
    : settings_(std::move(settings))
    , combo_(combo) {
    // Without a copied column, the shown column's text is also the value stored in the field.
    if (!settings_.copied) settings_.copied = settings_.shown;
    combo_->setEditable(true);
    // The combo never adds typed text as an item and has no completer of its own; completion is
    // done only by complete through typing_.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);
    if (settings_.dropRows > 0) combo_->setMaxVisibleItems(settings_.dropRows);
    if (!settings_.heading.isEmpty()) {
        // The dropped rows under their heading.
        auto* rows = new QTableView;
        rows->horizontalHeader()->setStretchLastSection(true);
        rows->horizontalHeader()->setSectionsClickable(false);
        rows->verticalHeader()->hide();
        rows->setShowGrid(false);
        rows->setSelectionBehavior(QAbstractItemView::SelectRows);
        rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
        rows->setWordWrap(false);
        combo_->setView(rows);
        // The heading is set on column 0 of the combo's model, which the table view shows as its
        // header.
        combo_->model()->setHeaderData(0, Qt::Horizontal, settings_.heading);
    }
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_,
                     [this](const QString& text) { complete(text); });
}

// Typing completes from the first row that starts with the typed text, case ignored, and the row's value
// goes into the field.
void FormDropCombo::complete(const QString& text) {
    const int row = typing_.edited(combo_->lineEdit(), text, static_cast<int>(rows_.size()),
                                   [this](int i) { return QString::fromStdString(rows_[i].shown); });
    // A negative answer means no row starts with the typed text; the field is then left unchanged.
    if (row < 0) return;
    choose(row);
    typing_.completed(combo_->lineEdit(), QString::fromStdString(rows_[row].shown));
}

void FormDropCombo::fill() {
    FileManager& table = session().access(settings_.shown->owner().def());
    // The table's buffer may hold a record the form shows elsewhere.
    const SavedFile kept = table.SaveFile();
    rows_.clear();
    table.Set();
    // The read starts from the beginning and stops at the first answer other than Benign.
    while (table.Next() == Level::Benign)
        rows_.push_back({settings_.shown->text(), settings_.copied->text()});
    table.RestoreFile(kept);
    // stable_sort keeps record order among rows whose shown texts compare equal under compareKeys.
    if (!settings_.recordOrder)
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const Row& a, const Row& b) { return compareKeys(a.shown, b.shown) < 0; });
    const QSignalBlocker quiet(combo_);
    combo_->clear();
    for (const Row& row : rows_) {
        combo_->addItem(QString::fromStdString(row.shown));
        // The count is 1, 3 and 5 after the first, third and fifth items, so rows 0, 2 and 4 get
        // the odd-bar colour.
        if (settings_.greenBar && combo_->count() % 2 == 1)
            combo_->setItemData(combo_->count() - 1, bgrColor(GreenBarOdd), Qt::BackgroundRole);
    }
    showField();
}

void FormDropCombo::showField() {
    const std::string value = settings_.formField->text();
    const QSignalBlocker quiet(combo_);
    int current = -1;
    // An empty field matches no row and leaves index -1. Otherwise the first row whose copied
    // value equals the field is selected, while the edit text shows the field's own value.
    if (!value.empty())
        for (std::size_t i = 0; i < rows_.size() && current < 0; ++i)
            if (keysEqual(rows_[i].value, value)) current = static_cast<int>(i);
    combo_->setCurrentIndex(current);
    combo_->setEditText(QString::fromStdString(value));
    typing_.clear();
}

int FormDropCombo::find(const std::string& text) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (keysEqual(rows_[i].shown, text)) return static_cast<int>(i);
    return -1;
}

void FormDropCombo::choose(int row) {
    *settings_.formField = rows_[row].value;
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(row);
    combo_->setEditText(QString::fromStdString(rows_[row].shown));
}

void FormDropCombo::clear() {
    settings_.formField->clear();
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(-1);
    combo_->setEditText(QString());
}

} // namespace karvento
