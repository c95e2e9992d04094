#pragma once

#include "common/window_look.h"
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
    QString captionAtOpen; // what the caller names the range by, in place of the title once open; empty: none
};

// The light green of the panel behind the groups of the date-and-code and services-due filters.
inline constexpr std::uint32_t FilterPanelColour = 0x00A2ECA7;

// A filter window as data: the window, an optional panel around the groups, the groups and their entries,
// and "Save" with its place. The window edits the program-wide values themselves (no copy) and holds no
// table.
struct FilterWindowDeclaration {
    WindowSettings window;
    QRect panel;             // empty: none
    QColor panelColour;      // invalid: a sunken frame on the window's colour
    QFont captionFont = [] { // the groups' captions
        QFont bold = windowFont(QStringLiteral("Arial"), 8);
        bold.setBold(true);
        return bold;
    }();
    QFont promptFont = windowFont(QStringLiteral("Arial"), 8);
    std::optional<QFont> entryFont; // the entries and "Save"; empty: the window's
    std::vector<RangeGroup> groups;
    QRect save;
    QString saveTip;
    std::vector<RangeValue> todayAtOpen; // dates (Fecha1, Fecha2) set to today each time the window opens
    bool closesOnSave = false;           // Save closes the window once its report is under way
};

// A filter window: Save takes what the entries show into the range and calls `onSave` on the window's
// thread; the window then stays open for another Save until its close box, unless it closes on Save.
class FilterWindow : public WindowManager {
public:
    FilterWindow(FilterWindowDeclaration declaration, std::function<void(FilterWindow&)> onSave);

    int TakeAccepted() override;
    int TakeWindowEvent() override;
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
    std::vector<int> boxes_; // the group boxes, in declaration order
    int save_ = 0;
};

} // namespace karvento::reports
