/*
 * Checks the numbered message table and how it is used. It covers titles and texts with their
 * placeholders filled, levels that pick buttons, icons and what a throw answers, messages that end
 * the program, and a stack of procedure names kept per thread key.
 */
#include "storage_fixture.h"

using namespace karvento;
using karvento::testing::StorageTest;

class Errors : public StorageTest {};

TEST_F(Errors, MessagesKeepTheirTextsAndPlaceholders) {
    struct Case {
        int number;
        const char* title;
        const char* text;
    } cases[] = {
        {28, "Registro no fue Actualizado",
         "Un error (disk) fue experimentado al realizar cambioses to the X.DTK file."},
        {9, "Error al traer el Regisro",
         "Este registro fue modificado por otra estación. Los cambios serán mostrados ahora.\nError: "
         "(disk) "},
        {15, "Error Clave Duplicada",
         "Agregar este registro crea una clave duplicada para la clave: CHO:KeyClave"},
    };
    for (const Case& c : cases) {
        const NumberedMessage* m = GlobalErrors::find(c.number);
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->title, c.title);
        // The five-slot list fills the placeholders; the expected texts show the first slot as the
        // file, the second as the error text and the third as the key.
        EXPECT_EQ(GlobalErrors::expand(m->text, {"X.DTK", "disk", "CHO:KeyClave", {}, {}}), c.text);
    }
}

TEST_F(Errors, LevelsDecideButtonsAndAnswers) {
    boxes.answers = {ButtonNo};
    EXPECT_EQ(globalErrors().Throw(11), Level::Cancel);
    EXPECT_EQ(boxes.shown[0].buttons, unsigned(ButtonYes | ButtonNo));
    EXPECT_EQ(boxes.shown[0].icon, BoxIcon::Warning);
    // The prepared answers are used up, so this second throw of 11 answers Benign.
    EXPECT_EQ(globalErrors().Throw(11), Level::Benign);
    EXPECT_EQ(globalErrors().Throw(13, {"A.DTK", "e", {}, {}, {}}), Level::Notify);
    EXPECT_EQ(boxes.shown[2].buttons, unsigned(ButtonOk));
    EXPECT_EQ(boxes.shown[2].icon, BoxIcon::Information);
    EXPECT_TRUE(terminated.empty());
    globalErrors().Throw(26, {"B.DTK", "gone", {}, {}, {}});
    // Message 26 ends the program, which the fixture records instead of exiting.
    EXPECT_EQ(terminated, std::vector<int>{26});
    EXPECT_EQ(boxes.shown[3].text,
              "Archivo (B.DTK) no pudo ser abierto.  Error: gone.  Press OK to end this application");
    boxes.answers = {ButtonCancel};
    EXPECT_EQ(globalErrors().Message(37, ButtonYes | ButtonNo | ButtonCancel, ButtonCancel), ButtonCancel);
    EXPECT_EQ(boxes.shown[4].defaultButton, ButtonCancel);
    EXPECT_EQ(globalErrors().lastError(), 37);
}

TEST_F(Errors, ProcedureNamesStackPerThread) {
    globalErrors().SetProcedureName("Main");
    globalErrors().SetProcedureName("BrowseUnidades");
    setCurrentThreadKey(7);
    // Key 7 has a stack of its own, empty at first. Going back to key 0 finds BrowseUnidades still
    // on top, and each call without a name pops one entry.
    EXPECT_EQ(globalErrors().procedureName(), "");
    globalErrors().SetProcedureName("BrowseChoferes");
    EXPECT_EQ(globalErrors().procedureName(), "BrowseChoferes");
    globalErrors().SetProcedureName();
    setCurrentThreadKey(0);
    EXPECT_EQ(globalErrors().procedureName(), "BrowseUnidades");
    globalErrors().SetProcedureName();
    globalErrors().SetProcedureName();
    EXPECT_EQ(globalErrors().procedureName(), "");
}
