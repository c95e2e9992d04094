#pragma once

#include "common/browse_settings.h"
#include "common/typed_completion.h"
#include "common/window_manager.h"
#include "platform/program_globals.h"

#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;

namespace karvento {

// A text a window edits through a control: a program-wide code (`GLO:CLAVE1`) or a window's own text.
struct TextVariable {
    std::function<std::string()> get;
    std::function<void(std::string_view)> set;

    template <std::size_t N> static TextVariable of(FixedText<N>& text) {
        return {[&text] { return text.text(); }, [&text](std::string_view value) { text = value; }};
    }
};

// A drop combo whose rows are every record of a table, bound to a variable of the window (a form's field
// has FormDropCombo instead).
struct WindowDropComboSettings {
    const Key* order = nullptr;        // the table and the order of the rows
    std::vector<BrowseColumn> columns; // what the drop list shows of a row; the first shows in the entry
    const Field* copied = nullptr;     // what choosing a row stores in the variable; null: the first column
    TextVariable variable;
    std::string picture = "@s40"; // how the entry shows the variable
    // After the combo stored or cleared the variable (each completion, each choice, each time it is left),
    // on the window's thread.
    std::function<void()> chosen;
};

// The rows are read once, when the window opens: the row holding the variable's value is current, and
// a value no row holds is cleared. Typing completes from the rows (case ignored), and the completed row's
// value is stored at once. Choosing a row stores its value; leaving the entry stores the value of the first
// row (in the table's order) that begins with the text, case ignored. A text that begins no row is cleared
// along with the variable and the focus goes back to the combo; nothing is ever added to the table. Every
// reset of the window shows the variable again, except while the user is typing into the combo. The window
// keeps it alive as long as itself.
class WindowDropCombo : public WindowComponent {
public:
    // Adds the combo (an editable QComboBox named `name`, its drop list in columns with headings).
    WindowDropCombo(WindowManager& window, WindowDropComboSettings settings, const QString& name,
                    QRect design = {}, int container = 0);
    int number() const { return number_; }
    QComboBox* combo() const { return combo_; }

    void Open(WindowManager& window) override;
    int TakeEvent(WindowManager& window, const ThreadEvent& event) override;
    void Reset(bool force) override;

private:
    struct Row {
        QString entry;     // the first column's text, as the entry shows it
        std::string value; // what the row stores in the variable
    };
    void fill();
    void show();
    void complete(const QString& text);
    void settle(WindowManager& window); // the text the user left, or the row chosen
    void store(const std::string& value);

    WindowDropComboSettings settings_;
    QComboBox* combo_ = nullptr;
    int number_ = 0;
    std::vector<Row> rows_;
    TypedCompletion typing_;
    int completed_ = -1; // the row typing completed to, stored at the window's next turn
    WindowManager* window_ = nullptr;
};

} // namespace karvento
