// Pictures of the vehicle list (each of its tabs) and of the vehicle form (each of its tabs) for the
// documentation, taken from the running program over a generated fleet. Run under a virtual display with a
// window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/vehicleshots docs'
#include "app/main_frame.h"
#include "app/program.h"
#include "dictionary/session.h"
#include "fleet/fleet_fixture.h"
#include "platform/thread_windows.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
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
#include <string>
#include <vector>

using namespace karvento;

namespace {

// The folder every picture goes to, set by main from its first argument before the program starts;
// save joins each name onto it.
QDir out;
// Cleared by save when a write fails and by steps when a window never shows; main turns false into
// exit code 1.
bool allSaved = true;
QString shownVehicle; // the vehicle the pictures show

// The first vehicle with a picture, a dealer and fuel loads, repairs and services of its own.
QString vehicleToShow(const std::string& data) {
    // Opens the generated data straight from its folder, before the program runs or the working
    // directory changes.
    Session t(data);
    for (FileManager* f : {&t.Access.UNIDADES, &t.Access.CARGAS, &t.Access.REPARACIONES, &t.Access.SERVICIOS})
        f->Open();
    // The link field is set to the vehicle's code before Fetch, so the lookup by that key is true
    // only when the table holds a record of that vehicle.
    auto has = [](FileManager& table, Field& vehicle, const Key& key, const Field& code) {
        vehicle = code;
        return table.Fetch(key) == Level::Benign;
    };
    // A cleared record and the code key start the walk at the first vehicle in code order; each
    // Next fills t.UNI with the next one.
    t.UNI.clear();
    t.Access.UNIDADES.Set(t.UNI.KEYCLAVE);
    while (t.Access.UNIDADES.Next() == Level::Benign) {
        if (t.UNI.FOTO.isBlank() || t.UNI.AGENCIA.isBlank()) continue;
        if (has(t.Access.CARGAS, t.CAR.UNIDAD, t.CAR.KEYUNIDAD, t.UNI.CLAVE) &&
            has(t.Access.REPARACIONES, t.REP.UNIDAD, t.REP.KEYUNIDAD, t.UNI.CLAVE) &&
            has(t.Access.SERVICIOS, t.SER.UNIDAD, t.SER.KEYUNIDAD, t.UNI.CLAVE))
            return QString::fromStdString(t.UNI.CLAVE.text());
    }
    // Empty when no vehicle passes every test; the locator then gets empty text.
    return {};
}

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
    // With no such window the list is empty and nothing is pressed; every button with that text is
    // clicked, not just the first.
    for (QPushButton* b : window ? window->findChildren<QPushButton*>() : QList<QPushButton*>{})
        if (b->text() == text) b->click();
}

void showTab(const QString& title, int tab) {
    if (QMdiSubWindow* window = subWindow(title)) window->findChild<QTabWidget*>()->setCurrentIndex(tab);
}

void save(const char* name) {
    // Window 0 grabs the whole screen, so the picture shows the frame and every window over it.
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QString::fromUtf8(name)))) {
        std::fprintf(stderr, "could not write %s\n", name);
        allSaved = false;
    }
}

// Steps 600 ms apart, each once the window it needs is on screen (looked for again for half a minute).
struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

// Each retry waits 600 ms too, and tries restarts at 0 for the next step: a window that never
// shows is looked for 51 times, about 30 s, then the frame is closed so runProgram returns and
// main answers 1. The first step waits 1500 ms for the frame to come up.
void steps(std::vector<Step> list, std::size_t at = 0, int tries = 0) {
    if (at == list.size()) return;
    QTimer::singleShot(at == 0 ? 1500 : 600, [list, at, tries] {
        if (list[at].ready && !list[at].ready()) {
            if (tries < 50) return steps(list, at, tries + 1);
            std::fprintf(stderr, "step %zu found no window to act on\n", at);
            allSaved = false;
            return requestFrameClose();
        }
        list[at].act();
        steps(list, at + 1);
    });
}

// The step waits until a child window with that title is open.
Step when(const QString& title, std::function<void()> act) {
    return {[title] { return subWindow(title) != nullptr; }, std::move(act)};
}

void takePictures() {
    // Copied into the lambdas, since takePictures returns before any step runs.
    const QString list = QStringLiteral("Vehicles"), form = QStringLiteral("Change record");
    steps({
        {{},
         [] {
             if (!frameWindow()) return;
             frameWindow()->setGeometry(frameWindow()->screen()->geometry());
             command(-2)->trigger(); // Files > Vehicles
         }},
        when(list,
             [list] {
                 // The locator's entry takes the vehicle's code, as a user types it.
                 auto* locator = subWindow(list)->findChild<QLineEdit*>(QStringLiteral("?Locator"));
                 // setText alone neither marks the entry modified nor emits editingFinished, so
                 // both are done by hand, as a user's typing would.
                 locator->setFocus();
                 locator->setText(shownVehicle);
                 locator->setModified(true);
                 emit locator->editingFinished();
             }),
        when(list, [] { save("vehicles-list.png"); }),
        when(list, [list] { showTab(list, 1); }),
        when(list, [] { save("vehicles-list-fuel.png"); }),
        when(list, [list] { showTab(list, 2); }),
        when(list, [] { save("vehicles-list-repairs.png"); }),
        when(list, [list] { showTab(list, 3); }),
        when(list, [] { save("vehicles-list-services.png"); }),
        when(list, [list] { showTab(list, 0); }),
        when(list, [list] { clickIn(list, QStringLiteral("&Change")); }),
        when(form, [form] { subWindow(form)->move(150, 30); }),
        when(form, [] { save("vehicle-form-data.png"); }),
        when(form, [form] { showTab(form, 1); }),
        when(form, [] { save("vehicle-form-insurance.png"); }),
        when(form, [form] { showTab(form, 2); }),
        when(form, [] { save("vehicle-form-coverage.png"); }),
        when(form, [form] { showTab(form, 3); }),
        when(form, [] { save("vehicle-form-notes.png"); }),
        when(form, [form] { clickIn(form, QStringLiteral("&Cancel")); }),
        when(list, [list] { clickIn(list, QStringLiteral("&Close")); }),
        {{}, [] { requestFrameClose(); }},
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vehicleshots OUTPUT-FOLDER\n");
        return 2;
    }
    out = QDir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    // The generated data lives here while the program runs; the folder is removed when main
    // returns.
    QTemporaryDir data;
    // A configuration folder inside the data folder, so no window place remembered from another
    // run is read.
    qputenv("XDG_CONFIG_HOME", data.filePath(QStringLiteral("config")).toLocal8Bit());
    FleetOptions fleet;
    fleet.directory = data.path().toStdString();
    fleet.vehicles = 40;
    fleet.years = 2;
    fleet.fuelLoadsPerVehicleYear = 40;
    generateFleet(fleet);
    // Chosen before the program starts, while the data is reached through its full path.
    shownVehicle = vehicleToShow(fleet.directory);
    QDir::setCurrent(data.path());
    // takePictures runs when the program's application object is built inside runProgram; its
    // timers fire once the event loop runs.
    qAddPreRoutine(takePictures);
    char* arguments[] = {argv[0], nullptr};
    const int result = runProgram(1, arguments);
    // 0 only when the program ended well and every picture was written; a missing argument
    // answered 2 above.
    return result == 0 && allSaved ? 0 : 1;
}
