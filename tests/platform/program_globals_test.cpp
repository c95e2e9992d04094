/*
 * Checks that ProgramGlobals fields start blank or zero, keep at most their declared number of
 * characters, lose trailing blanks when read, and that GLO gives back the same object each time.
 */
#include "platform/program_globals.h"

#include <gtest/gtest.h>

namespace karvento {
namespace {

TEST(ProgramGlobals, StartBlankAndKeepTheirDeclaredLength) {
    ProgramGlobals glo;
    EXPECT_EQ(glo.EMPRESA.text(), "");
    EXPECT_EQ(glo.EMPRESA.padded(), std::string(60, ' '));
    EXPECT_EQ(glo.FECHA1, 0);
    EXPECT_EQ(glo.FECHA2, 0);

    glo.CLAVE1 = "ABC-123456789"; // cut to 10 characters
    EXPECT_EQ(glo.CLAVE1.text(), "ABC-123456");
    // Ñ and Ú count as one character each, so ten characters are kept even though they take more
    // bytes.
    glo.CLAVE2 = "ÑANDÚ 12345678"; // characters, not bytes
    EXPECT_EQ(glo.CLAVE2.text(), "ÑANDÚ 1234");
    glo.EMPRESA = "Transportes del Norte   ";
    EXPECT_EQ(glo.EMPRESA.text(), "Transportes del Norte");
    EXPECT_TRUE(glo.EMPRESA == "Transportes del Norte  ");
    EXPECT_EQ(glo.EMPRESA.padded().size(), 60u);
}

TEST(ProgramGlobals, AreOneCopyForEveryThread) {
    GLO.FECHA1 = 80000;
    ProgramGlobals& again = GLO;
    EXPECT_EQ(again.FECHA1, 80000);
    GLO.FECHA1 = 0;
}

} // namespace
} // namespace karvento
