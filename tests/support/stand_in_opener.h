#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace karvento::testing {

// A desktop opener of the test's own: a shell script in `folder` that notes the document it was given, then
// runs `then` (shell commands). With `exitWhenLetGo(status)` as `then` it keeps running until the test
// lets it go, however long the program waits.
class StandInOpener {
public:
    StandInOpener(const QString& folder, const QString& name, const QString& then)
        : path(QDir(folder).filePath(name))
        , given_(QDir(folder).filePath(name + QStringLiteral(".given")))
        , go_(QDir(folder).filePath(name + QStringLiteral(".go"))) {
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            ("#!/bin/sh\necho \"$1\" > '" + given_ + "'\n" + QString(then).replace(goMark, go_) + "\n")
                .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QString exitWhenLetGo(int status) {
        return QStringLiteral("until [ -e '%1' ]; do sleep 0.02; done\nexit %2").arg(goMark).arg(status);
    }
    void letGo() const { QFile(go_).open(QIODevice::WriteOnly); }
    // The document the opener was given, as it was given; empty before.
    QByteArray given() const {
        QFile file(given_);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }

    const QString path;

private:
    static constexpr char goMark[] = "@go@";
    const QString given_;
    const QString go_;
};

} // namespace karvento::testing
