#pragma once

#include "common/browse_view.h"

#include <QPoint>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

class QMenu;
class QScrollBar;
class QTableView;

namespace karvento {

// A key code with a modifier, as the list reports keys.
constexpr int withModifier(int key, Qt::KeyboardModifier modifier) {
    return key | static_cast<int>(modifier);
}

// What the user did to a list, kept by the list control until its thread takes the event.
struct BrowseGesture {
    enum Kind {
        Key,         // key: code with modifiers
        Text,        // text: a printable character typed
        Click,       // row, column
        DoubleClick, // row, column
        RightClick,  // row, at
        Header,      // column, modifiers
        MenuItem,    // key: the item's number (1 Insert, 2 Change, 3 Delete, 4 View, 5 Select, 6 Print)
        Thumb,       // key: the thumb's place 0..1000, dropped there
        Lines,       // key: rows to move (negative: up), from the wheel or the scroll arrows
        Pages,       // key: pages to move
        Resized,
        EditKey, // key: a key pressed in an in-place entry
    };
    Kind kind = Key;
    int key = 0;
    int modifiers = 0;
    int row = -1;
    int column = -1;
    QString text;
    QPoint at;

    static BrowseGesture of(Kind kind, int key = 0) {
        BrowseGesture g;
        g.kind = kind;
        g.key = key;
        return g;
    }
};

// The list control: a table of the page's rows with headings, its own scroll bar whose thumb stands for
// the whole view, and in-place entries. It shows what it is given and reports gestures; it never reads.
// (No Q_OBJECT: find it with dynamic_cast, not qobject_cast.)
class BrowseBox : public QWidget {
public:
    explicit BrowseBox(QWidget* parent = nullptr);

    // Called for every gesture (the list posts its thread an event); the gesture waits in the queue.
    std::function<void()> onGesture;
    bool takeGesture(BrowseGesture& out);

    // Headings, widths in pixels (0: as Qt sizes it), which columns align to the right and the widest
    // text each shows: a column is never drawn too narrow for it.
    void setColumns(const std::vector<QString>& headings, const std::vector<int>& widths,
                    const std::vector<bool>& right = {}, const std::vector<QString>& widest = {});
    QString widestText(int column) const;
    void setHeading(int column, const QString& text);
    QString heading(int column) const;
    // Shows the rows (kept by the list, read when drawn) with one highlighted.
    void show(const std::vector<BrowseRow>& rows, int current);
    int rowCount() const;
    QString cellText(int row, int column) const;
    QColor cellBackground(int row, int column) const;
    void setCurrent(int row);
    int current() const;
    int visibleRows() const;
    void setThumb(int place); // 0..1000
    int thumb() const;

    // The pop-up menu at a place: items with their enabled state; choosing one reports MenuItem.
    void popup(const QPoint& at, const std::vector<std::pair<QString, bool>>& items,
               const std::vector<int>& numbers);
    QMenu* menu() const { return menu_; }

    // In-place entries over one row, each named after its column's heading. They lie over the table as
    // the list's own children, not inside the table's cells: a screen reader meets them in the window
    // (a table's cells hide any widget laid in them) and follows the focus into them.
    void startEdit(int row, const std::vector<int>& columns, const std::vector<QString>& texts, int focus);
    void endEdit();
    bool editing() const { return !editors_.empty(); }
    QString editText(int column) const;
    void focusEditor(int column);
    int editRow() const { return editRow_; }
    void insertBlankRow(int at);

    QTableView* table() const { return table_; }
    QScrollBar* scrollBar() const { return bar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void report(BrowseGesture g);
    void placeEditors();
    int cellChrome() const;
    void fitColumns();

    class Model;
    Model* model_;
    QTableView* table_;
    QScrollBar* bar_;
    QMenu* menu_ = nullptr;
    std::deque<BrowseGesture> gestures_;
    std::vector<std::pair<int, QWidget*>> editors_; // column, entry
    std::vector<QString> designHeadings_;           // the columns' names, without a sort's marks
    std::vector<QString> widest_;                   // by column
    std::vector<int> sizes_;                        // widths as set, widened for their widest texts
    int grown_ = 0;                                 // what the widening added
    bool fitPending_ = false;                       // into the box's width, once it is shown
    int editRow_ = -1;
};

} // namespace karvento
