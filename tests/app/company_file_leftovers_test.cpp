#include "program_fixture.h"

namespace karvento {
namespace {

// A copy killed while it wrote the company file left temporaries beside it: the next start removes them,
// and nothing else.
TEST_F(ProgramCopies, StartingRemovesWhatAKilledWriterOfTheCompanyFileLeft) {
    QProcess& first = start("a");
    ASSERT_TRUE(ready(first));
    closeFrame(first);
    const QDir data(root.filePath("a"));
    ASSERT_TRUE(data.exists("LINEAS.DTK"));
    const QStringList leftovers{"LINEAS.DTK.tmp4242-0", "LINEAS.DTK.tmp4242-1"},
        others{"LINEAS.DTK.tmp4242", "LINEAS.DTK.old", "VIAJES.DTK.tmp4242-0"};
    for (const QString& name : leftovers + others) {
        QFile file(data.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QProcess& second = start("a");
    ASSERT_TRUE(ready(second));
    for (const QString& name : leftovers)
        EXPECT_FALSE(data.exists(name)) << name.toStdString();
    for (const QString& name : others)
        EXPECT_TRUE(data.exists(name)) << name.toStdString();
    closeFrame(second);
}

} // namespace
} // namespace karvento
