// Pictures of the export menu and of two "Export filter" windows for the documentation, taken from the
// running program over a generated fleet at the frame's default size. Run under a virtual display with a
// window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & sleep 1; build/shots docs exports'
#include "app/main_frame.h"
#include "fleet/fleet_fixture.h"
#include "shots/shots.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace karvento;

namespace {

QMdiSubWindow* exportMenu() {
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList())
        if (sub->windowTitle() == QStringLiteral("Export to Excel")) return sub;
    return nullptr;
}

QWidget* exportWindow() {
    return shots::shownWindow(QStringLiteral("Export filter"));
}

void press(const QString& text) {
    QMdiSubWindow* menu = exportMenu();
    for (QPushButton* b : menu ? menu->findChildren<QPushButton*>() : QList<QPushButton*>{})
        if (b->text() == text) b->click();
}

// What the user would have typed: the range of the first vehicles, the cursor in the last code.
void typeRange() {
    QWidget* window = exportWindow();
    if (!window) return;
    if (auto* first = window->findChild<QLineEdit*>(QStringLiteral("GLO:CLAVE1"))) first->setText("U001");
    if (auto* last = window->findChild<QLineEdit*>(QStringLiteral("GLO:CLAVE2"))) {
        last->setText("U020");
        last->setFocus();
    }
}

void closeExportWindow() {
    if (QWidget* window = exportWindow()) window->close();
}

void takePictures() {
    shots::steps({
        [] {
            if (frameWindow()) shots::command(-107)->trigger(); // the toolbar's export button
        },
        [] { shots::save("export-menu.png"); },
        [] { press(QStringLiteral("&Repairs by vehicle")); },
        [] { typeRange(); },
        [] { shots::save("export-filter.png"); },
        [] { closeExportWindow(); },
        [] { press(QStringLiteral("&Pending services")); },
        [] { typeRange(); },
        [] { shots::save("export-filter-services.png"); },
        [] { closeExportWindow(); },
        [] { requestFrameClose(); },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"exports", shots::fleetOf(40, 1), {}, takePictures}};
} // namespace
