/*
 * Shows a small separate window with a panel, a button that opens the user guide and a cancel
 * button. Picking the button hands the guide to openOrTell without closing the window. Manual runs
 * one such window until it closes.
 */
#include "app/manual.h"

#include "common/window_manager.h"
#include "platform/message_box.h"
#include "platform/shell_open.h"

#include <QDir>
#include <QFrame>
#include <QPushButton>

namespace karvento {

namespace {

// The path is relative, so it resolves against the current directory at the moment of the click.
// The message shows that resolved, cleaned absolute path.
const QString UserGuide = QStringLiteral("./manual.pdf");

class ManualWindow final : public WindowManager {
public:
    ManualWindow()
        : WindowManager(settings()) {}
    int view = 0;

protected:
    void buildControls() override {
        auto* panel = new QFrame;
        panel->setFrameShape(QFrame::StyledPanel);
        addControl(panel, ControlKind::Region, QRect(4, 4, 164, 34));
        // The control number that addControl returns is kept so that TakeAccepted can tell this
        // button apart from the others in event().control.
        view = addControl(new QPushButton(QStringLiteral("View user guide")), ControlKind::Button,
                          QRect(46, 14, 80, 14));
        addControl(new QPushButton, ControlKind::Button, QRect(116, 44, 52, 14), 0, ControlRole::Cancel);
        FirstField = view;
    }
    int TakeAccepted() override {
        // The window stays open for another look; a guide no program opened is told with its place.
        if (event().control == view)
            openOrTell(UserGuide, outer(),
                       {"User guide",
                        QStringLiteral("No program on this computer opened the user guide %1.")
                            .arg(QDir::cleanPath(QDir::current().absoluteFilePath(UserGuide)))
                            .toStdString(),
                        BoxIcon::Information, ButtonOk, ButtonOk});
        // The common handling of an accepted control runs for every control, the view button
        // included, after the guide has been opened.
        return WindowManager::TakeAccepted();
    }

private:
    static WindowSettings settings() {
        WindowSettings s = WindowSettings::separate("Manual", QStringLiteral("User guide"));
        s.enter = EnterMode::Plain;
        s.resizable = true;
        return s;
    }
};

} // namespace

void Manual() {
    ManualWindow window;
    window.Run();
}

} // namespace karvento
