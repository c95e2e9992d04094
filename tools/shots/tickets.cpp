// Pictures of the ticket list and form, of the reason list editing a row and of the vehicle log for the
// documentation, taken from the running program over a generated fleet. Run under a virtual display with a
// window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs tickets'
#include "shots/shots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>

using namespace karvento;

namespace {

// A key pressed where the focus is, as the user presses it.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// The list of a child window, focused, moved down that many rows.
void downIn(const QString& title, int rows) {
    QMdiSubWindow* window = shots::subWindow(title);
    auto* table = window ? window->findChild<QTableView*>() : nullptr;
    if (!table) return;
    table->setFocus();
    for (int i = 0; i < rows; ++i)
        press(Qt::Key_Down);
}

void takePictures() {
    static const QString tickets = QStringLiteral("Tickets"), reasons = QStringLiteral("Causes of tickets"),
                         log = QStringLiteral("Log "), form = QStringLiteral("Change record");
    shots::steps({
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            shots::command(-23)->trigger(); // Data entry > Tickets
        },
        [] { downIn(tickets, 3); },
        [] { shots::save("tickets-list.png"); },
        [] { shots::clickIn(tickets, QStringLiteral("&Change")); },
        [] { shots::subWindow(form)->move(420, 140); },
        [] { shots::save("ticket-form.png"); },
        [] { shots::clickIn(form, QStringLiteral("&Cancel")); },
        [] { shots::clickIn(tickets, QStringLiteral("&Close")); },
        [] { shots::command(-12)->trigger(); }, // Files > Infraction reasons
        [] { downIn(reasons, 2); },
        [] { shots::clickIn(reasons, QStringLiteral("&Change")); },
        [] { shots::save("ticket-reasons-editing.png"); },
        [] { press(Qt::Key_Escape); },
        [] { shots::clickIn(reasons, QStringLiteral("&Close")); },
        [] { shots::command(-24)->trigger(); }, // Data entry > Log
        [] { downIn(log, 4); },
        [] { shots::save("log-list.png"); },
        [] { shots::clickIn(log, QStringLiteral("&Close")); },
        [] { requestFrameClose(); },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"tickets", shots::fleetOf(40, 2, 10), {}, takePictures}};
} // namespace
