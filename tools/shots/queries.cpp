// Pictures of the query windows for the documentation (the travels of a vehicle with their totals, the
// repairs of a range of dates with the parts of one of them, the travels to a city), taken from the
// running program over a generated fleet. Run under a virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs queries'
#include "app/main_frame.h"
#include "common/browse_box.h"
#include "platform/program_globals.h"
#include "runtime/date.h"
#include "shots/shots.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

using namespace karvento;

namespace {

// The city typed into the combo of the destination query, and the combo left, as a user does.
void chooseCity(const QString& title, const QString& typed) {
    QMdiSubWindow* window = shots::subWindow(title);
    auto* combo = window ? window->findChild<QComboBox*>(QStringLiteral("LOC:DESTINO")) : nullptr;
    if (!combo) return;
    combo->setFocus();
    for (QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(combo->lineEdit(), &press);
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(combo->lineEdit(), &tab);
}

void takePictures() {
    static const QString trips = QStringLiteral("Travels by vehicle"),
                         repairs = QStringLiteral("Repairs by date"),
                         cities = QStringLiteral("Travels by destinations");
    shots::steps({
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            // The last full year of the fleet, as a user picks it before opening the queries.
            const int year = civilDate(karvento::clock().today())->year - 1;
            GLO.FECHA1 = dayNumber(year, 1, 1);
            GLO.FECHA2 = dayNumber(year, 12, 31);
            shots::command(-32)->trigger(); // Views > Travels > By vehicle
        },
        [] { shots::keyIn(trips, QStringLiteral("BRW1"), Qt::Key_Down); },
        [] { shots::save("query-trips-by-vehicle.png"); },
        [] { shots::clickIn(trips, QStringLiteral("&Close")); },
        [] { shots::command(-30)->trigger(); }, // Views > Repairs > By date
        [] { shots::keyIn(repairs, QStringLiteral("BRW1"), Qt::Key_Down); },
        [] { shots::save("query-repairs-by-date.png"); },
        [] { shots::clickIn(repairs, QStringLiteral("&Close")); },
        [] { shots::command(-35)->trigger(); }, // Views > Travels > By destiny
        [] { chooseCity(cities, QStringLiteral("monte")); },
        [] { shots::save("query-trips-by-destination.png"); },
        [] { shots::clickIn(cities, QStringLiteral("&Close")); },
        [] { requestFrameClose(); },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"queries", shots::fleetOf(40, 3, 5), {}, takePictures}};
} // namespace
