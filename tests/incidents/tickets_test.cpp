/*
 * Drives the ticket list and its new and change forms through the IncidentsTest UI helpers. It
 * checks the results both on screen and in the INFRACCI table, which is read back through the
 * shared data->INF buffer. Tickets are seeded straight into the table with addTicket, without any
 * form. Then openList opens the list, and the tests click buttons, type into named fields and
 * press keys. Questions are scripted: boxes.answers holds the replies to give and boxes.shown
 * records each box raised, so a test expecting no question checks that shown stays empty.
 */
#include "common/window_look.h"
#include "incidents_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

namespace karvento {
namespace {

// Adds to IncidentsTest the list's title, a seedable ticket shape, helpers that store or fetch
// tickets directly, and helpers that open, fill and inspect the list and its forms.
class Tickets : public IncidentsTest {
protected:
    const QString listTitle = "Tickets";

    // A ticket's stored fields. Each default leaves its field blank or zero, so a test names only
    // the fields it checks; date is a day number as dayNumber returns it.
    struct Ticket {
        const char* document;
        std::int32_t date = 0;
        const char* vehicle = "";
        const char* driver = "";
        const char* cause = "";
        const char* place = "";
        // Parsed with Decimal::parse and dereferenced unchecked, so it must be a decimal that
        // parses.
        const char* amount = "0";
        int term = 0;
    };
    // Numbered as the table numbers a ticket added without a list; answers its number.
    std::int64_t addTicket(const Ticket& ticket) {
        // Clearing first keeps fields from whatever the buffer last held (a read or an earlier
        // insert) out of this record.
        data->INF.clear();
        data->INF.DOCUMENTO = ticket.document;
        data->INF.FECHA = std::int64_t{ticket.date};
        data->INF.UNIDAD = ticket.vehicle;
        data->INF.CHOFER = ticket.driver;
        data->INF.MOTIVO = ticket.cause;
        data->INF.LUGAR = ticket.place;
        // Every seeded ticket gets the same official; the first test expects it in the details
        // pane.
        data->INF.AGENTE = "Agente Perez";
        data->INF.IMPORTE = *Decimal::parse(ticket.amount);
        data->INF.PLAZO = ticket.term;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a void function and this
        // one returns the number.
        EXPECT_EQ(data->Access.INFRACCI.Insert(), Level::Benign);
        // Insert leaves the number it gave the record in INF.ID, which is what the caller gets
        // back.
        return data->INF.ID.toInt();
    }
    // Leaves the fetched ticket in data->INF for the caller's assertions, replacing whatever the
    // buffer held; true only when Fetch reports Level::Benign.
    bool readTicket(std::int64_t id) {
        data->INF.ID = id;
        return data->Access.INFRACCI.Fetch(data->INF.KEYID) == Level::Benign;
    }

    // Types a whole ticket into the new-ticket form, as a user fills it in.
    void fillIn(const Ticket& ticket, const char* official, const char* notes) {
        typeIn(newForm, "INF:DOCUMENTO", ticket.document);
        // A day number that civilDate cannot convert types an empty date. Otherwise the date goes
        // in as day/month/year with no zero padding.
        const std::optional<CivilDate> date = civilDate(ticket.date);
        typeIn(newForm, "INF:FECHA",
               date ? QString("%1/%2/%3").arg(date->day).arg(date->month).arg(date->year) : "");
        typeIn(newForm, "INF:UNIDAD", ticket.vehicle);
        typeIn(newForm, "INF:CHOFER", ticket.driver);
        typeIn(newForm, "INF:LUGAR", ticket.place);
        typeIn(newForm, "INF:AGENTE", official);
        // The cause is a combo, so it is chosen rather than typed.
        choose(newForm, "INF:MOTIVO", ticket.cause);
        typeIn(newForm, "INF:IMPORTE", ticket.amount);
        typeIn(newForm, "INF:PLAZO", QString::number(ticket.term));
        // The paid box starts unchecked on a new form, so one click checks it. dispatchPending
        // then runs what the click queued before the memo is touched.
        named<QCheckBox>(newForm, "INF:PAGADA")->click();
        dispatchPending();
        auto* memo = named<QPlainTextEdit>(newForm, "INF:Notas");
        // The memo's tab is brought forward before its text is set.
        showTabOf(newForm, memo);
        memo->setPlainText(notes);
        // Flags the notes as edited, as typing them would, so the form counts them as a change.
        memo->document()->setModified(true);
    }

    // Uses EXPECT_NE rather than ASSERT_NE because the helper returns a pointer; callers that need
    // the box assert on what comes back.
    BrowseBox* openList() {
        pick(TicketsItem);
        BrowseBox* b = named<BrowseBox>(listTitle, "?Browse");
        EXPECT_NE(b, nullptr);
        return b;
    }
    QComboBox* cause(const QString& form) const { return combo(form, "INF:MOTIVO"); }
    // The reason form over the ticket form: both are new records, the reason form the newer.
    bool reasonFormOpen() const {
        QWidget* w = window(newForm);
        // Only the reason form holds MOT:DESCRIPCION, so finding it in the newest new-record
        // window tells the two forms apart.
        return w && w->findChild<QWidget*>("MOT:DESCRIPCION");
    }
};

// Three tickets are seeded, two on one date. B-1 has the earliest date and comes first; its
// vehicle ZZ has no record, so the description is blank while place and cause still show. One Down
// lands on B-2 with every detail. A second Down lands on B-3, whose driver XX has no record and
// whose term defaults to 0.
TEST_F(Tickets, TheListShowsTicketsByDateWithTheCurrentTicketsDetailsBesideIt) {
    addVehicle("V1", "Pickup roja");
    addDriver("C1", "Mario Lopez");
    addTicket(
        {"B-2", dayNumber(2024, 3, 5), "V1", "C1", "Exceso de velocidad", "Av. Juarez 100", "1234.5", 15});
    addTicket({"B-1", dayNumber(2024, 1, 10), "ZZ", "", "Semaforo", "Centro"});
    addTicket({"B-3", dayNumber(2024, 3, 5), "V1", "XX"});
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    // Picking the same menu item while the list is open must not open a second list.
    pick(TicketsItem);
    EXPECT_EQ(windowsTitled(listTitle), 1) << "one running instance";
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(b->heading(c), (QStringList{"Date", "Document", "Vehicle", "Driver"})[c]);
    EXPECT_TRUE(b->table()->horizontalHeader()->defaultAlignment() & Qt::AlignHCenter) << "Date centred";
    EXPECT_EQ(column(b), (std::vector<QString>{"10/01/2024", "5/03/2024", "5/03/2024"}));
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"B-1", "B-2", "B-3"})) << "by date, oldest first";
    EXPECT_EQ(column(b, 2), (std::vector<QString>{"ZZ", "V1", "V1"})) << "the codes";
    // Rows alternate colours: the first row takes the green-bar odd colour, and the second is
    // white.
    EXPECT_EQ(b->cellBackground(0, 0), bgrColor(GreenBarOdd));
    EXPECT_EQ(b->cellBackground(1, 3), QColor(Qt::white));
    EXPECT_EQ(label(listTitle, "?INF:LUGAR:Prompt"), "Location:");
    EXPECT_EQ(label(listTitle, "UNI:DESCRIPCION"), "") << "a vehicle of no record shows blank";
    EXPECT_EQ(label(listTitle, "INF:LUGAR"), "Centro");
    EXPECT_EQ(label(listTitle, "INF:MOTIVO"), "Semaforo");

    focus(b->table());
    key(Qt::Key_Down);
    const std::vector<std::pair<const char*, const char*>> details{{"UNI:DESCRIPCION", "Pickup roja"},
                                                                   {"CHO:NOMBRE", "Mario Lopez"},
                                                                   {"INF:LUGAR", "Av. Juarez 100"},
                                                                   {"INF:AGENTE", "Agente Perez"},
                                                                   {"INF:MOTIVO", "Exceso de velocidad"},
                                                                   {"INF:IMPORTE", "1,234.50"},
                                                                   {"INF:PLAZO", "15"}};
    for (const auto& [name, value] : details)
        EXPECT_EQ(label(listTitle, name), value) << name;
    EXPECT_TRUE(named<QLabel>(listTitle, "INF:IMPORTE")->alignment() & Qt::AlignRight);
    key(Qt::Key_Down);
    EXPECT_EQ(label(listTitle, "CHO:NOMBRE"), "") << "a driver of no record shows blank";
    EXPECT_EQ(label(listTitle, "INF:PLAZO"), "0");

    // Clicking the Document heading leaves the date order as it was.
    clickHeader(b, 1);
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"B-1", "B-2", "B-3"})) << "no header sorting";
    click(listTitle, "&Close");
    EXPECT_EQ(window(listTitle), nullptr);
}

// Insert numbers and stores a blank ticket before the form shows, so the count rises to 2 and the
// form shows first + 1. A Cancel with nothing changed removes that ticket without asking. The
// second Insert is filled in fully and saved.
TEST_F(Tickets, ANewTicketIsNumberedAtOnceStartsBlankAndGoesAgainWhenCancelled) {
    addVehicle("V1", "Pickup roja");
    addDriver("C1", "Mario Lopez");
    addReason("Exceso de velocidad");
    const std::int64_t first = addTicket({"B-1", dayNumber(2024, 1, 10)});
    openList();
    click(listTitle, "&Insert");
    ASSERT_NE(window(newForm), nullptr);
    EXPECT_EQ(count(data->Access.INFRACCI), 2) << "added before the form opens";
    ASSERT_TRUE(readTicket(first + 1));
    EXPECT_EQ(data->INF.FECHA.toInt(), 0);
    EXPECT_EQ(data->INF.IMPORTE.decimal(), Decimal(0));
    EXPECT_EQ(data->INF.PLAZO.toInt(), 0);
    EXPECT_EQ(label(newForm, "INF:ID"), QString::number(first + 1));
    // Any digit in the date field would mean a date had been filled in.
    EXPECT_FALSE(text(newForm, "INF:FECHA").contains(QRegularExpression("[0-9]"))) << "no date primed";
    EXPECT_EQ(QApplication::focusWidget(), field(newForm, "INF:DOCUMENTO")) << "the first that takes input";
    EXPECT_EQ(label(newForm, "?INF:DOCUMENTO:Prompt"), "&Number");
    click(newForm, "&Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "nothing changed, nothing asked";
    EXPECT_EQ(count(data->Access.INFRACCI), 1) << "the numbered ticket went again";

    click(listTitle, "&Insert");
    const QString number = label(newForm, "INF:ID");
    // The lowercase vehicle "v1" still finds V1's description, yet it is stored as typed.
    fillIn({"B-77", dayNumber(2024, 3, 5), "v1", "C1", "Exceso de velocidad", "Periferico Sur", "850.5", 15},
           "Oficial Ruiz", "Pagar en banco");
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Pickup roja");
    EXPECT_EQ(label(newForm, "CHO:NOMBRE"), "Mario Lopez");
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(readTicket(number.toLongLong()));
    EXPECT_EQ(data->INF.DOCUMENTO.text(), "B-77");
    EXPECT_EQ(data->INF.FECHA.toInt(), dayNumber(2024, 3, 5));
    EXPECT_EQ(data->INF.UNIDAD.text(), "v1") << "as typed";
    EXPECT_EQ(data->INF.CHOFER.text(), "C1");
    EXPECT_EQ(data->INF.LUGAR.text(), "Periferico Sur");
    EXPECT_EQ(data->INF.AGENTE.text(), "Oficial Ruiz");
    EXPECT_EQ(data->INF.MOTIVO.text(), "Exceso de velocidad");
    EXPECT_EQ(data->INF.IMPORTE.decimal(), *Decimal::parse("850.50"));
    EXPECT_EQ(data->INF.PLAZO.toInt(), 15);
    EXPECT_EQ(data->INF.PAGADA.toInt(), 1);
    EXPECT_EQ(data->INF.NOTAS.text(), "Pagar en banco");
    EXPECT_EQ(count(data->Access.INFRACCI), 2);
    // Column 1 of the highlighted row is the document number.
    EXPECT_EQ(highlighted(named<BrowseBox>(listTitle, "?Browse"), 1), "B-77") << "the list stands on it";
    EXPECT_EQ(label(listTitle, "INF:LUGAR"), "Periferico Sur");
}

// Three reasons are stored out of alphabetical order to show that the combo keeps stored order.
TEST_F(Tickets, TheCauseTakesAReasonsStoredTextOrAddsAReasonThroughItsForm) {
    for (const char* reason : {"Exceso de velocidad", "B", "A"})
        addReason(reason);
    openList();
    click(listTitle, "&Insert");
    QComboBox* c = cause(newForm);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(rowsOf(c), (QStringList{"Exceso de velocidad", "B", "A"})) << "in the order they were stored";
    // Only the first row carries a background, the green-bar odd colour.
    EXPECT_EQ(c->itemData(0, Qt::BackgroundRole).value<QColor>(), bgrColor(GreenBarOdd));
    EXPECT_FALSE(c->itemData(1, Qt::BackgroundRole).isValid());
    EXPECT_EQ(c->view()->model()->headerData(0, Qt::Horizontal).toString(), "Descripción");

    // The text matches a stored reason with case ignored, so the cause takes the stored spelling
    // and no reason is added.
    typeIn(newForm, "INF:MOTIVO", "EXCESO DE VELOCIDAD");
    EXPECT_FALSE(reasonFormOpen());
    EXPECT_EQ(c->currentText(), "Exceso de velocidad") << "the stored text";
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Exceso de velocidad", "B", "A"})) << "nothing added";

    // A text no reason has opens the reason form over the ticket form, with the typed text in its
    // description.
    typeIn(newForm, "INF:MOTIVO", "Semáforo");
    ASSERT_TRUE(reasonFormOpen()) << "a text no reason has opens the reason form";
    EXPECT_NE(named<QWidget>(newForm, "?Tab:1) General"), nullptr);
    EXPECT_EQ(text(newForm, "MOT:DESCRIPCION"), "Semáforo");
    EXPECT_EQ(QApplication::focusWidget(), field(newForm, "MOT:DESCRIPCION"));
    click(newForm, "&OK");
    ASSERT_FALSE(reasonFormOpen());
    c = cause(newForm);
    EXPECT_EQ(c->currentText(), "Semáforo");
    // The combo is refilled with the new reason last, and that row becomes current.
    EXPECT_EQ(rowsOf(c), (QStringList{"Exceso de velocidad", "B", "A", "Semáforo"})) << "filled again";
    EXPECT_EQ(c->currentIndex(), 3);
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Exceso de velocidad", "B", "A", "Semáforo"}));

    typeIn(newForm, "INF:MOTIVO", "Granizo");
    ASSERT_TRUE(reasonFormOpen());
    click(newForm, "&Cancel");
    ASSERT_FALSE(reasonFormOpen());
    EXPECT_TRUE(boxes.shown.empty()) << "the reason form was left as it opened";
    // Cancelling the reason form leaves the cause empty rather than keeping the typed text.
    EXPECT_EQ(c->currentText(), "") << "a cancelled reason leaves the cause blank";
    EXPECT_TRUE(hasFocus(c)) << "with the focus on it";
    EXPECT_EQ(reasons().size(), 4u);

    // The reason form may store another text than the one typed: the cause takes what it stored.
    typeIn(newForm, "INF:MOTIVO", "Luz roja");
    ASSERT_TRUE(reasonFormOpen());
    typeIn(newForm, "MOT:DESCRIPCION", "Luz roja en crucero");
    click(newForm, "&OK");
    EXPECT_EQ(c->currentText(), "Luz roja en crucero");

    // Emptying the cause opens no reason form.
    typeIn(newForm, "INF:MOTIVO", "");
    EXPECT_FALSE(reasonFormOpen()) << "an emptied cause opens no form";
    EXPECT_EQ(c->currentText(), "");
    typeIn(newForm, "INF:DOCUMENTO", "B-9");
    const QString number = label(newForm, "INF:ID");
    click(newForm, "&OK");
    ASSERT_TRUE(readTicket(number.toLongLong()));
    EXPECT_EQ(data->INF.MOTIVO.text(), "") << "stored blank";
    // Five reasons: the four earlier ones plus the one stored as "Luz roja en crucero".
    EXPECT_EQ(reasons().size(), 5u);
}

TEST_F(Tickets, ADuplicateOrBlankReasonIsRefusedAndTheReasonFormStaysOpen) {
    addReason("Exceso de velocidad");
    openList();
    click(listTitle, "&Insert");
    typeIn(newForm, "INF:MOTIVO", "Estacionarse");
    ASSERT_TRUE(reasonFormOpen());
    typeIn(newForm, "MOT:DESCRIPCION", "");
    click(newForm, "&OK");
    // An empty description is refused, and the focus goes back to it.
    ASSERT_TRUE(reasonFormOpen()) << "a description is required";
    EXPECT_EQ(QApplication::focusWidget(), field(newForm, "MOT:DESCRIPCION"));
    typeIn(newForm, "MOT:DESCRIPCION", "EXCESO de velocidad");
    click(newForm, "&OK");
    // The match against stored reasons ignores case, so this text duplicates the stored reason.
    // The error names the key MOT:KeyDescripcion.
    ASSERT_EQ(titles(), (std::vector<std::string>{"Error Clave Duplicada"}));
    EXPECT_NE(boxes.shown[0].text.find("MOT:KeyDescripcion"), std::string::npos) << boxes.shown[0].text;
    ASSERT_TRUE(reasonFormOpen()) << "it stays open";
    // Replies are given in order to the questions raised. No to the discard question keeps the
    // reason form open.
    boxes.answers = {ButtonNo};
    click(newForm, "&Cancel");
    ASSERT_EQ(titles().back(), "Cambios no seran Realizados!");
    ASSERT_TRUE(reasonFormOpen()) << "No goes on";
    EXPECT_EQ(QApplication::focusWidget(), field(newForm, "MOT:DESCRIPCION"));
    boxes.answers = {ButtonYes};
    click(newForm, "&Cancel");
    EXPECT_FALSE(reasonFormOpen());
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Exceso de velocidad"}));
    EXPECT_EQ(cause(newForm)->currentText(), "");
}

// A reason renamed or deleted in the reason list leaves the tickets that named it as they are.
TEST_F(Tickets, ATicketWhoseCauseIsNoLongerAReasonKeepsIt) {
    // The ticket's cause "Vuelta prohibida" matches no stored reason.
    addReason("Exceso de velocidad");
    const std::int64_t id = addTicket({"B-1", dayNumber(2024, 1, 10), "", "", "Vuelta prohibida"});
    openList();
    click(listTitle, "&Change");
    ASSERT_NE(window(changeForm), nullptr);
    EXPECT_EQ(cause(changeForm)->currentText(), "Vuelta prohibida") << "shown";
    // The unknown cause shows as text with no combo row selected, and saving keeps it.
    EXPECT_EQ(cause(changeForm)->currentIndex(), -1) << "with no row current";
    click(changeForm, "&Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "nothing changed, nothing asked";

    click(listTitle, "&Change");
    typeIn(changeForm, "INF:LUGAR", "Centro");
    click(changeForm, "&OK");
    ASSERT_TRUE(readTicket(id));
    EXPECT_EQ(data->INF.LUGAR.text(), "Centro");
    EXPECT_EQ(data->INF.MOTIVO.text(), "Vuelta prohibida") << "stored unchanged";
    EXPECT_EQ(reasons(), (std::vector<std::string>{"Exceso de velocidad"}));
}

// Codes typed into vehicle and driver are looked up as they are entered; a code with no record
// opens that list.
TEST_F(Tickets, VehicleAndDriverAreLookedUpAndTheirButtonsOpenTheirLists) {
    addVehicle("V1", "Pickup roja");
    addVehicle("V5", "Torton");
    addDriver("C1", "Mario Lopez");
    addDriver("C2", "Ana Ruiz");
    openList();
    click(listTitle, "&Insert");
    for (const char* name : {"?INF:UNIDAD:Lookup", "?INF:CHOFER:Lookup"})
        EXPECT_EQ(named<QPushButton>(newForm, name)->text(), "...") << name;
    typeIn(newForm, "INF:UNIDAD", "V1");
    EXPECT_EQ(windowsTitled("Vehicles"), 0) << "found: no list";
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Pickup roja");
    typeIn(newForm, "INF:UNIDAD", "V2");
    ASSERT_EQ(windowsTitled("Vehicles"), 1) << "not found: the vehicle list";
    click("Vehicles", "&Select");
    // The vehicle list opened on V2, which has no record, and Select took the row it stood on: V5,
    // the next code after V2.
    EXPECT_EQ(text(newForm, "INF:UNIDAD"), "V5") << "the next code, chosen";
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Torton");
    typeIn(newForm, "INF:CHOFER", "ZZ");
    ASSERT_EQ(windowsTitled("Drivers"), 1);
    click("Drivers", "&Close");
    // Closing the list without a choice keeps the unknown code and the focus, and the name stays
    // blank.
    EXPECT_EQ(text(newForm, "INF:CHOFER"), "ZZ") << "kept as typed";
    EXPECT_TRUE(hasFocus(field(newForm, "INF:CHOFER")));
    EXPECT_EQ(label(newForm, "CHO:NOMBRE"), "");
    typeIn(newForm, "INF:CHOFER", "");
    EXPECT_EQ(windowsTitled("Drivers"), 0) << "a blank code is not looked up";

    // The button opens the list even for an empty code.
    press(newForm, "?INF:CHOFER:Lookup");
    ASSERT_EQ(windowsTitled("Drivers"), 1) << "the button opens the list for a blank code too";
    // One Down from where the driver list opens reaches C2.
    key(Qt::Key_Down);
    click("Drivers", "&Select");
    EXPECT_EQ(text(newForm, "INF:CHOFER"), "C2");
    EXPECT_EQ(label(newForm, "CHO:NOMBRE"), "Ana Ruiz");
    press(newForm, "?INF:UNIDAD:Lookup");
    ASSERT_EQ(windowsTitled("Vehicles"), 1);
    click("Vehicles", "&Close");
    // Closing a list opened by its button leaves the code as it was.
    EXPECT_EQ(text(newForm, "INF:UNIDAD"), "V5") << "a cancelled list leaves the code";
    const QString number = label(newForm, "INF:ID");
    click(newForm, "&OK");
    ASSERT_TRUE(readTicket(number.toLongLong()));
    EXPECT_EQ(data->INF.UNIDAD.text(), "V5");
    EXPECT_EQ(data->INF.CHOFER.text(), "C2");
}

// The amount 12345678 has eight integer digits and is refused, leaving 1234567.50. The term 1000
// is refused, leaving 999. In both cases the focus stays on the field.
TEST_F(Tickets, AmountsAndTermsBeyondTheirDigitsAreRefusedAsTyped) {
    openList();
    click(listTitle, "&Insert");
    typeIn(newForm, "INF:IMPORTE", "1234567.5");
    typeIn(newForm, "INF:PLAZO", "999");
    const struct {
        const char* name;
        const char* typed;
        const char* kept;
    } tooLong[] = {{"INF:IMPORTE", "12345678", "1234567.50"}, {"INF:PLAZO", "1000", "999"}};
    for (const auto& c : tooLong) {
        typeIn(newForm, c.name, c.typed);
        EXPECT_EQ(QApplication::focusWidget(), field(newForm, c.name)) << c.name;
        EXPECT_EQ(text(newForm, c.name), c.kept) << c.name;
    }
    const QString number = label(newForm, "INF:ID");
    click(newForm, "&OK");
    ASSERT_TRUE(readTicket(number.toLongLong()));
    EXPECT_EQ(data->INF.IMPORTE.decimal(), *Decimal::parse("1234567.50"));
    EXPECT_EQ(data->INF.PLAZO.toInt(), 999);
}

// Covers the discard question on cancelling a change and the delete question on the list; both are
// answered No first and then Yes.
TEST_F(Tickets, CancellingAChangeAsksMessage10AndDeletingAsksMessage11) {
    const std::int64_t id = addTicket({"B-1", dayNumber(2024, 1, 10), "", "", "", "Centro"});
    openList();
    click(listTitle, "&Change");
    typeIn(changeForm, "INF:LUGAR", "Norte");
    boxes.answers = {ButtonNo};
    click(changeForm, "&Cancel");
    ASSERT_EQ(titles(), (std::vector<std::string>{"Cambios no seran Realizados!"}));
    ASSERT_NE(window(changeForm), nullptr) << "No goes on";
    // After No, the focus returns to the form's first field.
    EXPECT_EQ(QApplication::focusWidget(), field(changeForm, "INF:DOCUMENTO")) << "at the first field";
    boxes.answers = {ButtonYes};
    click(changeForm, "&Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
    ASSERT_TRUE(readTicket(id));
    EXPECT_EQ(data->INF.LUGAR.text(), "Centro");

    // Clearing the record of shown boxes means titles() below lists only the delete question.
    boxes.shown.clear();
    boxes.answers = {ButtonNo};
    click(listTitle, "&Delete");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(count(data->Access.INFRACCI), 1);
    boxes.answers = {ButtonYes};
    click(listTitle, "&Delete");
    EXPECT_EQ(window(changeForm), nullptr) << "deleted without opening the form";
    EXPECT_EQ(count(data->Access.INFRACCI), 0);
    EXPECT_EQ(named<BrowseBox>(listTitle, "?Browse")->rowCount(), 0);
}

// A ticket is saved through the form. A second new form then gets each field back with Ctrl+H, one
// field at a time.
TEST_F(Tickets, CtrlHBringsBackEachFieldAsTheLastSavedTicketHadIt) {
    addReason("Exceso de velocidad");
    addVehicle("V1", "Pickup roja");
    addDriver("C1", "Mario Lopez");
    openList();
    click(listTitle, "&Insert");
    fillIn({"B-5", dayNumber(2024, 3, 5), "V1", "C1", "Exceso de velocidad", "Centro", "850", 15},
           "Oficial Ruiz", "Pagada");
    click(newForm, "&OK");

    click(listTitle, "&Insert");
    const struct {
        const char* name;
        QString shown;
    } fields[] = {{"INF:DOCUMENTO", "B-5"},  {"INF:FECHA", " 5/03/2024"}, {"INF:UNIDAD", "V1"},
                  {"INF:CHOFER", "C1"},      {"INF:LUGAR", "Centro"},     {"INF:AGENTE", "Oficial Ruiz"},
                  {"INF:IMPORTE", "850.00"}, {"INF:PLAZO", "15"}};
    for (const auto& f : fields) {
        focus(named<QWidget>(newForm, f.name));
        key(Qt::Key_H, Qt::ControlModifier);
        // The expected date has a leading space; the comparison drops it.
        EXPECT_EQ(text(newForm, f.name), f.shown.trimmed()) << f.name;
    }
    focus(cause(newForm));
    key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(cause(newForm)->currentText(), "Exceso de velocidad");
    auto* paid = named<QCheckBox>(newForm, "INF:PAGADA");
    focus(paid);
    key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(paid->isChecked());
    auto* notes = named<QPlainTextEdit>(newForm, "INF:Notas");
    showTabOf(newForm, notes);
    focus(notes);
    key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(notes->toPlainText(), "Pagada");
    // Bringing back the vehicle code also brings back its looked-up description.
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Pickup roja") << "the names follow the codes";
    // Ctrl+H made changes, so Cancel asks; Yes discards them and removes the numbered ticket.
    boxes.answers = {ButtonYes};
    click(newForm, "&Cancel");
    EXPECT_EQ(count(data->Access.INFRACCI), 1);
}

} // namespace
} // namespace karvento
