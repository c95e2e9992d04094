#include "platform/shell_open.h"
#include "support/dispatch.h"
#include "support/stand_in_opener.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento {
namespace {

using testing::StandInOpener;

// The opener's exit says whether a program took the document; one still running after the patience has
// a program showing it, and nothing is told meanwhile.
TEST(OpenerShell, TellsWhatTheOpenerSaysWithinThePatience) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QString then;
        bool told;
    } cases[] = {
        {"opens", QStringLiteral("exit 0"), false},
        {"no-program-for-it", QStringLiteral("exit 4"), true},
        {"no-such-file", QStringLiteral("exit 2"), true},
        {"shows-it-in-front", QStringLiteral("exec sleep 3"), false},
    };
    for (const auto& c : cases) {
        const StandInOpener opener(dir.path(), QString::fromUtf8(c.name), c.then);
        OpenerShell shell(opener.path, 500);
        int told = 0;
        shell.open(QStringLiteral("exports/book.xlsx"), nullptr, [&told] { ++told; });
        EXPECT_EQ(told, c.told ? 1 : 0) << c.name;
        EXPECT_EQ(opener.given(), QDir::current().absoluteFilePath("exports/book.xlsx").toUtf8())
            << "the document by its full path";
    }
    OpenerShell missing(dir.filePath(QStringLiteral("no-opener-here")), 500);
    int told = 0;
    missing.open(QStringLiteral("book.xlsx"), nullptr, [&told] { ++told; });
    EXPECT_EQ(told, 1) << "no opener at all";
}

// An opener that ends after the caller went on is watched to its end: a failure is told then, on the GUI
// thread; a program that ends well is not told at all.
TEST(OpenerShell, AnOpenerThatFailsAfterThePatienceIsToldWhenItEnds) {
    QTemporaryDir dir;
    for (const int status : {3, 0}) {
        SCOPED_TRACE(status);
        const StandInOpener opener(dir.path(), QStringLiteral("late-%1").arg(status),
                                   StandInOpener::exitWhenLetGo(status));
        OpenerShell shell(opener.path, 100);
        int told = 0;
        shell.open(QStringLiteral("book.xlsx"), nullptr, [&told] { ++told; });
        EXPECT_EQ(told, 0) << "still running when the caller goes on";
        ASSERT_TRUE(pumpUntil([&] { return !opener.given().isEmpty(); }));
        opener.letGo();
        if (status != 0) {
            EXPECT_TRUE(pumpUntil([&] { return told == 1; }));
        } else {
            pumpUntil([] { return false; }, 500);
            EXPECT_EQ(told, 0);
        }
    }
}

} // namespace
} // namespace karvento
