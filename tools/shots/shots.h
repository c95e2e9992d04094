#pragma once

// What the picture-taking tools share: the frame's commands, pictures of the whole screen, and steps
// taken one after another while the program runs.
#include "app/main_frame.h"
#include "app/program.h"
#include "common/browse_box.h"
#include "fleet/fleet_fixture.h"
#include "platform/thread_windows.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace karvento::shots {

// The frame's menu item or toolbar button with that number; null when there is none.
inline QAction* command(int number) {
    for (QAction* action : frameWindow()->findChildren<QAction*>())
        if (action->data().toInt() == number) return action;
    return nullptr;
}

// The frame's child window with that title; null when none is open.
inline QMdiSubWindow* subWindow(const QString& title) {
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList())
        if (sub->windowTitle() == title) return sub;
    return nullptr;
}

// Presses the button with that text in the child window with that title.
inline void clickIn(const QString& title, const QString& text) {
    QMdiSubWindow* window = subWindow(title);
    for (QPushButton* b : window ? window->findChildren<QPushButton*>() : QList<QPushButton*>{})
        if (b->text() == text) b->click();
}

// A key pressed in the named list of the child window with that title.
inline void keyIn(const QString& title, const QString& list, int key) {
    QMdiSubWindow* window = subWindow(title);
    if (!window) return;
    for (QWidget* child : window->findChildren<QWidget*>(list))
        if (auto* box = dynamic_cast<BrowseBox*>(child)) {
            box->table()->setFocus();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(box->table(), &press);
        }
}

// The visible top-level window with that title (a filter window, a preview); null when none shows.
inline QWidget* shownWindow(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title) return w;
    return nullptr;
}

// Types each text into the window's entry of that name, as the user types it, and presses "Save".
inline void typeAndSave(QWidget* window, const std::vector<std::pair<const char*, QString>>& typed) {
    for (const auto& [name, text] : typed)
        if (auto* entry = window->findChild<QLineEdit*>(QString::fromUtf8(name))) entry->setText(text);
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Save")) b->click();
}

// A key pressed in the list of the child window with that title.
inline void keyInList(const QString& title, int key) {
    QMdiSubWindow* window = subWindow(title);
    QTableView* rows = window ? window->findChild<QTableView*>() : nullptr;
    if (!rows) return;
    rows->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(rows, &press);
}

// Turns the sheet of the child window with that title to a tab.
inline void showTab(const QString& title, int tab) {
    if (QMdiSubWindow* window = subWindow(title))
        if (auto* sheet = window->findChild<QTabWidget*>()) sheet->setCurrentIndex(tab);
}

// The whole screen as `name` in `folder`; false (and said on the error output) when it was not written.
inline bool saveScreen(const QDir& folder, const char* name) {
    if (QGuiApplication::primaryScreen()->grabWindow(0).save(folder.filePath(QString::fromUtf8(name))))
        return true;
    std::fprintf(stderr, "could not write %s\n", name);
    return false;
}

// The folder the pictures go to, and whether every picture so far was written.
struct Pictures {
    QDir folder;
    bool allSaved = true;
};
inline Pictures& pictures() {
    static Pictures p;
    return p;
}

// The whole screen as `name` in the pictures' folder.
inline void save(const char* name) {
    pictures().allSaved = saveScreen(pictures().folder, name) && pictures().allSaved;
}

// Each step a while after the one before, so that the program has shown what that one asked for.
inline void steps(std::vector<std::function<void()>> list, std::size_t at = 0) {
    if (at == list.size()) return;
    QTimer::singleShot(at == 0 ? 1500 : 600, [list, at] {
        list[at]();
        steps(list, at + 1);
    });
}

// The folder the pictures go to, the first argument; nullopt (after saying how to call the tool) when
// none is given.
inline std::optional<QDir> outputFolder(int argc, char** argv) {
    if (argc >= 2) return QDir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return std::nullopt;
}

// The small fleet the pictures are taken over: 40 vehicles, two years of records.
inline FleetOptions pictureFleet() {
    FleetOptions fleet;
    fleet.vehicles = 40;
    fleet.years = 2;
    fleet.fuelLoadsPerVehicleYear = 40;
    return fleet;
}

// Runs the program over `fleet`, generated into a temporary folder that becomes the working directory
// (with a configuration folder of its own, so that no window remembers a place); `prepare` completes the
// data first, and `pictures` starts with the program's event loop. Answers the program's exit code.
inline int runOverFleet(char* program, FleetOptions fleet, const std::function<void(const QDir&)>& prepare,
                        QtStartUpFunction pictures) {
    QTemporaryDir data;
    qputenv("XDG_CONFIG_HOME", data.filePath(QStringLiteral("config")).toLocal8Bit());
    fleet.directory = data.path().toStdString();
    generateFleet(fleet);
    if (prepare) prepare(QDir(data.path()));
    QDir::setCurrent(data.path());
    qAddPreRoutine(pictures);
    char* arguments[] = {program, nullptr};
    return runProgram(1, arguments);
}

// A tour: the pictures one run of the program takes over a fleet of its own, `prepare` completing the
// data first (see runOverFleet). Each tour's file registers it by its name.
struct Tour {
    const char* name;
    FleetOptions fleet;
    std::function<void(const QDir&)> prepare;
    QtStartUpFunction steps;
};
inline std::vector<Tour>& tours() {
    static std::vector<Tour> all;
    return all;
}
struct RegisteredTour {
    explicit RegisteredTour(Tour tour) { tours().push_back(std::move(tour)); }
};

// A fleet of that many vehicles over that many years, with that many fuel loads a vehicle a year (0:
// the generator's own).
inline FleetOptions fleetOf(int vehicles, int years, int loadsPerVehicleYear = 0) {
    FleetOptions fleet;
    fleet.vehicles = vehicles;
    fleet.years = years;
    if (loadsPerVehicleYear > 0) fleet.fuelLoadsPerVehicleYear = loadsPerVehicleYear;
    return fleet;
}

// Runs one tour into the pictures' folder. Answers 1 when the program failed or a picture was not written.
inline int run(char* program, const QDir& folder, const Tour& tour) {
    pictures().folder = folder;
    const int result = runOverFleet(program, tour.fleet, tour.prepare, tour.steps);
    return result == 0 && pictures().allSaved ? 0 : 1;
}

} // namespace karvento::shots
