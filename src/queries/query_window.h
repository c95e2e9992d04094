#pragma once

#include "common/browse_class.h"
#include "common/browse_settings.h"
#include "common/date_entry.h"
#include "common/window_drop_combo.h"
#include "common/window_manager.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace karvento {
class RelationManager;
class FileManager;
} // namespace karvento

namespace karvento::queries {

class QueryWindow;

// One control of a query window, in the window's order, placed in window units.
struct QueryControl {
    enum class Kind {
        Sheet,
        List,
        Prompt,
        Text,
        DateEntry,
        Calendar,
        Dates,
        Value,
        Combo,
        Button,
        Close,
        Locator
    };
    Kind kind = Kind::Text;
    QRect at;
    QString text; // the prompt's, text's, tab's or button's
    QString name; // the control's object name
    FileManager* table = nullptr;
    BrowseSettings browse;
    std::int32_t* date = nullptr;
    std::function<QString()> shown; // what a value shows
    bool right = false;
    WindowDropComboSettings combo;
    std::function<void(QueryWindow&)> pressed; // a button pressed, a combo's variable set
    QString spoken;                            // a value's name for a screen reader; empty: the text before

    QueryControl& spokenAs(QString name) {
        spoken = std::move(name);
        return *this;
    }
};

// The controls, by kind. Lists are read in the order they come: a list whose order is ranged on a field of
// an earlier list's table (`BrowseOrder::rangedOn`) shows the rows of that list's highlighted row, and none
// while that list is empty.
QueryControl sheet(const QString& tab, QRect at);
QueryControl list(const QString& name, FileManager& table, BrowseSettings browse, QRect at);
QueryControl prompt(const QString& text, QRect at); // names the entry or combo that follows it
QueryControl text(const QString& text, QRect at);
// A program-wide date (`GLO:FECHA1`) typed through "@d6" and taken when the entry is left.
QueryControl dateEntry(std::int32_t& date, const QString& name, QRect at);
QueryControl calendar(std::int32_t& date, const QString& entry, QRect at);
// The program-wide range one row under the other from `at`: "Start:" with `GLO:FECHA1`'s entry and its
// calendar button, then "End:" with `GLO:FECHA2`'s.
QueryControl dateRows(QPoint at);
// A field of the highlighted rows' buffers, or a window's own value, through a picture.
QueryControl value(const Field& field, const std::string& picture, QRect at);
QueryControl value(const QString& name, const Decimal& variable, const std::string& picture, QRect at);
// A drop combo; `chosen` runs each time it stores or clears its variable.
QueryControl combo(const QString& name, WindowDropComboSettings settings, QRect at,
                   std::function<void(QueryWindow&)> chosen);
QueryControl button(const QString& text, QRect at, std::function<void(QueryWindow&)> pressed);
// The entry of the incremental locator of the list that follows it ("?Locator"): keys typed in the list
// collect there, and a text accepted in it positions the list.
QueryControl locator(QRect at);
QueryControl closeButton(QRect at);

// The tables a query opens when its window opens (with the tables related to them, or alone) and closes
// again when it closes.
struct QueryTable {
    RelationManager* table = nullptr;
    bool related = false;
};

struct QueryDeclaration {
    WindowSettings window;
    std::vector<QueryTable> tables;
    std::vector<QueryControl> controls;
};

// A read-only query window: lists with no edit action, strings that follow their rows, dates with their
// calendars, totals. The window regaining the focus (a second start) shows it again without reading.
class QueryWindow : public WindowManager {
public:
    explicit QueryWindow(QueryDeclaration declaration);
    ~QueryWindow() override;
    BrowseClass& list(std::size_t index) const { return *lists_.at(index); }

    int TakeWindowEvent() override;
    int TakeAccepted() override;

protected:
    void buildControls() override;
    int openFiles() override;
    void closeFiles() override;

private:
    void add(const QueryControl& control,
             const QString& spoken); // spoken: a value's name, for a screen reader

    QueryDeclaration declaration_;
    std::vector<std::unique_ptr<BrowseClass>> lists_;
    std::vector<std::unique_ptr<WindowComponent>> parts_; // calendars and combos
    std::vector<std::pair<int, std::function<void(QueryWindow&)>>> buttons_;
    std::size_t opened_ = 0;
    int locator_ = 0; // the locator entry waiting for its list
};

std::uint8_t runQuery(QueryDeclaration declaration);

// The filter of a list over the program-wide date range: the date field from `GLO:FECHA1` to
// `GLO:FECHA2`, both included, read at each reading of the list.
std::function<ViewFilter()> inDateRange(const Field& date);

} // namespace karvento::queries
