/*
 * Gives each test copies of the program that share one INI file and runtime folder under a fresh
 * temporary root, while each copy runs in its own working folder. SetUp must create the four
 * folders before start() is used. ready() then waits for the ready line, and closeFrame() expects
 * a clean exit with code 0. Copies still running are killed in TearDown.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace karvento {

// Runs the real program as a child, offscreen, with its INI file and lock in temporary folders.
class ProgramCopies : public ::testing::Test {
protected:
    // Short paths: only the first 32 characters of name and directory tell copies apart.
    QTemporaryDir root{QStringLiteral("/tmp/kv-XXXXXX")};
    // start() returns a reference into this vector. It stays valid as the vector grows, because
    // each QProcess lives on the heap.
    std::vector<std::unique_ptr<QProcess>> copies;

    void SetUp() override {
        for (const char* sub : {"config", "runtime", "a", "b"})
            ASSERT_TRUE(QDir(root.path()).mkdir(sub));
        // Owner-only access, as the XDG base directory rules require of a runtime directory.
        QFile::setPermissions(root.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override {
        for (auto& copy : copies)
            if (copy->state() != QProcess::NotRunning) copy->kill(), copy->waitForFinished(5000);
    }
    QString ini() const { return root.filePath("config/Tolmarine.INI"); }

    QProcess& start(const char* directory, QStringList arguments = {},
                    const QProcessEnvironment& extra = QProcessEnvironment()) {
        auto copy = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // extra goes in first, so the four fixed variables below override any of the same name.
        env.insert(extra);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", root.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
        env.insert("KARVENTO_UNATTENDED", "1");
        copy->setProcessEnvironment(env);
        copy->setWorkingDirectory(root.filePath(directory));
        copy->start(KARVENTO_BINARY_DIR "/karvento", arguments);
        copies.push_back(std::move(copy));
        return *copies.back();
    }
    static bool ready(QProcess& copy) {
        QByteArray out;
        // Output is gathered across reads because the marker can arrive split. The wait gives up
        // after 20 s with no new output.
        while (!out.contains("Karvento ready") && copy.waitForReadyRead(20000))
            out += copy.readAllStandardOutput();
        return out.contains("Karvento ready");
    }
    static void closeFrame(QProcess& copy) {
        copy.terminate(); // closes the frame as its close box does
        ASSERT_TRUE(copy.waitForFinished(20000)) << copy.state() << copy.readAllStandardError().toStdString();
        EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.exitCode(), 0);
    }
};

} // namespace karvento
