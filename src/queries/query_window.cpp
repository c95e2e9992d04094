/*
 * Builds query windows from declarations: the free functions each make a QueryControl of one kind,
 * and QueryWindow::buildControls expands date pairs through inOrder, then lets add make and bind
 * each control's widget. Declaration order carries meaning: a locator serves the next list, a
 * prompt names the next entry, combo or locator after it, a text speaks for the control right
 * after it, and a list can only depend on a list declared earlier. Tables open in declaration
 * order, the failing one counted, and close in reverse. runQuery forces a single instance, and a
 * second start only brings the window forward.
 */
#include "queries/query_window.h"

#include "common/accessibility.h"
#include "common/browse_box.h"
#include "common/vs_thread_mgr.h"
#include "dictionary/file_manager.h"
#include "dictionary/relation_manager.h"
#include "platform/program_globals.h"
#include "runtime/field_picture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace karvento::queries {

namespace {

// Fills in only the kind and the place; every other member keeps its default until the caller sets
// it.
QueryControl control(QueryControl::Kind kind, QRect at) {
    QueryControl c;
    c.kind = kind;
    c.at = at;
    return c;
}

// What a prompt calls the control it names: "&Destino:" names "Destino".
QString plain(QString prompt) {
    // Every '&' and ':' goes wherever it stands before trimming, so "Total &a pagar:" gives "Total
    // a pagar".
    return prompt.remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
}

// The controls in the window's order, a pair of date rows made into its six.
std::vector<QueryControl> inOrder(const std::vector<QueryControl>& declared) {
    std::vector<QueryControl> all;
    for (const QueryControl& c : declared) {
        if (c.kind != QueryControl::Kind::Dates) {
            all.push_back(c);
            continue;
        }
        // Each Dates control becomes six: prompt, entry and calendar button for GLO:FECHA1, then
        // the same for GLO:FECHA2 17 units lower. For a control at (10, 20) the "Start:" prompt
        // lies at (10, 21), its entry at (36, 20) and its calendar at (90, 19), and the "End:" row
        // at y 38, 37 and 36.
        for (int row = 0; row < 2; ++row) {
            std::int32_t& date = row == 0 ? GLO.FECHA1 : GLO.FECHA2;
            const QString name = row == 0 ? QStringLiteral("GLO:FECHA1") : QStringLiteral("GLO:FECHA2");
            const int x = c.at.x(), y = c.at.y() + 17 * row;
            all.push_back(
                prompt(row == 0 ? QStringLiteral("Start:") : QStringLiteral("End:"), {x, y + 1, 24, 10}));
            all.push_back(dateEntry(date, name, {x + 26, y, 50, 11}));
            // The calendar carries its entry's name, and the prompt pushed just before names the
            // entry when buildControls meets it.
            all.push_back(calendar(date, name, {x + 80, y - 1, 14, 13}));
        }
    }
    return all;
}

} // namespace

QueryControl sheet(const QString& tab, QRect at) {
    QueryControl c = control(QueryControl::Kind::Sheet, at);
    c.text = tab;
    return c;
}

QueryControl list(const QString& name, FileManager& table, BrowseSettings browse, QRect at) {
    QueryControl c = control(QueryControl::Kind::List, at);
    c.name = name;
    c.table = &table;
    c.browse = std::move(browse);
    return c;
}

QueryControl prompt(const QString& text, QRect at) {
    QueryControl c = control(QueryControl::Kind::Prompt, at);
    c.text = text;
    return c;
}

QueryControl text(const QString& text, QRect at) {
    QueryControl c = control(QueryControl::Kind::Text, at);
    c.text = text;
    return c;
}

QueryControl dateEntry(std::int32_t& date, const QString& name, QRect at) {
    QueryControl c = control(QueryControl::Kind::DateEntry, at);
    c.date = &date;
    c.name = name;
    return c;
}

// The entry's name is kept in name, so the button is tied to the entry it edits.
QueryControl calendar(std::int32_t& date, const QString& entry, QRect at) {
    QueryControl c = control(QueryControl::Kind::Calendar, at);
    c.date = &date;
    c.name = entry;
    return c;
}

// The size covers what inOrder lays out: x to x + 94 across and, from the first calendar at y - 1
// to the second calendar's bottom, 30 units down.
QueryControl dateRows(QPoint at) {
    return control(QueryControl::Kind::Dates, QRect(at, QSize(94, 30)));
}

// The picture is parsed once, when the control is made; the value is right-aligned only when the
// picture parses as a number picture, and the shown text is worked out from the field on each
// call, so the field must outlive the window.
QueryControl value(const Field& field, const std::string& picture, QRect at) {
    QueryControl c = control(QueryControl::Kind::Value, at);
    c.name = QString::fromStdString(field.def().label);
    const std::optional<Picture> shown = Picture::parse(picture);
    c.right = shown && shown->isNumber();
    c.shown = [&field, shown] { return QString::fromStdString(showField(field, shown)); };
    return c;
}

// A variable's value is always right-aligned whatever its picture, and is read through its
// reference each time the label is shown.
QueryControl value(const QString& name, const Decimal& variable, const std::string& picture, QRect at) {
    QueryControl c = control(QueryControl::Kind::Value, at);
    c.name = name;
    c.right = true;
    c.shown = [&variable, shown = Picture::parse(picture)] {
        return QString::fromStdString(showValue(variable, shown));
    };
    return c;
}

QueryControl combo(const QString& name, WindowDropComboSettings settings, QRect at,
                   std::function<void(QueryWindow&)> chosen) {
    QueryControl c = control(QueryControl::Kind::Combo, at);
    c.name = name;
    c.combo = std::move(settings);
    c.pressed = std::move(chosen);
    return c;
}

QueryControl button(const QString& text, QRect at, std::function<void(QueryWindow&)> pressed) {
    QueryControl c = control(QueryControl::Kind::Button, at);
    c.text = text;
    c.pressed = std::move(pressed);
    return c;
}

QueryControl locator(QRect at) {
    QueryControl c = control(QueryControl::Kind::Locator, at);
    c.name = QStringLiteral("?Locator");
    return c;
}

QueryControl closeButton(QRect at) {
    return control(QueryControl::Kind::Close, at);
}

// The column's SQL is found once, but the dates are read each time the filter is made, so every
// refresh uses the current GLO:FECHA1 and GLO:FECHA2, both bounds included.
std::function<ViewFilter()> inDateRange(const Field& date) {
    const std::string column = storage::columnSql(date.def());
    return [column] {
        return ViewFilter{"(" + column + " >= ? AND " + column + " <= ?)",
                          {std::int64_t{GLO.FECHA1}, std::int64_t{GLO.FECHA2}}};
    };
}

QueryWindow::QueryWindow(QueryDeclaration declaration)
    : WindowManager(declaration.window)
    , declaration_(std::move(declaration)) {}

QueryWindow::~QueryWindow() = default;

// Each Sheet control adds a tab widget with one tab named "?Tab:" and the plain caption; the
// control number of the last one is the one lowered after the loop.
void QueryWindow::buildControls() {
    int sheetNumber = 0;
    QLabel* naming = nullptr; // the prompt waiting for the control it names
    QLabel* text = nullptr;   // a text just before
    for (const QueryControl& c : inOrder(declaration_.controls)) {
        const int before = static_cast<int>(controls().size());
        if (c.kind == QueryControl::Kind::Sheet) {
            auto* tabs = new QTabWidget;
            tabs->setObjectName(QStringLiteral("?CurrentTab"));
            sheetNumber = addControl(tabs, ControlKind::Sheet, c.at);
            widget(addTab(sheetNumber, c.text))->setObjectName(QStringLiteral("?Tab:") + plain(c.text));
            continue;
        }
        // A value is read by the text right before it ("Total:").
        add(c, c.spoken.isEmpty() && text ? spokenName(text->text()) : c.spoken);
        // An explicit spoken name wins; otherwise a value takes the text of a Text control only
        // when that text came immediately before it. The control count from before add finds the
        // widget add made, or null when it added none.
        QWidget* added = static_cast<int>(controls().size()) > before ? controls()[before].widget : nullptr;
        text = c.kind == QueryControl::Kind::Text ? qobject_cast<QLabel*>(added) : nullptr;
        // A prompt waits past other kinds of controls until a date entry, combo or locator takes
        // it, and a later prompt replaces one still waiting; the taker becomes its buddy and gets
        // the prompt's plain text as its accessible name.
        if (c.kind == QueryControl::Kind::Prompt) {
            naming = qobject_cast<QLabel*>(added);
        } else if (naming && (c.kind == QueryControl::Kind::DateEntry ||
                              c.kind == QueryControl::Kind::Combo || c.kind == QueryControl::Kind::Locator)) {
            naming->setBuddy(added);
            naming->setObjectName(QStringLiteral("?") + c.name + QStringLiteral(":Prompt"));
            added->setAccessibleName(plain(naming->text()));
            naming = nullptr;
        }
    }
    // The controls lie over the sheet laid among them.
    if (sheetNumber) widget(sheetNumber)->lower();
}

void QueryWindow::add(const QueryControl& c, const QString& spoken) {
    using Kind = QueryControl::Kind;
    // Sheets are made in buildControls and date pairs are already expanded by inOrder, so neither
    // kind has anything to add here.
    switch (c.kind) {
    case Kind::Sheet:
    case Kind::Dates:
        break;
    case Kind::List: {
        auto* box = new BrowseBox;
        box->setObjectName(c.name);
        BrowseSettings settings = c.browse;
        settings.list = addControl(box, ControlKind::List, c.at, 0, ControlRole::BrowseList);
        // An incremental locator with no entry of its own takes the last locator declared, which
        // is then cleared so it serves only this one list.
        for (BrowseOrder& order : settings.orders)
            if (order.locator == LocatorKind::Incremental && !order.locatorEntry)
                order.locatorEntry = locator_;
        locator_ = 0;
        if (!FirstField) FirstField = settings.list;
        // A list of the rows of another list's highlighted row shows none while that list has no row.
        for (BrowseOrder& order : settings.orders) {
            if (!order.rangeParent) continue;
            for (const auto& parent : lists_) {
                if (&parent->view().primary().buffer() != &order.rangeParent->owner()) continue;
                order.pendingWhile([upper = parent.get()] {
                    return upper->rows().empty() ? QStringLiteral("No row is selected above.") : QString();
                });
                break;
            }
        }
        // The browse is built only after the list's number, the locator and the pending rules are
        // in the settings it is given.
        lists_.push_back(std::make_unique<BrowseClass>(*this, *c.table, std::move(settings)));
        break;
    }
    case Kind::Prompt:
    case Kind::Text: {
        auto* label = new QLabel(c.text);
        addControl(label, c.kind == Kind::Prompt ? ControlKind::Prompt : ControlKind::String, c.at);
        break;
    }
    case Kind::DateEntry: {
        auto* entry = new QLineEdit;
        entry->setObjectName(c.name);
        // The entry edits the date variable itself, the same one its calendar button changes.
        bindDate(*this, addControl(entry, ControlKind::Entry, c.at), DateVariable::of(*c.date));
        break;
    }
    case Kind::Calendar:
        parts_.push_back(std::make_unique<CalendarButton>(*this, c.name, DateVariable::of(*c.date), c.at));
        break;
    case Kind::Value: {
        auto* label = new QLabel;
        label->setObjectName(c.name);
        // Marked as a shown value only when it has a spoken name, given or taken from the text
        // before it.
        if (!spoken.isEmpty()) markAsShownValue(label, spoken);
        if (c.right) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bind(addControl(label, ControlKind::String, c.at), {c.shown, {}});
        break;
    }
    case Kind::Combo: {
        WindowDropComboSettings settings = c.combo;
        // The declared callback takes the window, so it is wrapped to pass this one; a combo
        // declared with none keeps the settings' own.
        if (c.pressed) settings.chosen = [this, chosen = c.pressed] { chosen(*this); };
        parts_.push_back(std::make_unique<WindowDropCombo>(*this, std::move(settings), c.name, c.at));
        break;
    }
    case Kind::Button: {
        auto* push = new QPushButton(c.text);
        push->setObjectName(QStringLiteral("?") + plain(c.text));
        // The button's number is kept with its callback, which may be empty; TakeAccepted runs it
        // on a press.
        buttons_.emplace_back(addControl(push, ControlKind::Button, c.at), c.pressed);
        break;
    }
    case Kind::Close:
        addControl(new QPushButton, ControlKind::Button, c.at, 0, ControlRole::Close);
        break;
    case Kind::Locator: {
        auto* entry = new QLineEdit;
        entry->setObjectName(c.name);
        // Kept until the next list takes it, as worked out in the List case.
        locator_ = addControl(entry, ControlKind::Entry, c.at);
        break;
    }
    }
}

// A related table is told so before it opens; opening stops at the first result other than Benign,
// and that result is returned.
int QueryWindow::openFiles() {
    for (const QueryTable& t : declaration_.tables) {
        if (t.related) t.table->SetOpenRelated();
        const int rc = t.table->Open();
        ++opened_; // counted open even when it failed: it closes again
        if (rc != Level::Benign) return rc;
    }
    return Level::Benign;
}

// Walks the counter down, closing the tables in the reverse of their opening order and the failed
// one among them.
void QueryWindow::closeFiles() {
    for (; opened_ > 0; --opened_)
        declaration_.tables[opened_ - 1].table->Close();
}

// On GainFocus the base handling is skipped: the thread manager is told and the window reset, and
// its lists are not read again here.
int QueryWindow::TakeWindowEvent() {
    // Brought forward by a second start: shown again, read again only when it asks so itself.
    if (event().kind == EventKind::GainFocus) {
        VSThreadMgr.OnGainFocus(Opened);
        Reset();
        return Level::Benign;
    }
    return WindowManager::TakeWindowEvent();
}

// The declared callbacks run before the base handling, and a button declared with none only gets
// that handling.
int QueryWindow::TakeAccepted() {
    for (const auto& [number, pressed] : buttons_)
        if (number == event().control && pressed) pressed(*this);
    return WindowManager::TakeAccepted();
}

// Every query window is made single-instance, whatever its declaration asked.
std::uint8_t runQuery(QueryDeclaration declaration) {
    declaration.window.oneInstance = true;
    QueryWindow ThisWindow(std::move(declaration));
    return ThisWindow.Run();
}

} // namespace karvento::queries
