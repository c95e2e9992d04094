// Pictures of the order list, the order form and the order printout's preview for the documentation, taken
// from the running program over a generated fleet. Run under a virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs orders'
#include "common/browse_box.h"
#include "shots/shots.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

using namespace karvento;

namespace {

// Runs `then` once the top-level window with that title is on screen (looked for every half second, for
// half a minute at the most), then the steps after it.
void whenShown(const QString& title, std::vector<std::function<void()>> then, int tries = 60) {
    if (shots::shownWindow(title) || tries == 0) {
        shots::steps(std::move(then));
        return;
    }
    QTimer::singleShot(500, [title, then, tries] { whenShown(title, then, tries - 1); });
}

// A click on a row of a list of the window, as the user highlights it.
void clickRow(const QString& window, const QString& list, int row) {
    QMdiSubWindow* sub = shots::subWindow(window);
    for (QWidget* child : sub ? sub->findChildren<QWidget*>(list) : QList<QWidget*>{})
        if (auto* box = dynamic_cast<BrowseBox*>(child)) {
            QTableView* table = box->table();
            const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent e(type, at, table->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
                QApplication::sendEvent(table->viewport(), &e);
            }
        }
}

// The newest child window with that title (a form called from a form of the same caption).
QMdiSubWindow* newest(const QString& title) {
    QMdiSubWindow* found = nullptr;
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && sub->windowTitle() == title) found = sub;
    return found;
}

// Presses the button of that object name in the newest child window with that title.
void pressNamed(const QString& title, const QString& name) {
    QMdiSubWindow* window = newest(title);
    if (auto* button = window ? window->findChild<QPushButton*>(name) : nullptr) button->click();
}

void takePictures() {
    static const QString list = QStringLiteral("Orders"), form = QStringLiteral("Change record");
    shots::steps({
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            shots::command(-22)->trigger(); // Data entry > Buy orders
        },
        [] { shots::save("orders-list.png"); },
        [] { shots::clickIn(list, QStringLiteral("&Change")); },
        [] { shots::subWindow(form)->move(150, 30); },
        [] { shots::save("order-form.png"); },
        [] { pressNamed(form, QStringLiteral("?Change:BRW9")); },
        [] { newest(form)->move(560, 250); },
        [] { shots::save("order-line-form.png"); },
        [] { pressNamed(form, QStringLiteral("?Cancel")); },
        [] { shots::clickIn(form, QStringLiteral("&Cancel")); },
        [] { clickRow(list, QStringLiteral("BRW5"), 1); },
        [] {
            shots::clickIn(list, QStringLiteral("&Print"));
            whenShown(QStringLiteral("Report Preview"),
                      {[] { shots::save("order-preview.png"); },
                       [] { shots::shownWindow(QStringLiteral("Report Preview"))->close(); },
                       [] { shots::clickIn(list, QStringLiteral("&Close")); }, [] { requestFrameClose(); }});
        },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"orders", shots::fleetOf(20, 1, 2), {}, takePictures}};
} // namespace
