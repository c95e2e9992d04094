#pragma once

#include <QApplication>

namespace karvento::bench {

// The toolkit's application object that windows and font metrics need, made once, off screen.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "karvento_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

} // namespace karvento::bench
