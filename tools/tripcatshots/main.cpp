// Pictures of the creditor list on its name tab and of the product form for the documentation, taken from
// the running program over a generated fleet. These lists open only from other forms, so a stand-in for
// those forms calls each one with the select request on a thread of its own. Run under a virtual display:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/tripcatshots docs
#include "app/main_frame.h"
#include "app/program.h"
#include "common/requests.h"
#include "dictionary/session.h"
#include "fleet/fleet_fixture.h"
#include "platform/thread_windows.h"
#include "runtime/logical_thread.h"
#include "trips/creditors.h"
#include "trips/products.h"

#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace karvento;

namespace {

QDir out;
bool allSaved = true;

QMdiSubWindow* subWindow(const QString& title) {
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList())
        if (sub->windowTitle() == title) return sub;
    return nullptr;
}

void press(const QString& window, const QString& text) {
    QMdiSubWindow* sub = subWindow(window);
    for (QPushButton* b : sub ? sub->findChildren<QPushButton*>() : QList<QPushButton*>{})
        if (b->text() == text) b->click();
}

void save(const char* name) {
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QString::fromUtf8(name)))) {
        std::fprintf(stderr, "could not write %s\n", name);
        allSaved = false;
    }
}

// What the expense or sale form does when its code is looked up: the list, on a thread of its own here.
void selectFrom(void (*list)()) {
    Scheduler::instance().start([list] {
        session().GlobalRequest = SelectRecord;
        list();
    });
}

// Steps apart, each after the program has shown what the one before asked for.
void steps(std::vector<std::function<void()>> list, std::size_t at = 0) {
    if (at == list.size()) return;
    QTimer::singleShot(at == 0 ? 1500 : 600, [list, at] {
        list[at]();
        steps(list, at + 1);
    });
}

void takePictures() {
    steps({
        [] {
            if (!frameWindow()) return;
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            selectFrom(Acreedores);
        },
        [] {
            if (QMdiSubWindow* list = subWindow(QStringLiteral("Acreedores")))
                list->findChild<QTabWidget*>()->setCurrentIndex(1);
        },
        [] { save("creditors-by-name.png"); },
        [] { press(QStringLiteral("Acreedores"), QStringLiteral("&Close")); },
        [] { selectFrom(Productos); },
        [] { press(QStringLiteral("Items"), QStringLiteral("&Change")); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record"))) form->move(560, 10);
        },
        [] { save("product-form.png"); },
        [] { requestFrameClose(); },
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tripcatshots OUTPUT-FOLDER\n");
        return 2;
    }
    out = QDir(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    QTemporaryDir data;
    qputenv("XDG_CONFIG_HOME", data.filePath(QStringLiteral("config")).toLocal8Bit());
    FleetOptions fleet;
    fleet.directory = data.path().toStdString();
    fleet.vehicles = 40;
    fleet.years = 1;
    fleet.fuelLoadsPerVehicleYear = 2;
    generateFleet(fleet);
    QDir::setCurrent(data.path());
    qAddPreRoutine(takePictures);
    char* arguments[] = {argv[0], nullptr};
    const int result = runProgram(1, arguments);
    return result == 0 && allSaved ? 0 : 1;
}
