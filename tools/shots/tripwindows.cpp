// Pictures of the trip list, the trip form with its expense and sale lines, and the expense and sale forms
// for the documentation, taken from the running program over a generated fleet. Run under a virtual display
// with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs tripwindows'
#include "app/main_frame.h"
#include "common/browse_box.h"
#include "dictionary/session.h"
#include "shots/shots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

using namespace karvento;

namespace {

int tripRow = 0; // how far down the list the trip shown stands

// The first trip, in number order, with three expense lines and two sale lines at least.
int tripToShow(const QDir& data) {
    Session t(data.path().toStdString());
    for (FileManager* f : {&t.Access.VIAJES, &t.Access.GASTOSVIAJE, &t.Access.ENTREGAS})
        f->Open();
    auto lines = [](FileManager& table, Field& link, const Key& key, const Field& trip) {
        link = trip;
        int n = 0;
        table.Set(key);
        while (table.Next() == Level::Benign && link == trip)
            ++n;
        return n;
    };
    t.VIA.clear();
    t.Access.VIAJES.Set(t.VIA.KEYREFERENCIA);
    for (int row = 0; t.Access.VIAJES.Next() == Level::Benign; ++row) {
        const RecordImage trip = t.VIA.image();
        const bool shown =
            lines(t.Access.GASTOSVIAJE, t.GAS.REFERENCIA, t.GAS.KEYREFERENCIA, t.VIA.REFERENCIA) >= 3 &&
            lines(t.Access.ENTREGAS, t.ENT.REFERENCIA, t.ENT.KEYREFERENCIA, t.VIA.REFERENCIA) >= 2;
        t.VIA.restore(trip);
        if (shown) return row;
    }
    return 0;
}

// The newest child window with that title: a line form over the trip form has the trip form's title.
QMdiSubWindow* newest(const QString& title) {
    QMdiSubWindow* found = nullptr;
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList(QMdiArea::CreationOrder))
        if (sub->windowTitle() == title) found = sub;
    return found;
}

BrowseBox* listIn(const QString& title, const QString& name) {
    QMdiSubWindow* window = newest(title);
    for (QWidget* w : window ? window->findChildren<QWidget*>() : QList<QWidget*>{})
        if (w->objectName() == name)
            if (auto* b = dynamic_cast<BrowseBox*>(w)) return b;
    return nullptr;
}

// Presses the button of that name in the newest window of that title.
void press(const QString& title, const QString& name) {
    QMdiSubWindow* window = newest(title);
    for (QPushButton* b : window ? window->findChildren<QPushButton*>() : QList<QPushButton*>{})
        if (b->objectName() == name) b->click();
}

void takePictures() {
    static const QString list = QStringLiteral("Travels"), form = QStringLiteral("Change record");
    shots::steps({
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            shots::command(-21)->trigger(); // Data entry > Travels
        },
        [] {
            // Down to the trip shown, as a user goes there.
            BrowseBox* trips = listIn(list, QStringLiteral("?Browse"));
            trips->table()->setFocus();
            for (int i = 0; i < tripRow; ++i) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(trips->table(), &down);
            }
        },
        [] { shots::save("trips-list.png"); },
        [] { shots::clickIn(list, QStringLiteral("&Change")); },
        [] { shots::subWindow(form)->move(60, 30); },
        [] { shots::save("trip-form.png"); },
        [] { press(form, QStringLiteral("?Change:BRW8")); },
        [] { newest(form)->move(380, 120); },
        [] { shots::save("trip-expense-form.png"); },
        [] { press(form, QStringLiteral("?Cancel")); },
        [] { press(form, QStringLiteral("?Change:BRW10")); },
        [] { newest(form)->move(380, 120); },
        [] { shots::save("trip-sale-form.png"); },
        [] { press(form, QStringLiteral("?Cancel")); },
        [] { shots::clickIn(form, QStringLiteral("&Cancel")); },
        [] { shots::clickIn(list, QStringLiteral("&Close")); },
        [] { requestFrameClose(); },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"tripwindows", shots::pictureFleet(),
                                  [](const QDir& data) { tripRow = tripToShow(data); }, takePictures}};
} // namespace
