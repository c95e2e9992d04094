#include "app/main_frame.h"

#include "app/main_menu.h"
#include "app/procedures.h"
#include "common/window_manager.h"
#include "dictionary/session.h"
#include "platform/images.h"
#include "platform/program_globals.h"
#include "platform/report_printer.h"
#include "runtime/logical_thread.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <cstdio>

namespace karvento {

namespace {

bool programEnding = false; // the program ends after a fatal message

// The wallpaper covers the whole empty client area at any size, cut rather than tiled or stretched.
class Wallpaper final : public QObject {
public:
    Wallpaper(QMdiArea* area, QPixmap picture)
        : QObject(area)
        , area_(area)
        , picture_(std::move(picture)) {
        area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && !picture_.isNull()) {
            const QSize size = static_cast<QWidget*>(watched)->size();
            const QPixmap scaled =
                picture_.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            area_->setBackground(scaled.copy((scaled.width() - size.width()) / 2,
                                             (scaled.height() - size.height()) / 2, size.width(),
                                             size.height()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiArea* area_;
    QPixmap picture_;
};

class MainFrame final : public WindowManager {
public:
    MainFrame()
        : WindowManager(settings()) {}

protected:
    void buildControls() override {
        auto* frame = static_cast<QMainWindow*>(outer());
        frame->setWindowIcon(programIcon(QStringLiteral("AUTO.ico")));
        auto* area = static_cast<QMdiArea*>(frame->centralWidget());
        new Wallpaper(area, programPicture(QStringLiteral("fondo.gif")));
        auto* bar = frame->menuWidget()->findChild<QMenuBar*>();
        auto* tools = frame->menuWidget()->findChild<QToolBar*>();
        tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
        tools->setIconSize(QSize(24, 24));
        QMenu* menus[2] = {nullptr, nullptr}; // the open menu and submenu
        for (const FrameCommand& c : frameCommands()) {
            QAction* action = nullptr;
            switch (c.kind) {
            case FrameCommand::Menu: {
                QMenu* menu = c.depth == 0 ? bar->addMenu(c.text) : menus[0]->addMenu(c.text);
                menus[c.depth] = menu;
                action = menu->menuAction();
                break;
            }
            case FrameCommand::Item:
                action = menus[c.depth - 1]->addAction(c.text);
                break;
            case FrameCommand::Separator:
                menus[c.depth - 1]->addSeparator();
                continue;
            case FrameCommand::ToolButton:
                action = tools->addAction(programIcon(c.text), QString());
                action->setToolTip(c.statusText);
                // Its tip is cleared when the frame opens: a screen reader names it by its design text.
                tools->widgetForAction(action)->setAccessibleName(c.statusText);
                break;
            }
            // What is not built yet shows so, rather than doing nothing when picked.
            if (c.kind != FrameCommand::Menu) action->setEnabled(isBuilt(c.action));
            action->setData(c.number);
            action->setStatusTip(c.statusText);
            if (c.kind != FrameCommand::Menu)
                QObject::connect(action, &QAction::triggered,
                                 [this, number = c.number] { post(EventKind::Accepted, number); });
        }
        auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), frame);
        QObject::connect(altF4, &QShortcut::activated, [this] { post(EventKind::CloseWindow); });
    }

    int openFiles() override { return session().Relate.LINEAS.Open(); }
    void closeFiles() override { session().Relate.LINEAS.Close(); }

    void afterOpen() override {
        for (QAction* action : outer()->findChildren<QToolBar*>().front()->actions()) {
            action->setStatusTip(QString());
            action->setToolTip(QString());
        }
        if (!qEnvironmentVariableIsEmpty("KARVENTO_UNATTENDED"))
            std::printf("Karvento ready\n"), std::fflush(stdout);
    }

    int TakeWindowEvent() override {
        const int level = WindowManager::TakeWindowEvent();
        if (event().kind == EventKind::OpenWindow && level == Level::Benign) readCompanyName();
        return level;
    }

    // Menu actions come before the common handling of an accepted control, toolbar actions after it.
    int TakeAccepted() override {
        const FrameCommand* command = frameCommand(event().control);
        if (command && command->kind == FrameCommand::Item) carryOut(command->action);
        const int level = WindowManager::TakeAccepted();
        if (command && command->kind == FrameCommand::ToolButton) carryOut(command->action);
        return level;
    }

    int TakeCloseEvent() override { return closeOtherThreads(programEnding) ? Level::Benign : Level::Notify; }

private:
    static WindowSettings settings() {
        WindowSettings s = WindowSettings::frame("Main", QStringLiteral("Karvento"));
        s.designSize = QSize(600, 400);
        return s;
    }

    // The company name at the head of every report: the first LINEAS record in name order. An empty
    // table leaves it as it was, with no message.
    static void readCompanyName() {
        Session& t = session();
        t.Access.LINEAS.Open();
        t.Access.LINEAS.Set(t.LIN.KEYEMPRESA);
        if (t.Access.LINEAS.Next() == Level::Benign) GLO.EMPRESA = t.LIN.EMPRESA.text();
        t.Access.LINEAS.Close();
    }

    void carryOut(const FrameAction& action) {
        switch (action.kind) {
        case FrameAction::StartProcedure:
            startProcedure(action.procedure, static_cast<std::size_t>(action.stackBytes));
            break;
        case FrameAction::DateFilter:
        case FrameAction::DateAndCodeFilter:
            karvento::callProcedure(action.procedure, ProcedureArguments{action.report, action.caption});
            break;
        case FrameAction::PrinterSetup:
            printerSetup();
            break;
        case FrameAction::Exit:
            post(EventKind::CloseWindow);
            break;
        case FrameAction::None:
            break;
        }
    }
};

} // namespace

void requestFrameClose(bool ended) {
    // At the end of the program the windows the frame's thread has open over it close first, as at
    // shut-down; otherwise the request is the close box's.
    programEnding = programEnding || ended;
    Scheduler::instance().post(0, ThreadEvent{ended ? EventKind::CloseDown : EventKind::CloseWindow});
}

bool closeOtherThreads(bool ending) {
    Scheduler& scheduler = Scheduler::instance();
    // Every other thread closes its windows, innermost first. A window kept open keeps the frame open;
    // a second close request while they close does not wait any longer.
    scheduler.closeDown();
    while (scheduler.liveThreads() > 0) {
        const ThreadEvent e = scheduler.wait([](const ThreadEvent& e) {
            return e.kind == EventKind::Wake || e.kind == EventKind::CloseWindow ||
                   e.kind == EventKind::KeptOpen;
        });
        if (e.kind == EventKind::CloseWindow) return true;
        if (e.kind == EventKind::KeptOpen) {
            if (ending) return true;
            return false;
        }
    }
    return true;
}

void Main() {
    programEnding = false;
    MainFrame frame;
    frame.Run();
}

} // namespace karvento
