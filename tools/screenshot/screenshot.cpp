// Runs the program in an empty data folder, opens the Files menu with "&Vehicles" highlighted, saves
// the whole screen as a PNG file and closes the program. Meant for a virtual X server of 1280x800:
//   xvfb-run -s "-screen 0 1280x800x24" build/screenshot docs/frame.png

#include "app/main_frame.h"
#include "app/program.h"
#include "platform/thread_windows.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

QString output;

QAction* command(int number) {
    for (QAction* action : karvento::frameWindow()->findChildren<QAction*>())
        if (action->data().toInt() == number) return action;
    return nullptr;
}

void takePicture() {
    QTimer::singleShot(1500, [] {
        QWidget* frame = karvento::frameWindow();
        if (!frame) return karvento::requestFrameClose();
        frame->setGeometry(frame->screen()->geometry());
        QTimer::singleShot(500, [frame] {
            frame->findChild<QMenuBar*>()->setActiveAction(command(-1));
            QTimer::singleShot(500, [] {
                command(-1)->menu()->setActiveAction(command(-2));
                QTimer::singleShot(500, [] {
                    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(output))
                        std::fprintf(stderr, "could not write %s\n", qPrintable(output));
                    command(-1)->menu()->close();
                    karvento::requestFrameClose();
                });
            });
        });
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot OUTPUT.png\n");
        return 2;
    }
    output = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir data;
    qputenv("XDG_CONFIG_HOME", data.filePath(QStringLiteral("config")).toLocal8Bit());
    QDir::setCurrent(data.path());
    qAddPreRoutine(takePicture);
    char* arguments[] = {argv[0], nullptr};
    return karvento::runProgram(1, arguments);
}
