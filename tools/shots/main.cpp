// Takes the documentation's pictures from the running program, tour by tour, each tour over a generated
// fleet of its own. Run under a virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & sleep 1; build/shots docs [TOUR...]'
// With no tour named, every tour runs, each in a run of the program of its own.
#include "shots/shots.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using namespace karvento;

namespace {

const shots::Tour* tourNamed(const char* name) {
    for (const shots::Tour& tour : shots::tours())
        if (std::strcmp(tour.name, name) == 0) return &tour;
    return nullptr;
}

// This program again, for one tour; answers its exit code.
int runApart(char* program, char* folder, const char* tour) {
    const pid_t child = fork();
    if (child == 0) {
        char* arguments[] = {program, folder, const_cast<char*>(tour), nullptr};
        execv("/proc/self/exe", arguments);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) < 0) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<QDir> folder = shots::outputFolder(argc, argv);
    if (!folder) {
        QStringList names;
        for (const shots::Tour& tour : shots::tours())
            names << QString::fromUtf8(tour.name);
        names.sort();
        std::fprintf(stderr, "tours: %s\n", qPrintable(names.join(QLatin1Char(' '))));
        return 2;
    }
    if (argc == 3) { // one tour, in this run
        const shots::Tour* tour = tourNamed(argv[2]);
        if (!tour) {
            std::fprintf(stderr, "no tour named %s\n", argv[2]);
            return 2;
        }
        return shots::run(argv[0], *folder, *tour);
    }
    std::vector<const char*> names;
    for (int i = 2; i < argc; ++i)
        names.push_back(argv[i]);
    if (names.empty())
        for (const shots::Tour& tour : shots::tours())
            names.push_back(tour.name);
    std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    int failed = 0;
    for (const char* name : names) {
        std::fprintf(stderr, "tour %s\n", name);
        if (runApart(argv[0], argv[1], name) != 0) {
            std::fprintf(stderr, "tour %s failed\n", name);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
