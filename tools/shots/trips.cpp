// A picture of the trips-by-vehicle report in its preview for the documentation, taken from the running
// program over a generated fleet: Reports > Travels > By vehicle, a year's trips of the first vehicles.
// Run under a virtual display with a window manager, which maximises the preview:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & sleep 1; build/shots docs trips'
#include "app/main_frame.h"
#include "fleet/fleet_fixture.h"
#include "runtime/date.h"
#include "shots/shots.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace karvento;

namespace {

// What the user types into "Filter report": a year back from today, and the first three vehicles.
void typeRangeAndSave() {
    QWidget* window = shots::shownWindow(QStringLiteral("Filter report"));
    if (!window) return;
    const CivilDate today = *civilDate(karvento::clock().today());
    const QString yearAgo = QStringLiteral("%1/%2/%3")
                                .arg(today.day)
                                .arg(today.month, 2, 10, QLatin1Char('0'))
                                .arg(today.year - 1);
    shots::typeAndSave(window, {{"GLO:FECHA1", yearAgo},
                                {"GLO:CLAVE1", QStringLiteral("U001")},
                                {"GLO:CLAVE2", QStringLiteral("U003")}});
}

void takePictures() {
    shots::steps({
        [] {
            if (frameWindow()) shots::command(-57)->trigger(); // Reports > Travels > By vehicle
        },
        [] { typeRangeAndSave(); },
        [] {}, // the report reads the trips and opens its preview
        [] {},
        [] { shots::save("report-trips-by-vehicle.png"); },
        [] {
            if (QWidget* preview = shots::shownWindow(QStringLiteral("Report Preview")))
                preview->close();
            else
                shots::pictures().allSaved = false;
        },
        [] {
            if (QWidget* filter = shots::shownWindow(QStringLiteral("Filter report"))) filter->close();
        },
        [] { requestFrameClose(); },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"trips", shots::fleetOf(40, 1), {}, takePictures}};
} // namespace
