/*
 * Runs the driver and ticket forms through each request (new, change, view, delete) and checks how
 * they end. Each test opens a form with `openDriver` or `openTicket`, drives it with typed text,
 * focus moves, keys and clicks, and queues answers in `boxes.answers` for the message boxes it
 * expects. It then checks the box titles in the order shown, whether the form `ended`, the
 * `answer` it returned, and what the table holds as read through `other`. `other` also stands for
 * another workstation that writes to the same table while a form is open.
 */
#include "form_test_support.h"
#include "runtime/storage/table_file.h"

namespace karvento {
namespace {

using formtest::DriverFormSetup;

// Settings with only the cancel confirmation chosen; every other setting keeps its default.
FormSettings withCancel(CancelConfirmation cancel) {
    FormSettings s;
    s.cancel = cancel;
    return s;
}

// Delete uses `OpenOkDeletes` because with `AskNeverOpen` a delete only asks and never shows the
// form, so there would be no caption to read. Cancel on an untouched record asks nothing, so no
// box is shown in any of the four rounds.
TEST_F(FormTest, EachRequestHasItsCaption) {
    addDriver("C1", "Carlos");
    struct Case {
        std::uint8_t request;
        DeleteConfirmation deleting;
        const char* caption;
    };
    const Case cases[] = {
        {InsertRecord, DeleteConfirmation::AskNeverOpen, "New record"},
        {ChangeRecord, DeleteConfirmation::AskNeverOpen, "Change record"},
        {ViewRecord, DeleteConfirmation::AskNeverOpen, "View record"},
        {DeleteRecord, DeleteConfirmation::OpenOkDeletes, "Delete record"},
    };
    for (const Case& c : cases) {
        DriverFormSetup setup;
        setup.form.deleteAction = c.deleting;
        openDriver(c.request, setup, "C1");
        ASSERT_NE(form, nullptr) << c.caption;
        EXPECT_EQ(form->outer()->windowTitle(), c.caption);
        click(at(form->cancel));
        EXPECT_TRUE(ended);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The other session's change to "Carla" survives the OK, which shows the form wrote nothing when
// nothing was typed. Any write would have met that change and shown a message.
TEST_F(FormTest, OkWithoutChangesWritesNothingAndCompletes) {
    addDriver("C1", "Carlos");
    openDriver(ChangeRecord, {}, "C1");
    // Another workstation changes the record meanwhile: writing anything would meet its change.
    ASSERT_TRUE(readDriver("C1"));
    other->CHO.NOMBRE = "Carla";
    ASSERT_EQ(other->Access.CHOFERES.Update(), Level::Benign);
    click(at(form->ok));
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(readDriver("C1"));
    EXPECT_EQ(other->CHO.NOMBRE.text(), "Carla");
}

// `codeEntryDisabledOnChange` affects only a change. The same setup on an insert keeps the code
// entry enabled.
TEST_F(FormTest, CodeEntryIsDisabledOnChangeWhenTheFormSaysSo) {
    addDriver("C1", "Carlos");
    DriverFormSetup setup;
    setup.form.codeEntryDisabledOnChange = true;
    openDriver(ChangeRecord, setup, "C1");
    EXPECT_FALSE(at(form->code)->isEnabled());
    EXPECT_EQ(form->outer()->focusWidget(), at(form->name)) << "the focus starts on the next entry";
    click(at(form->cancel));
    openDriver(InsertRecord, setup);
    EXPECT_TRUE(at(form->code)->isEnabled());
    click(at(form->cancel));
}

// Cancel after typing, with each confirmation and each answer.
TEST_F(FormTest, CancelAfterTypingAsksAsTheFormSays) {
    struct Case {
        CancelConfirmation cancel;
        std::vector<BoxButton> answers;
        std::vector<std::string> titles;
        bool closes;
        bool saved;
    };
    // Each row gives the confirmation, the queued answers, the expected titles, and whether the
    // form closes and the record is saved. For example, `AskToSave` answered Cancel shows "Guardar
    // Registro", stays open and saves nothing until the second cancel below.
    const Case cases[] = {
        {CancelConfirmation::Silent, {}, {}, true, false},
        {CancelConfirmation::Abandon, {ButtonYes}, {"Cambios no seran Realizados!"}, true, false},
        {CancelConfirmation::Abandon, {ButtonNo}, {"Cambios no seran Realizados!"}, false, false},
        {CancelConfirmation::AskToSave, {ButtonYes}, {"Guardar Registro"}, true, true},
        {CancelConfirmation::AskToSave, {ButtonNo}, {"Guardar Registro"}, true, false},
        {CancelConfirmation::AskToSave, {ButtonCancel}, {"Guardar Registro"}, false, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        // Each round uses a new code (K1, K2, …), so a record saved in an earlier round cannot
        // make a later `readDriver` true.
        const std::string code = "K" + std::to_string(++round);
        DriverFormSetup setup;
        setup.form = withCancel(c.cancel);
        openDriver(InsertRecord, setup);
        type(at(form->code), QString::fromStdString(code));
        type(at(form->name), "Nuevo");
        // Clearing `boxes.shown` here keeps anything shown while opening and typing out of the
        // titles compared below.
        boxes.shown.clear();
        boxes.answers = c.answers;
        click(at(form->cancel));
        EXPECT_EQ(titles(), c.titles) << round;
        EXPECT_EQ(ended, c.closes) << round;
        if (!c.closes) {
            EXPECT_EQ(QApplication::focusWidget(), at(form->code)) << "back on the first field";
            // Leave for good: Yes to abandon, No to saving.
            boxes.answers = {c.cancel == CancelConfirmation::AskToSave ? ButtonNo : ButtonYes};
            click(at(form->cancel));
            EXPECT_TRUE(ended) << round;
        }
        EXPECT_EQ(answer, c.saved ? RequestCompleted : RequestCancelled) << round;
        // Only the `AskToSave` row answered Yes stores its code; every other round must leave
        // nothing behind.
        EXPECT_EQ(readDriver(code.c_str()), c.saved) << round;
    }
}

TEST_F(FormTest, AnUnchangedRecordClosesWithoutAQuestion) {
    addDriver("C1", "Carlos");
    openDriver(ChangeRecord, {}, "C1");
    focus(at(form->name));
    click(at(form->cancel));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(answer, RequestCancelled);
}

// Typing "c1" while "C1" exists is refused as a duplicate, so the key comparison here does not
// depend on letter case. The message names the key `CHO:KeyClave` and sends the focus back to the
// code entry.
TEST_F(FormTest, ADuplicateCodeIsRefusedNamingItsKey) {
    addDriver("C1", "Carlos");
    openDriver(InsertRecord);
    type(at(form->code), "c1");
    type(at(form->name), "Otro");
    click(at(form->ok));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Error Clave Duplicada");
    EXPECT_EQ(boxes.shown[0].text,
              "Agregar este registro crea una clave duplicada para la clave: CHO:KeyClave");
    EXPECT_FALSE(ended);
    EXPECT_EQ(QApplication::focusWidget(), at(form->code));
    type(at(form->code), "C2");
    click(at(form->ok));
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
    EXPECT_EQ(count(other->Access.CHOFERES), 2);
}

TEST_F(FormTest, AChangeByAnotherWorkstationShowsItsValuesAndTheHistoryKeyRestoresOurs) {
    addDriver("C1", "Carlos", "", "");
    openDriver(ChangeRecord, {}, "C1");
    type(at(form->name), "Mio");
    ASSERT_TRUE(readDriver("C1"));
    other->CHO.NOMBRE = "Suyo";
    ASSERT_EQ(other->Access.CHOFERES.Update(), Level::Benign);
    click(at(form->ok));
    // The write meets the other workstation's "Suyo". The form shows one message, loads the stored
    // values and keeps the focus on the first field instead of closing.
    EXPECT_EQ(titles(), std::vector<std::string>{"Registro no Actualizado"});
    ASSERT_FALSE(ended);
    EXPECT_EQ(text(form->name), "Suyo");
    EXPECT_EQ(QApplication::focusWidget(), at(form->code));
    focus(at(form->name));
    // Ctrl+' on the name entry brings back what this form had typed ("Mio"). The next OK then
    // stores it over the other workstation's value.
    key(Qt::Key_Apostrophe, Qt::ControlModifier);
    EXPECT_EQ(text(form->name), "Mio");
    click(at(form->ok));
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
    ASSERT_TRUE(readDriver("C1"));
    EXPECT_EQ(other->CHO.NOMBRE.text(), "Mio");
}

// With `HistoryCtrlH`, Ctrl+H on a thread with no completed record blanks the entry, so "Primero"
// typed before it is lost.
TEST_F(FormTest, TheHistoryKeyRepeatsTheLastCompletedRecordOrBlanks) {
    DriverFormSetup setup;
    setup.form.historyKey = HistoryCtrlH;
    openDriver(InsertRecord, setup);
    type(at(form->name), "Primero");
    focus(at(form->name));
    key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(text(form->name), "") << "nothing completed yet on this thread";
    type(at(form->code), "A1");
    type(at(form->name), "Primero");
    click(at(form->ok));
    ASSERT_TRUE(ended);
    // The history lives with the thread: the next form on another thread starts blank again.
    openDriver(InsertRecord, setup);
    focus(at(form->name));
    key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(text(form->name), "");
    click(at(form->cancel));
}

TEST_F(FormTest, TheHistoryKeyRestoresAFieldOfTheRecordLastCompletedOnTheThread) {
    int opened = 0;
    // One thread runs two insert forms in a row, priming a record before each one as a list does.
    // `opened` counts them: after the first OK, `Run` returns and the loop opens the second form,
    // so `opened` reaches 2.
    s.start([&] {
        Session& t = session();
        t.Relate.CHOFERES.Open();
        for (; opened < 2;) {
            t.Access.CHOFERES.PrimeRecord();
            t.GlobalRequest = InsertRecord;
            formtest::DriverForm window({});
            form = &window;
            ++opened;
            answer = window.Run();
        }
        form = nullptr;
        t.Relate.CHOFERES.Close();
    });
    pump();
    type(at(form->code), "A1");
    type(at(form->name), "Primero");
    click(at(form->ok));
    ASSERT_EQ(opened, 2);
    // The second form starts blank. The history is held by the thread, not copied into the new
    // record.
    EXPECT_EQ(text(form->name), "");
    focus(at(form->name));
    key(Qt::Key_Apostrophe, Qt::ControlModifier);
    EXPECT_EQ(text(form->name), "Primero");
    EXPECT_EQ(text(form->code), "") << "only the entry with the key";
    type(at(form->code), "A2");
    click(at(form->ok));
    // The second OK ends the loop, and the thread clears `form` after the last window returns.
    EXPECT_EQ(form, nullptr);
    ASSERT_TRUE(readDriver("A2"));
    EXPECT_EQ(other->CHO.NOMBRE.text(), "Primero");
}

TEST_F(FormTest, ASaveFailureAsksToTryAgain) {
    addDriver("C1", "Carlos");
    addDriver("C2", "Carmen");
    openDriver(ChangeRecord, {}, "C2");
    type(at(form->code), "C3");
    // Three armed update failures traced through two clicks. First OK: failure 1 gets Ok, then Yes
    // at "Error al Actualizar" retries; failure 2 gets Ok, then Cancel returns to the form. Second
    // OK: failure 3 gets Ok, then No closes. No write ever succeeds, so C2 keeps "Carmen".
    storage::injectWriteFaults("CHOFERES", storage::WriteKind::Update, 3, "disco lleno");
    boxes.answers = {ButtonOk, ButtonYes, ButtonOk, ButtonCancel};
    click(at(form->ok));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Registro no fue Actualizado", "Error al Actualizar",
                                                  "Registro no fue Actualizado", "Error al Actualizar"}));
    // The retry box offers Yes, No and Cancel, with Cancel as the default button.
    EXPECT_EQ(boxes.shown[1].buttons, unsigned(ButtonYes | ButtonNo | ButtonCancel));
    EXPECT_EQ(boxes.shown[1].defaultButton, ButtonCancel);
    ASSERT_FALSE(ended) << "Cancel returns to the form";
    boxes.answers = {ButtonOk, ButtonNo};
    click(at(form->ok));
    EXPECT_TRUE(ended) << "No closes without saving";
    EXPECT_EQ(answer, RequestCancelled);
    ASSERT_TRUE(readDriver("C2"));
    EXPECT_EQ(other->CHO.NOMBRE.text(), "Carmen");
}

// A changed code that another record has is refused with the key's name; trying again could not store it,
// so the form returns to its first field without asking.
TEST_F(FormTest, AChangedCodeThatDuplicatesAnotherIsRefusedWithoutAskingToTryAgain) {
    addDriver("C1", "Carlos");
    addDriver("C2", "Carmen");
    openDriver(ChangeRecord, {}, "C2");
    type(at(form->code), "c1");
    // A duplicate key shows only "Error Clave Duplicada", with no retry box. The typed code stays
    // in the entry so it can be corrected.
    click(at(form->ok));
    EXPECT_EQ(titles(), std::vector<std::string>{"Error Clave Duplicada"});
    EXPECT_NE(boxes.shown[0].text.find("CHO:KeyClave"), std::string::npos) << boxes.shown[0].text;
    ASSERT_FALSE(ended);
    EXPECT_EQ(form->outer()->focusWidget(), at(form->code));
    EXPECT_EQ(text(form->code).trimmed(), "c1") << "what was typed stays to be changed";
    type(at(form->code), "C3");
    click(at(form->ok));
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
    ASSERT_TRUE(readDriver("C3"));
    EXPECT_EQ(other->CHO.NOMBRE.text(), "Carmen");
}

// With the default delete setting, the form never opens. Each round shows only "Confirmar
// Borrado", and the record stays exactly when the answer is No.
TEST_F(FormTest, ADeleteAsksAndNeverOpensTheForm) {
    addDriver("C1", "Carlos");
    for (BoxButton said : {ButtonNo, ButtonYes}) {
        boxes.shown.clear();
        boxes.answers = {said};
        openDriver(DeleteRecord, {}, "C1");
        EXPECT_TRUE(ended);
        EXPECT_EQ(titles(), std::vector<std::string>{"Confirmar Borrado"});
        EXPECT_EQ(answer, said == ButtonYes ? RequestCompleted : RequestCancelled);
        EXPECT_EQ(readDriver("C1"), said == ButtonNo);
    }
}

// With `OpenOkDeletes`, the form shows the record, and OK deletes it without asking anything.
TEST_F(FormTest, AFormThatDeletesOnOkAsksNothing) {
    addDriver("C1", "Carlos");
    DriverFormSetup setup;
    setup.form.deleteAction = DeleteConfirmation::OpenOkDeletes;
    openDriver(DeleteRecord, setup, "C1");
    ASSERT_FALSE(ended);
    EXPECT_EQ(text(form->name), "Carlos");
    click(at(form->ok));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(answer, RequestCompleted);
    EXPECT_FALSE(readDriver("C1"));
}

TEST_F(FormTest, ADeleteThatCannotBeginLeavesTheFormOpen) {
    addDriver("C1", "Carlos");
    DriverFormSetup setup;
    setup.form.deleteAction = DeleteConfirmation::OpenOkDeletes;
    openDriver(DeleteRecord, setup, "C1");
    // An open transaction on the table file, begun through `other`, makes the form's delete unable
    // to start.
    ASSERT_TRUE(other->Access.CHOFERES.file().begin()); // another workstation is writing the table
    click(at(form->ok));
    // Rolling back before the second OK frees the table, so that retry can begin its transaction
    // and delete the record.
    other->Access.CHOFERES.file().rollback();
    EXPECT_EQ(titles(), std::vector<std::string>{"Transacción Cancelada"});
    ASSERT_FALSE(ended);
    EXPECT_TRUE(readDriver("C1"));
    click(at(form->ok));
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
    EXPECT_FALSE(readDriver("C1"));
}

TEST_F(FormTest, ACancelledInsertOfANumberedTableLeavesNoRecord) {
    for (bool typed : {false, true}) {
        // A No is queued before each round, since cancelling may ask a question once something was
        // typed.
        boxes.answers = {ButtonNo};
        openTicket();
        ASSERT_NE(ticket, nullptr);
        // Opening a ticket as a list does adds its numbered record at once. Cancel has to delete
        // it again whether or not anything was typed.
        EXPECT_EQ(count(other->Access.INFRACCI), 1) << "the list added the numbered record";
        if (typed) type(ticket->widget(ticket->place), "Centro");
        click(ticket->widget(ticket->cancel));
        EXPECT_TRUE(ended);
        EXPECT_EQ(answer, RequestCancelled);
        EXPECT_EQ(count(other->Access.INFRACCI), 0);
    }
    openTicket({}, true); // its own priming refuses: it never opens
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, RequestCancelled);
    EXPECT_EQ(count(other->Access.INFRACCI), 0);
    // A normal open and OK must still work after the cancelled and refused rounds, leaving exactly
    // one record with the typed place.
    openTicket();
    type(ticket->widget(ticket->place), "Norte");
    click(ticket->widget(ticket->ok));
    EXPECT_EQ(answer, RequestCompleted);
    ASSERT_EQ(count(other->Access.INFRACCI), 1);
    EXPECT_EQ(other->INF.LUGAR.text(), "Norte");
}

} // namespace
} // namespace karvento
