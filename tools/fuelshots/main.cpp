// Pictures of the fuel-load list and of the fuel-load form for the documentation, taken from the running
// program over a generated fleet. Run under a virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/fuelshots docs'
#include "app/main_frame.h"
#include "shots/shots.h"

#include <QKeyEvent>
#include <QTableView>

using namespace karvento;

namespace {

QDir out;
bool allSaved = true;

void save(const char* name) {
    allSaved = shots::saveScreen(out, name) && allSaved;
}

// A key pressed in the fuel-load list.
void keyInList(int key) {
    QMdiSubWindow* window = shots::subWindow(QStringLiteral("Fuel fill"));
    QTableView* rows = window ? window->findChild<QTableView*>() : nullptr;
    if (!rows) return;
    rows->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(rows, &press);
}

void takePictures() {
    static const QString list = QStringLiteral("Fuel fill"), form = QStringLiteral("Change record");
    shots::steps({
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            shots::command(-18)->trigger(); // Data entry > Gas filling
        },
        [] { keyInList(Qt::Key_PageDown); },
        [] { keyInList(Qt::Key_Down); },
        [] { save("fuel-loads-list.png"); },
        [] { shots::clickIn(list, QStringLiteral("&Change")); },
        [] { shots::subWindow(form)->move(200, 40); },
        [] { save("fuel-load-form.png"); },
        [] { shots::clickIn(form, QStringLiteral("&Cancel")); },
        [] { shots::clickIn(list, QStringLiteral("&Close")); },
        [] { requestFrameClose(); },
    });
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<QDir> folder = shots::outputFolder(argc, argv);
    if (!folder) return 2;
    out = *folder;
    FleetOptions fleet;
    fleet.vehicles = 40;
    fleet.years = 2;
    fleet.fuelLoadsPerVehicleYear = 40;
    const int result = shots::runOverFleet(argv[0], fleet, {}, takePictures);
    return result == 0 && allSaved ? 0 : 1;
}
