// Pictures of the driver list and the driver form (its three tabs), the dealer form's contacts, the
// insurance policies, the date-and-code filter window, the services-due report, the fuel loads by gas
// station and the repair parts by category in their previews, the creditor list by name and the item form
// for the documentation, taken from the running program over a generated fleet. The creditor and item lists
// open only from other forms, so a stand-in for those forms calls each one with the select request on a
// thread of its own. Run under a virtual display, with a window manager to maximise the report's preview:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs catalogues'
#include "app/main_frame.h"
#include "app/program.h"
#include "common/requests.h"
#include "dictionary/session.h"
#include "fleet/fleet_fixture.h"
#include "platform/program_globals.h"
#include "platform/thread_windows.h"
#include "reports/filtro_fecha_unidad.h"
#include "runtime/date.h"
#include "runtime/logical_thread.h"
#include "shots/shots.h"
#include "trips/creditors.h"
#include "trips/products.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <type_traits>

using namespace karvento;

namespace {

QAction* command(int number) {
    for (QAction* action : frameWindow()->findChildren<QAction*>())
        if (action->data().toInt() == number) return action;
    return nullptr;
}

QMdiSubWindow* subWindow(const QString& title) {
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList())
        if (sub->windowTitle() == title) return sub;
    return nullptr;
}

void clickIn(const QString& title, const QString& text) {
    QMdiSubWindow* window = subWindow(title);
    for (QPushButton* b : window ? window->findChildren<QPushButton*>() : QList<QPushButton*>{})
        if (b->text() == text) b->click();
}

// What the expense or sale form does when its code is looked up: the list, on a thread of its own here.
void selectFrom(void (*list)()) {
    Scheduler::instance().start([list] {
        session().GlobalRequest = SelectRecord;
        list();
    });
}

void save(const char* name) {
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(
            shots::pictures().folder.filePath(QString::fromUtf8(name)))) {
        std::fprintf(stderr, "could not write %s\n", name);
        shots::pictures().allSaved = false;
    }
}

// Steps half a second apart, each after the program has shown what the one before asked for.
// A step acts once the window it needs is on screen; a window still to come is looked for again every
// 600 ms, for half a minute at the most.
struct Step {
    template <class Act>
    requires std::is_invocable_r_v<void, Act&> Step(Act act)
        : act(std::move(act)) {}
    Step(std::function<bool()> ready, std::function<void()> act)
        : ready(std::move(ready))
        , act(std::move(act)) {}
    std::function<bool()> ready = [] { return true; };
    std::function<void()> act;
};

void steps(std::vector<Step> list, std::size_t at = 0, int tries = 0) {
    if (at == list.size()) return;
    QTimer::singleShot(at == 0 ? 1500 : 600, [list, at, tries] {
        if (!list[at].ready()) {
            if (tries < 50) return steps(list, at, tries + 1);
            std::fprintf(stderr, "step %zu found no window to act on\n", at);
            shots::pictures().allSaved = false;
            return requestFrameClose();
        }
        list[at].act();
        steps(list, at + 1);
    });
}

QWidget* shown(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
}

// Types into the entries of a filter window in order and presses "Save".
void typeAndSave(QWidget* window, const std::vector<QString>& typed) {
    const QList<QLineEdit*> entries = window->findChildren<QLineEdit*>();
    for (int i = 0; i < entries.size() && i < int(typed.size()); ++i)
        entries[i]->setText(typed[std::size_t(i)]);
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Save")) b->click();
}

// The year up to today and a range of codes, as typed into the date-and-code filter window.
std::vector<QString> lastYear(const char* first, const char* last) {
    const auto typed = [](std::int32_t day) {
        const CivilDate date = *civilDate(day);
        return QStringLiteral("%1/%2/%3").arg(date.day).arg(date.month, 2, 10, QChar(u'0')).arg(date.year);
    };
    const std::int32_t today = karvento::clock().today();
    return {typed(addDays(today, -365)), typed(today), QString::fromUtf8(first), QString::fromUtf8(last)};
}

QString insurerCode; // the first driver's, as generated

// Types into the named entry of a child window and leaves it, as Tab does.
void typeInto(const QString& title, const QString& name, const QString& text) {
    QMdiSubWindow* window = subWindow(title);
    auto* entry = window ? window->findChild<QLineEdit*>(name) : nullptr;
    if (!entry) return;
    if (insurerCode.isEmpty()) insurerCode = entry->text().trimmed();
    entry->setFocus();
    entry->setText(text);
    entry->setModified(true);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(entry, &tab);
}

void takePictures() {
    steps({
        // At the frame's own size: the driver form looks up a code no insurer has, and the insurer list
        // opens wholly inside the frame.
        [] { command(-5)->trigger(); }, // Files > Drivers
        [] { clickIn(QStringLiteral("Drivers"), QStringLiteral("&Change")); },
        [] {
            typeInto(QStringLiteral("Change record"), QStringLiteral("CHO:ASEGURADORA"), QStringLiteral("B"));
        },
        {[] { return subWindow(QStringLiteral("Insurance companies")) != nullptr; },
         [] { save("driver-insurer-lookup.png"); }},
        [] { clickIn(QStringLiteral("Insurance companies"), QStringLiteral("&Close")); },
        // The code as it was, so that Cancel has nothing to ask.
        [] { typeInto(QStringLiteral("Change record"), QStringLiteral("CHO:ASEGURADORA"), insurerCode); },
        [] { clickIn(QStringLiteral("Change record"), QStringLiteral("&Cancel")); },
        [] { clickIn(QStringLiteral("Drivers"), QStringLiteral("&Close")); },
        // The rest over the whole screen.
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            command(-5)->trigger(); // Files > Drivers
        },
        [] {
            if (QMdiSubWindow* list = subWindow(QStringLiteral("Drivers"))) list->resize(520, 420);
        },
        [] { save("drivers-list.png"); },
        [] { clickIn(QStringLiteral("Drivers"), QStringLiteral("&Change")); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record"))) form->move(540, 10);
        },
        [] { save("driver-form-data.png"); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record")))
                form->findChild<QTabWidget*>()->setCurrentIndex(1);
        },
        [] { save("driver-form-insurance.png"); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record")))
                form->findChild<QTabWidget*>()->setCurrentIndex(2);
        },
        [] { save("driver-form-picture.png"); },
        // The first dealer's contacts, and the insurance policies.
        [] { clickIn(QStringLiteral("Change record"), QStringLiteral("&Cancel")); },
        [] { clickIn(QStringLiteral("Drivers"), QStringLiteral("&Close")); },
        [] { command(-14)->trigger(); }, // Files > Car sellers
        [] { clickIn(QStringLiteral("Car sellers"), QStringLiteral("&Change")); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record")))
                form->findChild<QTabWidget*>()->setCurrentIndex(1);
        },
        [] { save("dealer-form-contacts.png"); },
        [] { clickIn(QStringLiteral("Change record"), QStringLiteral("&Cancel")); },
        [] { clickIn(QStringLiteral("Car sellers"), QStringLiteral("&Close")); },
        [] { command(-37)->trigger(); }, // Views > Insurance policy
        [] { save("insurance-policies.png"); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record"))) form->close();
            // Reports > Repairs > By vehicle opens this window once its report is built.
            GLO.FECHA1 = dayNumber(2026, 1, 1);
            GLO.CLAVE1 = "U001";
            GLO.CLAVE2 = "U020";
            Scheduler::instance().start([] { reports::FiltroFechaUnidad(16, QStringLiteral("Unidades")); });
        },
        {[] { return shown(QStringLiteral("Filter report")) != nullptr; },
         [] { save("filter-dates-codes.png"); }},
        [] {
            shown(QStringLiteral("Filter report"))->close();
            command(-40)->trigger(); // Reports > Pending services
        },
        {[] { return shown(QStringLiteral("Report filter")) != nullptr; },
         [] {
             typeAndSave(shown(QStringLiteral("Report filter")), {"U001", "U012"});
         }},
        {[] { return shown(QStringLiteral("Report Preview")) != nullptr; },
         [] { save("report-pending-services.png"); }},
        [] {
            shown(QStringLiteral("Report Preview"))->close();
            command(-48)->trigger(); // Reports > Fuel fill > By gas station
        },
        {[] { return shown(QStringLiteral("Filter report")) != nullptr; },
         [] { typeAndSave(shown(QStringLiteral("Filter report")), lastYear("E001", "E004")); }},
        {[] { return shown(QStringLiteral("Report Preview")) != nullptr; },
         [] { save("report-fuel-by-station.png"); }},
        [] {
            shown(QStringLiteral("Report Preview"))->close();
            shown(QStringLiteral("Filter report"))->close();
            command(-44)->trigger(); // Reports > Repairs > By category
        },
        {[] { return shown(QStringLiteral("Filter report")) != nullptr; },
         [] { typeAndSave(shown(QStringLiteral("Filter report")), lastYear("U001", "U005")); }},
        {[] { return shown(QStringLiteral("Report Preview")) != nullptr; },
         [] { save("report-repairs-by-category.png"); }},
        [] {
            shown(QStringLiteral("Report Preview"))->close();
            shown(QStringLiteral("Filter report"))->close();
        },
        // The creditors by name and an item, each list called as a form calls it.
        [] { clickIn(QStringLiteral("Insurance policies"), QStringLiteral("&Close")); },
        [] { selectFrom(Acreedores); },
        [] {
            if (QMdiSubWindow* list = subWindow(QStringLiteral("Acreedores")))
                list->findChild<QTabWidget*>()->setCurrentIndex(1);
        },
        [] { save("creditors-by-name.png"); },
        [] { clickIn(QStringLiteral("Acreedores"), QStringLiteral("&Close")); },
        [] { selectFrom(Productos); },
        [] { clickIn(QStringLiteral("Items"), QStringLiteral("&Change")); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record"))) form->move(560, 10);
        },
        [] { save("product-form.png"); },
        [] { requestFrameClose(); },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"catalogues", shots::fleetOf(40, 1, 2), {}, takePictures}};
} // namespace
