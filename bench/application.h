#pragma once

#include <QApplication>

namespace karvento::bench {

// The toolkit the windows and pictures need, made once, on the offscreen platform.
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
