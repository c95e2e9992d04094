#include "dictionary/session.h"
#include "program_fixture.h"

#include <cstdlib>

namespace karvento {
namespace {

// A company file sealed with another owner password cannot be opened when the frame opens: message 26,
// then the program still shuts down in order (INI bookkeeping written) and ends with a failure code.
TEST_F(ProgramCopies, AFatalMessageEndsTheProgramInOrderWithAFailureCode) {
    ::setenv("KARVENTO_OWNER_PASSWORD", "first-owner-password", 1);
    {
        Session t(root.filePath("a").toStdString());
        t.Relate.LINEAS.Open();
        t.LIN.EMPRESA = "Transportes del Norte";
        ASSERT_EQ(t.Access.LINEAS.Insert(), 0);
    }
    ::unsetenv("KARVENTO_OWNER_PASSWORD");
    QProcessEnvironment password;
    password.insert("KARVENTO_OWNER_PASSWORD", "another-owner-password");
    QProcess& copy = start("a", {}, password);
    ASSERT_TRUE(copy.waitForFinished(20000));
    EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(copy.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(copy.readAllStandardError()).contains("Error de Acceso"));
    QFile file(ini());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[__Dont_Touch_Me__]\nSectors=0\n"));
}

} // namespace
} // namespace karvento
