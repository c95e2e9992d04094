// Start-up to the frame: the program's frame opened on the first thread as start-up runs it, from the
// thread's start to the frame painted, over an empty folder (the company file is created) and over the
// benchmark fleet; beside it, in the same iterations, a bare Qt main window shown and painted that opens
// the same company file with one key derivation (an empty folder: seals an empty file). Each program turn
// starts as a new run does, with no key kept, so it pays its one derivation too.
#include "app/main_frame.h"
#include "application.h"
#include "big_fleet.h"
#include "common/thread_sessions.h"
#include "platform/fiber_dispatch.h"
#include "platform/ini_file.h"
#include "platform/thread_windows.h"
#include "runtime/logical_thread.h"
#include "runtime/storage/sealed_image.h"
#include "side_by_side.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

using namespace karvento;
using karvento::bench::ensureApplication;
using karvento::bench::PaintCount;
using karvento::bench::pump;
using karvento::bench::sideBySide;

namespace {

// The toolkit's events and the threads run until `done` holds (a bounded number of rounds).
template <class Done> void runUntil(Done done) {
    for (int round = 0; round < 100000 && !done(); ++round) {
        QCoreApplication::processEvents();
        pump();
    }
}

struct FrameRun {
    std::string dir;
    bool ended = false;
    PaintCount painted;

    void open() {
        storage::forgetRunKey();
        installThreadSessions(dir);
        Scheduler& s = Scheduler::instance();
        s.setThreadEndHook([this](ThreadKey key) { ended = ended || key == 0; });
        ended = false;
        painted.paints = 0;
        s.startMain([] { Main(); });
        runUntil([this] {
            QWidget* frame = frameWindow();
            if (frame && !frame->property("benchWatched").toBool()) {
                frame->setProperty("benchWatched", true);
                frame->installEventFilter(&painted);
            }
            return frame && frame->isVisible() && painted.paints > 0;
        });
    }
    void close() {
        requestFrameClose();
        runUntil([this] { return ended; });
        Scheduler::instance().setThreadEndHook(nullptr);
        Scheduler::instance().unwindAll();
    }
};

// The bare frame: a main window shown and painted, and the company file opened as a bare program would:
// the key derived once, the image opened and its first row read.
void bareFrame(const std::string& dir) {
    storage::forgetRunKey();
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Bare frame")));
    PaintCount painted;
    window.installEventFilter(&painted);
    const std::string path = dir + "/LINEAS.DTK";
    QFile file(QString::fromStdString(path));
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        const auto image = storage::openImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                              storage::ownerPassword());
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        if (image && !image->empty()) {
            auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image->size()));
            std::copy(image->begin(), image->end(), buffer);
            sqlite3_deserialize(db, "main", buffer, sqlite3_int64(image->size()),
                                sqlite3_int64(image->size()),
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
            sqlite3_stmt* first = nullptr;
            sqlite3_prepare_v2(db, "SELECT * FROM sqlite_schema LIMIT 1", -1, &first, nullptr);
            benchmark::DoNotOptimize(sqlite3_step(first));
            sqlite3_finalize(first);
        }
        sqlite3_close(db);
    } else {
        const std::vector<std::uint8_t> sealed = storage::sealImage({}, storage::ownerPassword());
        QFile out(QString::fromStdString(path));
        if (out.open(QIODevice::WriteOnly))
            out.write(reinterpret_cast<const char*>(sealed.data()), qint64(sealed.size()));
    }
    window.resize(1024, 700);
    window.show();
    runUntil([&painted] { return painted.paints > 0; });
}

void startUp(benchmark::State& state, bool fleet) {
    ensureApplication();
    installFiberDispatch();
    static QTemporaryDir ini;
    INIMgr().init(ini.filePath(QStringLiteral("Tolmarine.INI")));
    std::unique_ptr<QTemporaryDir> empty, bareEmpty;
    FrameRun frame;
    const std::string fleetDir = fleet ? bench::bigFleet() : std::string();
    std::string bareDir = fleetDir;
    int derivations = 0;
    sideBySide(state, "frame",
               {[&] {
                    const int before = storage::keyDerivations();
                    frame.open();
                    derivations += storage::keyDerivations() - before;
                },
                [&] {
                    if (fleet) {
                        frame.dir = fleetDir;
                        return;
                    }
                    empty = std::make_unique<QTemporaryDir>();
                    frame.dir = empty->path().toStdString();
                }},
               {[&] { bareFrame(bareDir); },
                [&] {
                    if (fleet) return;
                    bareEmpty = std::make_unique<QTemporaryDir>();
                    bareDir = bareEmpty->path().toStdString();
                }},
               [&] { frame.close(); });
    state.counters["derivations_per_start"] = double(derivations) / double(state.iterations());
}

void StartUpOverAnEmptyFolder(benchmark::State& state) {
    startUp(state, false);
}
BENCHMARK(StartUpOverAnEmptyFolder)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void StartUpOverTheBenchmarkFleet(benchmark::State& state) {
    startUp(state, true);
}
BENCHMARK(StartUpOverTheBenchmarkFleet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
