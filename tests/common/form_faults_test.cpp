#include "form_test_support.h"
#include "runtime/storage/table_file.h"

// Failures of the store met by real forms and the real managers: the store is made to fail on demand,
// and each case checks the messages in their order and what the tables hold afterwards.

namespace karvento {
namespace {

using storage::injectWriteFaults;
using storage::WriteKind;

const std::string kNotAdded = "Error en Agregar";
const std::string kConfirm = "Confirmar Borrado";
const std::string kNotDeleted = "Registro no fue Borrado";
const std::string kRetryDelete = "Error en Borrar Registro";
const std::string kNotStored = "Registro no fue Actualizado";
const std::string kRetryStore = "Error al Actualizar";
const std::string kNumbering = "Error AutoNumeración";
const std::string kDiskFull = "disco lleno";

using Titles = std::vector<std::string>;

// A car dealer's form: its name only. Its own OK handling can be given; it sees the typed name.
class AgencyForm : public FormManager {
public:
    AgencyForm(FormSettings form, std::function<int()> takeOk)
        : FormManager(WindowSettings::form("UpdateAgenciaPrueba", "Agency"),
                      [&] {
                          form.primary = &session().Relate.AGENCIAS;
                          return form;
                      }())
        , takeOk_(std::move(takeOk)) {}
    int name = 0, ok = 0, cancel = 0;

protected:
    void buildControls() override {
        name = addControl(new QLineEdit, ControlKind::Entry, QRect(40, 4, 120, 10));
        ok = addControl(new QPushButton, ControlKind::Button, QRect(40, 20, 40, 14), 0, ControlRole::Ok);
        cancel =
            addControl(new QPushButton, ControlKind::Button, QRect(84, 20, 40, 14), 0, ControlRole::Cancel);
        bindField(name, session().AGE.NOMBRE, "@s50");
        FirstField = name;
    }
    int TakeOk() override { return takeOk_ ? takeOk_() : Level::Benign; }

private:
    std::function<int()> takeOk_;
};

class FormFaults : public FormTest {
protected:
    AgencyForm* agency = nullptr;
    bool opened = false;

    void SetUp() override {
        FormTest::SetUp();
        other->Access.AGENCIAS.Open();
        other->Access.CONTACAGENCIA.Open();
    }
    void TearDown() override {
        storage::clearInjectedWriteFaults();
        RelationManager::setCascadeRowHook({});
        FormTest::TearDown();
    }

    // A dealer with three contacts.
    void addAgency(const char* code, const char* name) {
        other->AGE.clear();
        other->AGE.CLAVE = code;
        other->AGE.NOMBRE = name;
        ASSERT_EQ(other->Access.AGENCIAS.Insert(), Level::Benign);
        for (const char* contact : {"Ana", "Beto", "Ciro"}) {
            other->CONAG.clear();
            other->CONAG.CLAVE = code;
            other->CONAG.NOMBRE = contact;
            ASSERT_EQ(other->Access.CONTACAGENCIA.Insert(), Level::Benign);
        }
    }
    std::string agencyName(const char* code) {
        other->AGE.CLAVE = code;
        if (other->Access.AGENCIAS.Fetch(other->AGE.KEYCLAVE) != Level::Benign) return "(none)";
        return other->AGE.NOMBRE.text();
    }
    std::vector<std::string> tickets() {
        std::vector<std::string> places;
        other->Access.INFRACCI.Set();
        while (other->Access.INFRACCI.Next() == Level::Benign)
            places.push_back(std::to_string(other->INF.ID.toInt()) + ":" + other->INF.LUGAR.text());
        return places;
    }
    void deleteTickets() {
        for (;;) {
            other->Access.INFRACCI.Set();
            if (other->Access.INFRACCI.Next() != Level::Benign) return;
            ASSERT_EQ(other->Access.INFRACCI.DeleteRecord(), Level::Benign);
        }
    }
    // The texts shown with a title, in order.
    std::vector<std::string> textsOf(const std::string& title) const {
        std::vector<std::string> out;
        for (const auto& r : boxes.shown)
            if (r.title == title) out.push_back(r.text);
        return out;
    }

    // Called as a list calls it: the dealer read, then the form run with the request.
    void openAgency(std::uint8_t request, const char* code, FormSettings settings = {},
                    std::function<int()> takeOk = {}) {
        ended = false;
        s.start([this, request, code, settings, takeOk] {
            Session& t = session();
            t.Relate.AGENCIAS.Open();
            t.AGE.CLAVE = code;
            EXPECT_EQ(t.Access.AGENCIAS.Fetch(t.AGE.KEYCLAVE), Level::Benign);
            t.GlobalRequest = request;
            AgencyForm window(settings, takeOk);
            agency = &window;
            answer = window.Run();
            agency = nullptr;
            t.Relate.AGENCIAS.Close();
            ended = true;
        });
        pump();
    }
    // A new ticket: primed (numbered and added) as a list does, the form opened only when that worked;
    // unprimed, as a form that calls another with a cleared buffer, numbering waits for the insert.
    void openNewTicket(bool primed) {
        ended = opened = false;
        s.start([this, primed] {
            Session& t = session();
            t.Relate.INFRACCI.Open();
            t.INF.clear();
            if (!primed || t.Access.INFRACCI.PrimeRecord() == Level::Benign) {
                t.GlobalRequest = InsertRecord;
                formtest::TicketForm window({});
                ticket = &window;
                opened = true;
                answer = window.Run();
                ticket = nullptr;
            }
            EXPECT_FALSE(t.Access.INFRACCI.numberPending());
            t.Relate.INFRACCI.Close();
            ended = true;
        });
        pump();
    }
    void typeIn(QWidget* entry, const char* text) { type(entry, QString::fromUtf8(text)); }
};

// Numbering a primed ticket meets failing adds: three in a row ask message 35; Yes tries three more.
TEST_F(FormFaults, NumberingAtPrimingAsksMessage35AndOpensTheFormOnlyWhenItWorked) {
    struct Case {
        int failures;
        std::vector<BoxButton> answers;
        Titles titles;
        bool opens;
    };
    const Case cases[] = {
        {2, {}, {}, true},
        {3, {ButtonNo}, {kNumbering}, false},
        {4, {ButtonYes}, {kNumbering}, true},
        {6, {ButtonYes, ButtonNo}, {kNumbering, kNumbering}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failures);
        boxes.shown.clear();
        boxes.answers = c.answers;
        injectWriteFaults("INFRACCI", WriteKind::Insert, c.failures, kDiskFull);
        openNewTicket(true);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(titles(), c.titles);
        if (c.opens) {
            EXPECT_EQ(tickets(), std::vector<std::string>{"1:"}) << "the primed record is in the table";
            typeIn(ticket->widget(ticket->place), "Centro");
            click(ticket->widget(ticket->ok));
            EXPECT_EQ(answer, RequestCompleted);
            EXPECT_EQ(tickets(), std::vector<std::string>{"1:Centro"});
            deleteTickets();
        }
        for (const std::string& text : textsOf(kNumbering))
            EXPECT_NE(text.find(kDiskFull), std::string::npos) << text;
        EXPECT_TRUE(ended);
        EXPECT_TRUE(tickets().empty());
        storage::clearInjectedWriteFaults();
    }
}

// An unprimed ticket is numbered at OK: a numbering given up keeps the form open and adds nothing.
TEST_F(FormFaults, NumberingAtInsertGivenUpKeepsTheFormOpen) {
    openNewTicket(false);
    ASSERT_TRUE(opened);
    typeIn(ticket->widget(ticket->place), "Norte");
    injectWriteFaults("INFRACCI", WriteKind::Insert, 3, kDiskFull);
    boxes.answers = {ButtonNo};
    click(ticket->widget(ticket->ok));
    EXPECT_FALSE(ended);
    EXPECT_EQ(titles(), Titles{kNumbering});
    EXPECT_TRUE(tickets().empty());
    EXPECT_EQ(ticket->outer()->focusWidget(), ticket->widget(ticket->place));
    click(ticket->widget(ticket->ok));
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
    EXPECT_EQ(tickets(), std::vector<std::string>{"1:Norte"});
}

// Cancelling a primed ticket deletes its record again; when that delete fails and 36 is given up, the
// form stays open with the number still pending, and the next Cancel deletes it.
TEST_F(FormFaults, ACancelledInsertWhoseRecordCannotGoStaysOpen) {
    struct Case {
        BoxButton at36;
        bool closes;
    };
    for (const Case& c : {Case{ButtonYes, true}, Case{ButtonNo, false}}) {
        SCOPED_TRACE(int(c.at36));
        boxes.shown.clear();
        boxes.answers = {ButtonOk, c.at36};
        openNewTicket(true);
        injectWriteFaults("INFRACCI", WriteKind::Delete, 1, kDiskFull);
        click(ticket->widget(ticket->cancel));
        EXPECT_EQ(titles(), (Titles{kNotDeleted, kRetryDelete}));
        EXPECT_EQ(ended, c.closes);
        EXPECT_EQ(tickets().size(), c.closes ? 0u : 1u);
        if (!c.closes) {
            EXPECT_EQ(ticket->outer()->focusWidget(), ticket->widget(ticket->place));
            click(ticket->widget(ticket->cancel));
            EXPECT_TRUE(ended);
            EXPECT_TRUE(tickets().empty());
        }
        EXPECT_EQ(answer, RequestCancelled);
        storage::clearInjectedWriteFaults();
    }
}

// An add that fails for another reason than a duplicate: message 4 with the store's text, nothing
// added (a primed ticket keeps only its number), the form open; OK again saves.
TEST_F(FormFaults, AnAddThatFailsShowsMessage4AndKeepsTheFormOpen) {
    openDriver(InsertRecord);
    type(at(form->code), "C7");
    type(at(form->name), "Carmen");
    injectWriteFaults("CHOFERES", WriteKind::Insert, 1, kDiskFull);
    click(at(form->ok));
    EXPECT_FALSE(ended);
    EXPECT_EQ(titles(), Titles{kNotAdded});
    EXPECT_NE(boxes.shown.at(0).text.find(kDiskFull), std::string::npos);
    EXPECT_FALSE(readDriver("C7"));
    click(at(form->ok));
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
    ASSERT_TRUE(readDriver("C7"));
    EXPECT_EQ(other->CHO.NOMBRE.text(), "Carmen");

    // The primed ticket's record is rewritten at OK, so there the failing write is an update.
    boxes.shown.clear();
    openNewTicket(true);
    typeIn(ticket->widget(ticket->place), "Sur");
    injectWriteFaults("INFRACCI", WriteKind::Update, 1, kDiskFull);
    click(ticket->widget(ticket->ok));
    EXPECT_FALSE(ended);
    EXPECT_EQ(titles(), Titles{kNotAdded});
    EXPECT_EQ(tickets(), std::vector<std::string>{"1:"});
    click(ticket->widget(ticket->ok));
    EXPECT_TRUE(ended);
    EXPECT_EQ(tickets(), std::vector<std::string>{"1:Sur"});
}

// A drop combo's silent add that the store refuses: message 4, no accident type, the entry cleared and
// keeping the focus; the driver is saved without it.
TEST_F(FormFaults, ASilentDropComboAddThatFailsAddsNothing) {
    formtest::DriverFormSetup setup;
    setup.add = DropAdd::Silently;
    openDriver(InsertRecord, setup);
    type(at(form->code), "C9");
    injectWriteFaults("TIPSIN", WriteKind::Insert, 1, kDiskFull);
    type(at(form->coverage), "Granizo");
    focus(at(form->name));
    EXPECT_EQ(titles(), Titles{kNotAdded});
    EXPECT_EQ(count(other->Access.TIPSIN), 0);
    EXPECT_EQ(QApplication::focusWidget(), at(form->coverage));
    EXPECT_TRUE(static_cast<QComboBox*>(at(form->coverage))->currentText().isEmpty());
    click(at(form->ok));
    EXPECT_TRUE(ended);
    ASSERT_TRUE(readDriver("C9"));
    EXPECT_EQ(other->CHO.COBERTURA.text(), "");
}

// A change the store refuses: message 28, then 37 (Yes again, No closes unsaved, Cancel back to the form).
TEST_F(FormFaults, AFailedSaveShowsMessage28Then37) {
    struct Case {
        BoxButton at37;
        bool closes;
        std::uint8_t answer;
        const char* stored;
    };
    const Case cases[] = {
        {ButtonYes, true, RequestCompleted, "Carla"},
        {ButtonNo, true, RequestCancelled, "Carlos"},
        {ButtonCancel, false, RequestCancelled, "Carlos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.at37));
        addDriver("C1", "Carlos");
        boxes.shown.clear();
        boxes.answers = {ButtonOk, c.at37};
        openDriver(ChangeRecord, {}, "C1");
        type(at(form->name), "Carla");
        injectWriteFaults("CHOFERES", WriteKind::Update, 1, kDiskFull);
        click(at(form->ok));
        EXPECT_EQ(titles(), (Titles{kNotStored, kRetryStore}));
        EXPECT_NE(boxes.shown.at(0).text.find(kDiskFull), std::string::npos);
        EXPECT_EQ(ended, c.closes);
        ASSERT_TRUE(readDriver("C1"));
        EXPECT_EQ(other->CHO.NOMBRE.text(), c.stored);
        if (!c.closes) {
            EXPECT_EQ(form->outer()->focusWidget(), at(form->code));
            click(at(form->ok)); // the store works again
            EXPECT_TRUE(ended);
            ASSERT_TRUE(readDriver("C1"));
            EXPECT_EQ(other->CHO.NOMBRE.text(), "Carla");
        } else {
            EXPECT_EQ(answer, c.answer);
        }
        ASSERT_EQ(other->Access.CHOFERES.DeleteRecord(), Level::Benign);
        storage::clearInjectedWriteFaults();
    }
}

// The save offered when cancelling a change fails the same way; No at 37 leaves unsaved, Cancel stays.
TEST_F(FormFaults, ASaveOfferedAtCancelThatFailsAsks37) {
    for (BoxButton at37 : {ButtonNo, ButtonCancel}) {
        SCOPED_TRACE(int(at37));
        addDriver("C1", "Carlos");
        boxes.shown.clear();
        boxes.answers = {ButtonYes, ButtonOk, at37};
        openDriver(ChangeRecord, {}, "C1");
        type(at(form->name), "Carla");
        injectWriteFaults("CHOFERES", WriteKind::Update, 1, kDiskFull);
        click(at(form->cancel));
        EXPECT_EQ(titles(), (Titles{"Guardar Registro", kNotStored, kRetryStore}));
        EXPECT_EQ(ended, at37 == ButtonNo);
        ASSERT_TRUE(readDriver("C1"));
        EXPECT_EQ(other->CHO.NOMBRE.text(), "Carlos");
        if (!ended) {
            click(at(form->ok));
            EXPECT_TRUE(ended);
            ASSERT_TRUE(readDriver("C1"));
            EXPECT_EQ(other->CHO.NOMBRE.text(), "Carla");
        }
        EXPECT_EQ(answer, at37 == ButtonNo ? RequestCancelled : RequestCompleted);
        ASSERT_EQ(other->Access.CHOFERES.DeleteRecord(), Level::Benign);
        storage::clearInjectedWriteFaults();
    }
}

// The delete a list asks for (the form never opens): message 11, then the failures of the transaction.
TEST_F(FormFaults, AListCalledDeleteThatFailsRollsEverythingBack) {
    struct Case {
        const char* failing; // the table whose deletes fail
        int failures;
        int afterContacts; // armed once that many contacts went, in the same transaction
        std::vector<BoxButton> answers;
        Titles titles;
        bool deleted;
    };
    const Case cases[] = {
        {"CONTACAGENCIA", 1, 0, {ButtonYes, ButtonOk}, {kConfirm, kNotDeleted}, false},
        {"CONTACAGENCIA", 1, 2, {ButtonYes, ButtonOk}, {kConfirm, kNotDeleted}, false},
        {"AGENCIAS", 1, 0, {ButtonYes, ButtonOk, ButtonYes}, {kConfirm, kNotDeleted, kRetryDelete}, true},
        {"AGENCIAS",
         2,
         0,
         {ButtonYes, ButtonOk, ButtonYes, ButtonOk, ButtonNo},
         {kConfirm, kNotDeleted, kRetryDelete, kNotDeleted, kRetryDelete},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " " + std::to_string(c.failures) + " " +
                     std::to_string(c.afterContacts));
        addAgency("A1", "Autos del Norte");
        boxes.shown.clear();
        boxes.answers = c.answers;
        if (c.afterContacts == 0)
            injectWriteFaults(c.failing, WriteKind::Delete, c.failures, kDiskFull);
        else
            RelationManager::setCascadeRowHook([&c](int deleted) {
                if (deleted == c.afterContacts)
                    injectWriteFaults(c.failing, WriteKind::Delete, c.failures, kDiskFull);
            });
        openAgency(DeleteRecord, "A1");
        RelationManager::setCascadeRowHook({});
        EXPECT_TRUE(ended);
        EXPECT_EQ(answer, c.deleted ? RequestCompleted : RequestCancelled);
        EXPECT_EQ(titles(), c.titles);
        for (const std::string& text : textsOf(kNotDeleted)) {
            const char* file = std::string(c.failing) == "AGENCIAS" ? "AGENCIAS.DTK" : "CONTACAG.DTK";
            EXPECT_NE(text.find(file), std::string::npos) << text;
            EXPECT_NE(text.find(kDiskFull), std::string::npos) << text;
        }
        EXPECT_EQ(count(other->Access.AGENCIAS), c.deleted ? 0 : 1);
        EXPECT_EQ(count(other->Access.CONTACAGENCIA), c.deleted ? 0 : 3) << "the contacts go with it or stay";
        storage::clearInjectedWriteFaults();
        if (!c.deleted) {
            other->AGE.CLAVE = "A1";
            ASSERT_EQ(other->Access.AGENCIAS.Fetch(other->AGE.KEYCLAVE), Level::Benign);
            ASSERT_EQ(other->Relate.AGENCIAS.Delete(false), Level::Benign);
        }
    }
}

// The delete form that opens and deletes at OK: after message 36 is given up, 36 asks once more with
// Yes (again), No (close) and Cancel (back to the form). A child that can't go asks no 36.
TEST_F(FormFaults, AnOpenedDeleteFormAsksMessage36AgainWithCancel) {
    struct Case {
        const char* failing;
        std::vector<BoxButton> answers;
        Titles titles;
        bool closes;
        bool deleted;
    };
    const Case cases[] = {
        {"AGENCIAS", {ButtonOk, ButtonYes}, {kNotDeleted, kRetryDelete}, true, true},
        {"AGENCIAS", {ButtonOk, ButtonNo, ButtonYes}, {kNotDeleted, kRetryDelete, kRetryDelete}, true, true},
        {"AGENCIAS", {ButtonOk, ButtonNo, ButtonNo}, {kNotDeleted, kRetryDelete, kRetryDelete}, true, false},
        {"AGENCIAS",
         {ButtonOk, ButtonNo, ButtonCancel},
         {kNotDeleted, kRetryDelete, kRetryDelete},
         false,
         false},
        {"CONTACAGENCIA", {ButtonOk}, {kNotDeleted}, false, false},
    };
    FormSettings settings;
    settings.deleteAction = DeleteConfirmation::OpenOkDeletes;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " " + std::to_string(c.answers.size()));
        addAgency("A1", "Autos del Norte");
        boxes.shown.clear();
        boxes.answers = c.answers;
        openAgency(DeleteRecord, "A1", settings);
        ASSERT_NE(agency, nullptr);
        injectWriteFaults(c.failing, WriteKind::Delete, 1, kDiskFull);
        click(agency->widget(agency->ok));
        EXPECT_EQ(titles(), c.titles);
        EXPECT_EQ(ended, c.closes);
        EXPECT_EQ(count(other->Access.AGENCIAS), c.deleted ? 0 : 1);
        EXPECT_EQ(count(other->Access.CONTACAGENCIA), c.deleted ? 0 : 3);
        if (c.closes) {
            EXPECT_EQ(answer, c.deleted ? RequestCompleted : RequestCancelled);
        } else {
            EXPECT_EQ(agency->outer()->focusWidget(), agency->widget(agency->name));
            click(agency->widget(agency->ok)); // the store works again
            EXPECT_TRUE(ended);
            EXPECT_EQ(answer, RequestCompleted);
        }
        EXPECT_EQ(count(other->Access.AGENCIAS), c.closes && !c.deleted ? 1 : 0);
        EXPECT_EQ(count(other->Access.CONTACAGENCIA), c.closes && !c.deleted ? 3 : 0);
        storage::clearInjectedWriteFaults();
        if (c.closes && !c.deleted) {
            other->AGE.CLAVE = "A1";
            ASSERT_EQ(other->Access.AGENCIAS.Fetch(other->AGE.KEYCLAVE), Level::Benign);
            ASSERT_EQ(other->Relate.AGENCIAS.Delete(false), Level::Benign);
        }
    }
}

// The form's own OK handling runs first, on the typed values; non-zero ends the OK there.
TEST_F(FormFaults, TheFormsOwnOkHandlingRunsFirstAndCanStopTheSave) {
    struct Case {
        int level;
        bool closes;
        const char* stored;
    };
    const Case cases[] = {
        {Level::Benign, true, "Autos del Sur"},
        {Level::Notify, false, "Autos del Norte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        addAgency("A1", "Autos del Norte");
        std::string seen;
        openAgency(ChangeRecord, "A1", {}, [&] {
            seen = session().AGE.NOMBRE.text();
            return c.level;
        });
        type(agency->widget(agency->name), "Autos del Sur");
        click(agency->widget(agency->ok));
        EXPECT_EQ(seen, "Autos del Sur");
        EXPECT_EQ(ended, c.closes);
        EXPECT_EQ(agencyName("A1"), c.stored);
        if (!c.closes) {
            boxes.answers = {ButtonNo}; // leave without saving
            click(agency->widget(agency->cancel));
            EXPECT_TRUE(ended);
            EXPECT_EQ(agencyName("A1"), "Autos del Norte");
        }
        other->AGE.CLAVE = "A1";
        ASSERT_EQ(other->Access.AGENCIAS.Fetch(other->AGE.KEYCLAVE), Level::Benign);
        ASSERT_EQ(other->Relate.AGENCIAS.Delete(false), Level::Benign);
        boxes.shown.clear();
    }
}

} // namespace
} // namespace karvento
