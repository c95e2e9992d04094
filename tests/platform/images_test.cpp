/*
 * Checks that the program's icon and picture lookups find every listed name, and that a name not
 * among them gives a null image instead of some other picture.
 */
#include "platform/images.h"

#include <gtest/gtest.h>

namespace karvento {
namespace {

TEST(ProgramImages, EveryNamedPictureLoads) {
    for (const char* name :
         {"AUTO.ico",     "Dodge Viper.ico", "Gas Pump.ico", "PINZA.ICO",    "CALENDAR.ICO", "SEMAFORO.ICO",
          "MAPA.ICO",     "Moving Van.ico",  "EXP_XLS.ico",  "WACancel.ico", "WAClose.ico",  "WASelect.ico",
          "Sok.ico",      "INSERT.ICO",      "EDIT.ICO",     "DELETE.ICO",   "EXIT.ICO",     "WAView.ico",
          "WAINSERT.ICO", "WADELETE.ICO",    "WAChange.ICO", "PRINT.ICO"}) {
        // The name is streamed with the failure, so a missing icon shows which file it was.
        EXPECT_FALSE(programIcon(QString::fromUtf8(name)).isNull()) << name;
    }
    EXPECT_FALSE(programPicture(QStringLiteral("fondo.gif")).isNull());
    EXPECT_FALSE(programPicture(QStringLiteral("lupa.gif")).isNull());
}

TEST(ProgramImages, UnknownNameGivesNothing) {
    EXPECT_TRUE(programIcon(QStringLiteral("nothing.ico")).isNull());
    EXPECT_TRUE(programPicture(QStringLiteral("nothing.gif")).isNull());
}

} // namespace
} // namespace karvento
