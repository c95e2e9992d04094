#include "app/manual.h"

#include "common/window_manager.h"
#include "platform/shell_open.h"

#include <QFrame>
#include <QPushButton>

namespace karvento {

namespace {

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
        view = addControl(new QPushButton(QStringLiteral("View user guide")), ControlKind::Button,
                          QRect(46, 14, 80, 14));
        addControl(new QPushButton, ControlKind::Button, QRect(116, 44, 52, 14), 0, ControlRole::Cancel);
        FirstField = view;
    }
    int TakeAccepted() override {
        // The viewer's answer is not examined and the window stays open for another look.
        if (event().control == view) shell().open(UserGuide, outer());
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
