/*
 * Starts copies of the program as separate processes, each in working directory "a" or "b". A
 * second copy in a directory already in use exits with code 0 and a warning on standard error, and
 * leaves no INI file. /ForceRun, or another directory, lets a copy start. Once all three frames
 * close, the INI holds the Main and __Dont_Touch_Me__ sections.
 */
#include "program_fixture.h"

namespace karvento {
namespace {

TEST_F(ProgramCopies, OneCopyPerWorkingDirectoryUnlessForced) {
    QProcess& first = start("a");
    ASSERT_TRUE(ready(first));

    QProcess& refused = start("a");
    ASSERT_TRUE(refused.waitForFinished(20000));
    EXPECT_EQ(refused.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(refused.readAllStandardError())
                    .contains("Aviso: Este programa ya está en ejecución"));
    EXPECT_FALSE(QFile::exists(ini())) << "a refused copy leaves the INI file alone";

    QProcess& forced = start("a", {"/ForceRun"});
    EXPECT_TRUE(ready(forced));
    QProcess& elsewhere = start("b");
    EXPECT_TRUE(ready(elsewhere)) << elsewhere.errorString().toStdString() << elsewhere.state()
                                  << elsewhere.readAllStandardError().toStdString();

    closeFrame(forced);
    closeFrame(elsewhere);
    closeFrame(first);
    QFile file(ini());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Main]\nMaximize=No\n"));
    EXPECT_TRUE(text.contains("[__Dont_Touch_Me__]\nSectors=0\n"));
}

} // namespace
} // namespace karvento
