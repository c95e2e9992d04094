#include "platform/shell_open.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento {
namespace {

// An opener of the test's own: a shell script that notes the document it was given, then does `then`.
QString opener(const QTemporaryDir& dir, const char* name, const QString& then) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        ("#!/bin/sh\necho \"$1\" > \"" + dir.filePath(QStringLiteral("given")) + "\"\n" + then + "\n")
            .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The opener's exit answers whether a program took the document; one still running after the patience
// has a program showing it.
TEST(OpenerShell, AnswersWhatTheOpenerSays) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QString then;
        bool opened;
    } cases[] = {
        {"opens", QStringLiteral("exit 0"), true},
        {"no-program-for-it", QStringLiteral("exit 4"), false},
        {"no-such-file", QStringLiteral("exit 2"), false},
        {"shows-it-in-front", QStringLiteral("exec sleep 3"), true},
    };
    for (const auto& c : cases) {
        QFile::remove(dir.filePath(QStringLiteral("given")));
        OpenerShell shell(opener(dir, c.name, c.then), 500);
        EXPECT_EQ(shell.open(QStringLiteral("exports/book.xlsx"), nullptr), c.opened) << c.name;
        QFile given(dir.filePath(QStringLiteral("given")));
        ASSERT_TRUE(given.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(given.readAll().trimmed(), QDir::current().absoluteFilePath("exports/book.xlsx").toUtf8())
            << "the document by its full path";
    }
    OpenerShell missing(dir.filePath(QStringLiteral("no-opener-here")), 500);
    EXPECT_FALSE(missing.open(QStringLiteral("book.xlsx"), nullptr)) << "no opener at all";
}

} // namespace
} // namespace karvento
