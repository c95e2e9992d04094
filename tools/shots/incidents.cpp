// Pictures of the previews of the ticket and accident reports by vehicle for the documentation, taken from
// the running program over a generated fleet: the menu item, "Filter report" filled in and saved, the
// preview. Run under a virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs incidents'
#include "app/main_frame.h"
#include "reports/engine/preview_window.h"
#include "shots/shots.h"

using namespace karvento;

namespace {

// Runs `then` once a window with that title shows, looking every tenth of a second for up to a minute.
void whenShown(const QString& title, std::function<void()> then, int tries = 600) {
    if (shots::shownWindow(title)) return then();
    if (tries == 0) {
        std::fprintf(stderr, "no window \"%s\" came\n", qPrintable(title));
        shots::pictures().allSaved = false;
        return requestFrameClose();
    }
    QTimer::singleShot(100, [title, then = std::move(then), tries] { whenShown(title, then, tries - 1); });
}

// Types the whole range into "Filter report", every date since 2000 and every code, and presses Save.
void saveWholeRange() {
    shots::typeAndSave(shots::shownWindow(QStringLiteral("Filter report")),
                       {{"GLO:FECHA1", QStringLiteral("1/01/2000")},
                        {"GLO:CLAVE1", QString()},
                        {"GLO:CLAVE2", QStringLiteral("ZZZZZZZZZZ")}});
}

// From the menu item to the preview's picture, then the preview and the filter window closed.
void previewOf(int item, const char* picture, std::function<void()> next) {
    shots::command(item)->trigger();
    whenShown(QStringLiteral("Filter report"), [picture, next] {
        saveWholeRange();
        whenShown(QStringLiteral("Report Preview"), [picture, next] {
            QTimer::singleShot(1500, [picture, next] {
                shots::save(picture);
                if (auto* preview =
                        reports::PreviewWindow::of(shots::shownWindow(QStringLiteral("Report Preview"))))
                    preview->outer()->close();
                QTimer::singleShot(600, [next] {
                    if (QWidget* filter = shots::shownWindow(QStringLiteral("Filter report")))
                        filter->close();
                    QTimer::singleShot(600, next);
                });
            });
        });
    });
}

void takePictures() {
    QTimer::singleShot(1500, [] {
        frameWindow()->setGeometry(frameWindow()->screen()->geometry());
        // Reports > Tickets > By vehicle, then Reports > Accident > By vehicle.
        previewOf(-63, "report-tickets-by-vehicle.png",
                  [] { previewOf(-72, "report-accidents-by-vehicle.png", [] { requestFrameClose(); }); });
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"incidents", shots::fleetOf(40, 4, 10), {}, takePictures}};
} // namespace
