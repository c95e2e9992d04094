#pragma once

#include "common/form_settings.h"
#include "common/typed_completion.h"

#include <QString>
#include <string>
#include <vector>

class QComboBox;

namespace karvento {

// The rows of a drop combo read from its table, and what the combo shows of the form field.
class FormDropCombo {
public:
    FormDropCombo(DropCombo settings, QComboBox* combo);
    const DropCombo& settings() const { return settings_; }
    QComboBox* combo() const { return combo_; }

    // Reads every row again and makes current the row of the form field's value. A stored value the
    // table lacks stays in the field and in the entry, with no row current.
    void fill();
    void showField();
    // The row whose shown text equals the text, letter case ignored; -1 when none.
    int find(const std::string& text) const;
    // Makes the row current and copies its value into the form field.
    void choose(int row);
    void clear(); // no row, an empty entry and a blank field

private:
    void complete(const QString& text);

    struct Row {
        std::string shown;
        std::string value;
    };
    DropCombo settings_;
    QComboBox* combo_;
    std::vector<Row> rows_;
    TypedCompletion typing_; // what the user typed since the combo last showed its field
};

} // namespace karvento
