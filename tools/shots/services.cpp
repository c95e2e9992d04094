// Pictures of the service schedule, the service form and the services due for the documentation, taken
// from the running program over a generated fleet. Run under a virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs services'
#include "shots/shots.h"

using namespace karvento;

namespace {

void takePictures() {
    static const QString schedule = QStringLiteral("Services schedule"),
                         due = QStringLiteral("Services to do");
    shots::steps({
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            shots::command(-20)->trigger(); // Data entry > Service schedule
        },
        [] { shots::save("services-schedule.png"); },
        [] { shots::clickIn(schedule, QStringLiteral("&Change")); },
        [] {
            if (QMdiSubWindow* form = shots::subWindow(QStringLiteral("Change record"))) form->move(300, 60);
        },
        [] { shots::save("service-form.png"); },
        [] { shots::clickIn(QStringLiteral("Change record"), QStringLiteral("&Cancel")); },
        [] { shots::clickIn(schedule, QStringLiteral("&Close")); },
        [] { shots::command(-36)->trigger(); }, // Views > Pending services
        [] { shots::save("services-due.png"); },
        [] { shots::showTab(due, 1); },
        [] { shots::save("services-due-by-vehicle.png"); },
        [] { shots::clickIn(due, QStringLiteral("&Close")); },
        [] { requestFrameClose(); },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"services", shots::fleetOf(40, 2), {}, takePictures}};
} // namespace
