// Pictures of the accident list, of both tabs of the accident form, of the picture form and of the
// accident types for the documentation, taken from the running program over a generated fleet. Run under a
// virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/accidentshots docs'
#include "app/main_frame.h"
#include "dictionary/session.h"
#include "shots/shots.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>

using namespace karvento;

namespace {

QDir out;
bool allSaved = true;
std::int64_t shownAccident = 0; // the accident the pictures show

// The first accident with two pictures or more.
std::int64_t accidentToShow(const QDir& data) {
    Session t(data.path().toStdString());
    t.Access.IMASIN.Open();
    t.ISI.clear();
    t.Access.IMASIN.Set(t.ISI.KEYSINIESTRO);
    std::int64_t last = 0;
    while (t.Access.IMASIN.Next() == Level::Benign) {
        const std::int64_t accident = t.ISI.SINESTRO.toInt();
        if (accident == last) return accident;
        last = accident;
    }
    return 1;
}

void save(const char* name) {
    allSaved = shots::saveScreen(out, name) && allSaved;
}

// The open window that shows a control of that name: the picture form and the accident form both read
// "Change record".
QMdiSubWindow* windowWith(const QString& control) {
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList())
        if (sub->findChild<QWidget*>(control)) return sub;
    return nullptr;
}

void press(QMdiSubWindow* window, const QString& button) {
    if (auto* b = window ? window->findChild<QPushButton*>(button) : nullptr) b->click();
}

void keyInList(const QString& title, int key) {
    QMdiSubWindow* window = shots::subWindow(title);
    QTableView* rows = window ? window->findChild<QTableView*>() : nullptr;
    if (!rows) return;
    rows->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(rows, &press);
}

void takePictures() {
    static const QString list = QStringLiteral("Accidents"), types = QStringLiteral("Accident types");
    static const QString form = QStringLiteral("SIN:FECHA"), picture = QStringLiteral("?ISI:ARCHIVO:Picture");
    std::vector<std::function<void()>> steps{
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            shots::command(-25)->trigger(); // Data entry > Accidents
        },
    };
    for (std::int64_t row = 1; row < shownAccident; ++row)
        steps.push_back([] { keyInList(list, Qt::Key_Down); });
    const std::vector<std::function<void()>> rest{
        [] { save("accidents-list.png"); },
        [] { shots::clickIn(list, QStringLiteral("&Change")); },
        [] {
            if (QMdiSubWindow* w = windowWith(form)) w->move(160, 40);
        },
        [] { save("accident-form-data.png"); },
        [] {
            if (QMdiSubWindow* w = windowWith(form)) w->findChild<QTabWidget*>()->setCurrentIndex(1);
        },
        [] { save("accident-form-pictures.png"); },
        [] { press(windowWith(form), QStringLiteral("?Change:BRW4")); },
        [] {
            if (QMdiSubWindow* w = windowWith(picture)) w->move(260, 70);
        },
        [] { save("accident-picture-form.png"); },
        [] { press(windowWith(picture), QStringLiteral("?Cancel")); },
        [] { press(windowWith(form), QStringLiteral("?Cancel")); },
        [] { shots::clickIn(list, QStringLiteral("&Close")); },
        [] { shots::command(-13)->trigger(); }, // Files > Accident types
        [] { save("accident-types.png"); },
        [] { shots::clickIn(types, QStringLiteral("&Close")); },
        [] { requestFrameClose(); },
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    shots::steps(steps);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<QDir> folder = shots::outputFolder(argc, argv);
    if (!folder) return 2;
    out = *folder;
    FleetOptions fleet;
    fleet.vehicles = 40;
    fleet.years = 2;
    const int result = shots::runOverFleet(
        argv[0], fleet, [](const QDir& data) { shownAccident = accidentToShow(data); }, takePictures);
    return result == 0 && allSaved ? 0 : 1;
}
