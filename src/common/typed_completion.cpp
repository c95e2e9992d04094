/*
 * Keeps what the user has typed, apart from any completion shown after it. `edited` picks a row to
 * complete to. The caller then fills the entry and calls `completed`, which selects the untyped
 * rest. `clear` forgets the typing once the entry shows a value again.
 */
#include "common/typed_completion.h"

#include <QLineEdit>

namespace karvento {

int TypedCompletion::edited(QLineEdit* entry, const QString& text, int rows,
                            const std::function<QString(int)>& rowText) {
    const bool completed = completed_;
    completed_ = false;
    // When the text is shortened after a completion, one more typed character is dropped. For
    // example, "Ca" completed to "Canada": Backspace deletes the selected "nada", leaving "Ca",
    // and the entry becomes "C".
    if (text.size() <= typed_.size()) {
        typed_ = text;
        if (completed && !text.isEmpty()) {
            typed_.chop(1);
            entry->setText(typed_);
        }
        return -1;
    }
    typed_ = text;
    // The first matching row wins.
    for (int i = 0; i < rows; ++i)
        if (rowText(i).startsWith(typed_, Qt::CaseInsensitive)) return i;
    return -1;
}

void TypedCompletion::completed(QLineEdit* entry, const QString& rowText) {
    entry->setSelection(static_cast<int>(typed_.size()), static_cast<int>(rowText.size() - typed_.size()));
    // A completion counts only when the row adds characters after the typed text.
    completed_ = rowText.size() > typed_.size();
}

void TypedCompletion::clear() {
    typed_.clear();
    completed_ = false;
}

} // namespace karvento
