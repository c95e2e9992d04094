#pragma once

#include "common/window_manager.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace karvento::reports {

// The program-wide range a filter window edits: GLO:FECHA1, GLO:FECHA2 (dates, "@d6"), GLO:CLAVE1 and
// GLO:CLAVE2 (codes, "@s10").
enum class RangeValue { Fecha1, Fecha2, Clave1, Clave2 };

// A prompt and the entry of one range value, placed as the window's description gives them.
struct RangeEntry {
    QString prompt;
    RangeValue value;
    QRect promptAt;
    QRect entryAt;
    QString tip; // cleared at open like every entry's; kept for the description's sake
};

// A captioned group of range entries.
struct RangeGroup {
    QString title;
    QRect at;
    std::vector<RangeEntry> entries;
};

// A filter window as data: the window, an optional panel around the groups, the groups and their entries,
// and "Save" with its place. The window edits the program-wide values themselves (no copy) and holds no
// table.
struct FilterWindowDeclaration {
    WindowSettings window;
    QRect panel;        // empty: none
    QColor panelColour; // invalid: a sunken frame on the window's colour
    QFont captionFont;  // the groups' captions
    QFont promptFont;
    std::optional<QFont> entryFont; // the entries and "Save"; empty: the window's
    std::vector<RangeGroup> groups;
    QRect save;
    QString saveTip;
};

// A filter window: Save takes what the entries show into the range and calls `onSave` on the window's
// thread; what closes the window (its close box, or onSave posting a close) is the window's own.
class FilterWindow : public WindowManager {
public:
    FilterWindow(FilterWindowDeclaration declaration, std::function<void(FilterWindow&)> onSave);

    int TakeAccepted() override;
    // The entry of that range value; 0 for none.
    int entryOf(RangeValue value) const;
    // The group that holds that entry, for a caption given at open.
    int groupOf(RangeValue value) const;

protected:
    void buildControls() override;

private:
    FilterWindowDeclaration declaration_;
    std::function<void(FilterWindow&)> onSave_;
    std::vector<std::pair<RangeValue, int>> entries_;
    std::vector<std::pair<RangeValue, int>> groups_;
    int save_ = 0;
};

} // namespace karvento::reports
