// Pictures of the accident list, of both tabs of the accident form, of the picture form and of the
// accident types for the documentation, taken from the running program over a generated fleet. Run under a
// virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs accidents'
#include "dictionary/session.h"
#include "shots/shots.h"

using namespace karvento;

namespace {

std::int64_t shownAccident = 1; // the accident the pictures show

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

// The open window that holds a control of that name: the accident form and the picture form both read
// "Change record".
QMdiSubWindow* windowWith(const QString& control) {
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList())
        if (sub->findChild<QWidget*>(control)) return sub;
    return nullptr;
}

void moveTo(const QString& control, int x, int y) {
    if (QMdiSubWindow* window = windowWith(control)) window->move(x, y);
}

void press(const QString& control, const QString& button) {
    if (QMdiSubWindow* window = windowWith(control))
        if (auto* b = window->findChild<QPushButton*>(button)) b->click();
}

void takePictures() {
    static const QString list = QStringLiteral("Accidents"), types = QStringLiteral("Accident types");
    static const QString form = QStringLiteral("SIN:FECHA"), picture = QStringLiteral("?ISI:ARCHIVO:Picture");
    std::vector<std::function<void()>> steps{[] {
        frameWindow()->setGeometry(frameWindow()->screen()->geometry());
        shots::command(-25)->trigger(); // Data entry > Accidents
    }};
    for (std::int64_t row = 1; row < shownAccident; ++row)
        steps.push_back([] { shots::keyInList(list, Qt::Key_Down); });
    for (auto& step : std::vector<std::function<void()>>{
             [] { shots::save("accidents-list.png"); },
             [] { shots::clickIn(list, QStringLiteral("&Change")); },
             [] { moveTo(form, 160, 40); },
             [] { shots::save("accident-form-data.png"); },
             [] {
                 if (QMdiSubWindow* window = windowWith(form))
                     window->findChild<QTabWidget*>()->setCurrentIndex(1);
             },
             [] { shots::save("accident-form-pictures.png"); },
             [] { press(form, QStringLiteral("?Change:BRW4")); },
             [] { moveTo(picture, 260, 70); },
             [] { shots::save("accident-picture-form.png"); },
             [] { press(picture, QStringLiteral("?Cancel")); },
             [] { press(form, QStringLiteral("?Cancel")); },
             [] { shots::clickIn(list, QStringLiteral("&Close")); },
             [] { shots::command(-13)->trigger(); }, // Files > Accident types
             [] { shots::save("accident-types.png"); },
             [] { shots::clickIn(types, QStringLiteral("&Close")); },
             [] { requestFrameClose(); },
         })
        steps.push_back(std::move(step));
    shots::steps(std::move(steps));
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"accidents", shots::fleetOf(40, 2),
                                  [](const QDir& data) { shownAccident = accidentToShow(data); },
                                  takePictures}};
} // namespace
