/*
 * Runs the same list, form, duplicate-key and selection checks over the gas station and repair
 * shop catalogues. Each catalogue is described by a Catalogue row of function pointers into the
 * session's files and fields. Every test loops over the catalogues array under SCOPED_TRACE, seeds
 * records with add, works the windows and checks storage through read or records. Each loop closes
 * its list and clears boxes.shown, so the next catalogue starts with no list open and no recorded
 * messages.
 */
#include "catalogues/gas_stations.h"
#include "catalogues/workshops.h"
#include "selection_fixture.h"

namespace karvento {
namespace {

// The two catalogues are built alike; each case names what differs.
struct Catalogue {
    // Serves only as the trace label naming the row.
    const char* procedure;
    // The menu item passed to pick to open this catalogue's list.
    int item;
    QString title;
    // Expected inside the duplicate-key message's text.
    std::string keyName;
    std::vector<QString> prompts; // the form's entries in order, the code first
    // The file whose buffer add clears and through which records are inserted and fetched.
    FileManager& (*access)(Session&);
    Field& (*code)(Session&);
    Field& (*name)(Session&);
    Field& (*last)(Session&); // the last entry's field
    // Set only by add and never typed into the form, so an inserted record has it blank and a
    // change keeps it.
    Field& (*rfc)(Session&);
    // The key used by read's Fetch and by records.
    const Key& (*key)(Session&);
    // The list procedure handed to openCaller for the selection list.
    void (*list)();
    // The form that looks the code up: its table and its field.
    RelationManager& (*caller)();
    // The caller form's field that receives the picked code.
    Field& (*callerCode)();
};

// The per-row lambdas work on the Session they are given, the fixture's data, while caller and
// callerCode reach session() themselves.
const Catalogue catalogues[] = {
    {"BrowseEstaciones",
     -8,
     "Gas station file",
     "EST:KeyClave",
     {"&Code:", "&Name:", "&Address:", "&City:", "&Phone:"},
     [](Session& t) -> FileManager& { return t.Access.ESTACIONES; },
     [](Session& t) -> Field& { return t.EST.CLAVE; },
     [](Session& t) -> Field& { return t.EST.NOMBRE; },
     [](Session& t) -> Field& { return t.EST.TELEFONOS; },
     [](Session& t) -> Field& { return t.EST.RFC; },
     [](Session& t) -> const Key& { return t.EST.KEYCLAVE; },
     BrowseEstaciones,
     []() -> RelationManager& { return session().Relate.CARGAS; },
     []() -> Field& { return session().CAR.ESTACION; }},
    {"BrowseTalleres",
     -6,
     "Repair shop",
     "TAL:KeyClave",
     {"&Code:", "&Name:", "&Address:", "&City:", "&Phone:", "&Owner:", "&Speciality:"},
     [](Session& t) -> FileManager& { return t.Access.TALLERES; },
     [](Session& t) -> Field& { return t.TAL.CLAVE; },
     [](Session& t) -> Field& { return t.TAL.NOMBRE; },
     [](Session& t) -> Field& { return t.TAL.ESPECIALIDAD; },
     [](Session& t) -> Field& { return t.TAL.RFC; },
     [](Session& t) -> const Key& { return t.TAL.KEYCLAVE; },
     BrowseTalleres,
     []() -> RelationManager& { return session().Relate.REPARACIONES; },
     []() -> Field& { return session().REP.TALLER; }},
};

class StationsAndWorkshops : public SelectionTest {
protected:
    // The two files are opened only after the base setup has run.
    void SetUp() override {
        SelectionTest::SetUp();
        openData({&data->Access.ESTACIONES, &data->Access.TALLERES});
    }
    void add(const Catalogue& c, const char* code, const char* name, const char* rfc = "") {
        // Clearing the buffer first keeps fields from a previously read record out of the new one;
        // rfc defaults to "".
        c.access(*data).buffer().clear();
        c.code(*data) = code;
        c.name(*data) = name;
        c.rfc(*data) = rfc;
        ASSERT_EQ(c.access(*data).Insert(), Level::Benign);
    }
    // Gives "code|name" strings, compared against lists such as {"K1|Renamed", "K2|Text 1"}.
    std::vector<std::string> records(const Catalogue& c) {
        return stored(c.access(*data), c.key(*data), c.code(*data), c.name(*data));
    }
    bool read(const Catalogue& c, const char* code) {
        c.code(*data) = code;
        return c.access(*data).Fetch(c.key(*data)) == Level::Benign;
    }
    void openList(const Catalogue& c) {
        pick(c.item);
        ASSERT_NE(list(c.title), nullptr);
    }
    void closeList(const Catalogue& c) {
        click(c.title, "&Close");
        EXPECT_EQ(window(c.title), nullptr);
    }
};

TEST_F(StationsAndWorkshops, ListAndFormByRequest) {
    for (const Catalogue& c : catalogues) {
        SCOPED_TRACE(c.procedure);
        add(c, "K1", "Primero", "RFC-1");
        openList(c);
        // A second pick must leave one running instance.
        pick(c.item);
        EXPECT_EQ(windowsTitled(c.title), 1) << "one running instance";
        BrowseBox* b = list(c.title);
        EXPECT_EQ(b->heading(0), "Code");
        EXPECT_EQ(b->heading(1), "Name");
        for (const char* text : {"&Insert", "&Change", "&Delete", "&Select", "&View", "&Close"})
            EXPECT_TRUE(button(c.title, text) && button(c.title, text)->isVisible()) << text;

        click(c.title, "&Insert");
        const QString form = "New record";
        ASSERT_NE(window(form), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), entry(form, c.prompts[0]))
            << "a new record starts on its code";
        for (std::size_t i = 0; i < c.prompts.size(); ++i)
            type(form, c.prompts[i], i == 0 ? "K2" : QString("Text %1").arg(i));
        click(form, "&OK");
        EXPECT_EQ(window(form), nullptr);
        ASSERT_TRUE(read(c, "K2"));
        EXPECT_EQ(c.last(*data).text(), "Text " + std::to_string(c.prompts.size() - 1));
        EXPECT_EQ(c.rfc(*data).text(), "");
        // After OK the list stands on K2, so clickRow moves back to K1 before Change.
        EXPECT_EQ(highlighted(b), "K2") << "the list stands on the new record";

        clickRow(b, 0);
        click(c.title, "&Change");
        const QString change = "Change record";
        ASSERT_NE(window(change), nullptr);
        EXPECT_FALSE(entry(change, "&Code:")->isEnabled()) << "code entry disabled on change";
        type(change, "&Name:", "Renamed");
        // The name changed, so Cancel asks to save; No drops the change, and the second Change
        // saves it.
        boxes.answers = {ButtonNo};
        click(change, "&Cancel");
        EXPECT_EQ(titles(), (std::vector<std::string>{"Guardar Registro"})) << "asks to save";
        EXPECT_EQ(window(change), nullptr);
        click(c.title, "&Change");
        type(change, "&Name:", "Renamed");
        click(change, "&OK");
        ASSERT_TRUE(read(c, "K1"));
        EXPECT_EQ(c.name(*data).text(), "Renamed");
        EXPECT_EQ(c.rfc(*data).text(), "RFC-1") << "kept through the change";

        click(c.title, "&View");
        ASSERT_NE(window("View record"), nullptr);
        type("View record", "&Name:", "Not saved");
        click("View record", "&OK");
        EXPECT_EQ(window("View record"), nullptr);
        // OK in view mode stored nothing: K1 keeps "Renamed".
        EXPECT_EQ(records(c), (std::vector<std::string>{"K1|Renamed", "K2|Text 1"}));

        // Earlier questions are cleared, so titles() holds only the delete confirmation.
        boxes.shown.clear();
        boxes.answers = {ButtonYes};
        click(c.title, "&Delete");
        EXPECT_EQ(titles(), (std::vector<std::string>{"Confirmar Borrado"}));
        EXPECT_EQ(window("Delete record"), nullptr) << "the form never opens";
        EXPECT_EQ(records(c), (std::vector<std::string>{"K2|Text 1"}));
        closeList(c);
        boxes.shown.clear();
    }
}

TEST_F(StationsAndWorkshops, ACodeAlreadyUsedIsRefusedNamingItsKey) {
    for (const Catalogue& c : catalogues) {
        SCOPED_TRACE(c.procedure);
        add(c, "K1", "Primero");
        openList(c);
        click(c.title, "&Insert");
        const QString form = "New record";
        // "k1" collides with K1 because the code key ignores case.
        type(form, "&Code:", "k1");
        type(form, "&Name:", "Segundo");
        click(form, "&OK");
        ASSERT_EQ(titles(), (std::vector<std::string>{"Error Clave Duplicada"}));
        EXPECT_NE(boxes.shown[0].text.find(c.keyName), std::string::npos) << boxes.shown[0].text;
        ASSERT_NE(window(form), nullptr) << "the form stays open with its entries";
        EXPECT_EQ(shown(form, "&Name:"), "Segundo");
        // No answers the leave-without-saving question.
        boxes.answers = {ButtonNo};
        click(form, "&Cancel");
        EXPECT_EQ(records(c), (std::vector<std::string>{"K1|Primero"}));
        closeList(c);
        boxes.shown.clear();
    }
}

TEST_F(StationsAndWorkshops, AFormPicksTheCodeFromASecondListInSelectMode) {
    for (const Catalogue& c : catalogues) {
        SCOPED_TRACE(c.procedure);
        add(c, "K1", "Primero");
        add(c, "K5", "Quinto");
        openList(c);
        // The key lambda captures the row by reference, and the row outlives the caller.
        openCaller(
            c.caller, c.callerCode, [&c]() -> const Key& { return c.key(session()); }, c.list);
        // K2 is not stored and falls between K1 and K5, so the list opens on K5.
        type(callerTitle, "&Code:", "K2");
        ASSERT_EQ(windowsTitled(c.title), 2) << "the selection list opens beside the registered one";
        EXPECT_EQ(highlighted(list(c.title)), "K5") << "at the next code";
        pick(c.item);
        EXPECT_EQ(windowsTitled(c.title), 2) << "the menu only brings its own copy forward";

        // Close cancels the pick and leaves the typed code unchanged.
        click(c.title, "&Close");
        EXPECT_EQ(shown(callerTitle, "&Code:"), "K2") << "cancelled: the code stays as it was";
        type(callerTitle, "&Code:", "K3");
        ASSERT_EQ(windowsTitled(c.title), 2);
        click(c.title, "&Insert"); // a record added from the selection list can be picked at once
        type("New record", "&Code:", "K3");
        type("New record", "&Name:", "Tercero");
        click("New record", "&OK");
        EXPECT_EQ(highlighted(list(c.title)), "K3");
        // Select closes only the selection copy, leaving the menu's copy as the single list with
        // that title.
        click(c.title, "&Select");
        EXPECT_EQ(windowsTitled(c.title), 1);
        EXPECT_EQ(shown(callerTitle, "&Code:"), "K3");
        click(callerTitle, "&Cancel");
        EXPECT_EQ(window(callerTitle), nullptr);
        closeList(c);
    }
}

} // namespace
} // namespace karvento
