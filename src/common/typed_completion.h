#pragma once

#include <QString>
#include <functional>

class QLineEdit;

namespace karvento {

// What the user types into a drop combo's entry, completed from its rows: the first row that begins with
// the typed text (case ignored) fills the entry, its rest selected so that typing goes on over it;
// Backspace over a completion removes one typed character as well.
class TypedCompletion {
public:
    // The user changed the entry's text: answers the row to complete to (the first of `rows` whose text
    // begins with what was typed), -1 for none or when the text was shortened.
    int edited(QLineEdit* entry, const QString& text, int rows, const std::function<QString(int)>& rowText);
    // The entry shows that row's text now: the part not typed is selected.
    void completed(QLineEdit* entry, const QString& rowText);
    // The entry shows a value again: nothing is typed.
    void clear();
    bool typing() const { return !typed_.isEmpty(); }

private:
    QString typed_;
    bool completed_ = false; // the rest of a row follows the typed text, selected
};

} // namespace karvento
