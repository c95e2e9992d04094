/*
 * Checks the vehicle log list and its new and change forms against the BITACORA table. Entries are
 * seeded straight into the table through the shared data->BIT buffer and read back the same way.
 * The list is ordered by vehicle, so an entry with no vehicle is absent from it, and its Date
 * heading switches to date order. Forms are driven by typing into named fields and clicking
 * buttons, with boxes.answers scripting the replies to any question.
 */
#include "common/window_look.h"
#include "incidents_fixture.h"

#include <QRegularExpression>

namespace karvento {
namespace {

class VehicleLog : public IncidentsTest {
protected:
    const QString listTitle = "Log ";

    // A log entry to seed. Only the vehicle must be named; time is a timeOfDay value, and note is
    // a std::string so a long note can be built.
    struct Entry {
        const char* vehicle;
        const char* driver = "";
        std::int32_t date = 0;
        std::int32_t time = 0;
        std::string note = {};
    };
    std::int64_t addEntry(const Entry& e) {
        // Clearing first keeps fields of the previous record out of the new entry.
        data->BIT.clear();
        data->BIT.UNIDAD = e.vehicle;
        data->BIT.CHOFER = e.driver;
        data->BIT.FECHA = std::int64_t{e.date};
        data->BIT.HORA = std::int64_t{e.time};
        data->BIT.NOTA = e.note;
        EXPECT_EQ(data->Access.BITACORA.Insert(), Level::Benign);
        // The number Insert gave the entry, read from the buffer.
        return data->BIT.ID.toInt();
    }
    // Leaves the fetched entry in data->BIT, replacing what was there; true only on Level::Benign.
    bool readEntry(std::int64_t id) {
        data->BIT.ID = id;
        return data->Access.BITACORA.Fetch(data->BIT.KEYID) == Level::Benign;
    }
    BrowseBox* openList() {
        pick(LogItem);
        BrowseBox* b = named<BrowseBox>(listTitle, "?Browse");
        EXPECT_NE(b, nullptr);
        return b;
    }
};

// Five entries are seeded. Entry 4 has no vehicle, entry 5 has vehicle V9 with no record, and
// entry 2 has driver ZZ with no record.
TEST_F(VehicleLog, TheListShowsEntriesByVehicleWithTheWholeNoteBesideIt) {
    addVehicle("V1", "Pickup roja");
    addVehicle("V2", "Torton");
    addDriver("C1", "Mario Lopez");
    const std::string longNote = std::string(988, 'x') + " fin de nota"; // a whole 1,000
    addEntry({"V2", "C1", dayNumber(2024, 2, 1), timeOfDay(17, 30), "Cambio de llantas"});
    addEntry({"v1", "ZZ", dayNumber(2024, 3, 9), timeOfDay(9, 5), longNote});
    addEntry({"V1", "", dayNumber(2024, 1, 2), timeOfDay(8, 0), "Sale a ruta"});
    addEntry({"", "C1", dayNumber(2024, 1, 1), 0, "Sin unidad"});
    addEntry({"V9", "", dayNumber(2024, 1, 3)});
    BrowseBox* b = openList();
    ASSERT_NE(b, nullptr);
    pick(LogItem);
    EXPECT_EQ(windowsTitled(listTitle), 1) << "one running instance";
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(b->heading(c), (QStringList{"Id", "Date", "Time", "Vehicle", "Driver"})[c]);
    // Ids in vehicle order are 2 (v1), 3 (V1), 1 (V2) and 5 (V9); entry 4 is missing.
    EXPECT_EQ(column(b, 3), (std::vector<QString>{"v1", "V1", "V2", "V9"}))
        << "by vehicle, case ignored; an entry without one is left out";
    EXPECT_EQ(column(b, 0), (std::vector<QString>{"2", "3", "1", "5"}))
        << "one vehicle's as the key keeps them";
    // Times show as hours:minutes without a leading zero on the hour, so a time of 0 shows as
    // 0:00.
    EXPECT_EQ(column(b, 2), (std::vector<QString>{"9:05", "8:00", "17:30", "0:00"}));
    EXPECT_EQ(b->cellBackground(0, 4), bgrColor(GreenBarOdd));
    EXPECT_EQ(label(listTitle, "UNI:DESCRIPCION"), "Pickup roja");
    EXPECT_EQ(label(listTitle, "CHO:NOMBRE"), "") << "a driver of no record shows blank";
    auto* note = named<QPlainTextEdit>(listTitle, "BIT:Nota");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->toPlainText().toStdString(), longNote) << "the whole note";
    // The note pane can only be read and is skipped by Tab.
    EXPECT_TRUE(note->isReadOnly());
    EXPECT_FALSE(note->focusPolicy() & Qt::TabFocus) << "out of the Tab order";

    focus(b->table());
    key(Qt::Key_Down);
    // Two Downs from v1 reach the V2 entry.
    key(Qt::Key_Down);
    EXPECT_EQ(label(listTitle, "UNI:DESCRIPCION"), "Torton");
    EXPECT_EQ(label(listTitle, "CHO:NOMBRE"), "Mario Lopez");
    EXPECT_EQ(note->toPlainText(), "Cambio de llantas");
    // The next row is V9, which has no vehicle record and was seeded with no note.
    key(Qt::Key_Down);
    EXPECT_EQ(label(listTitle, "UNI:DESCRIPCION"), "") << "a vehicle of no record shows blank";
    EXPECT_EQ(note->toPlainText(), "");

    clickHeader(b, 1);
    // Date order gives ids 3, 5, 1 and 2; entry 4 stays out because the list still leaves out
    // entries with no vehicle.
    EXPECT_EQ(column(b, 1), (std::vector<QString>{"2/01/2024", "3/01/2024", "1/02/2024", "9/03/2024"}))
        << "the Date heading sorts by date";
    EXPECT_EQ(column(b, 0), (std::vector<QString>{"3", "5", "1", "2"}));
}

// As with tickets, Insert stores a numbered entry first. A log entry must also have a vehicle
// before it can be saved.
TEST_F(VehicleLog, ANewEntryIsNumberedAtOnceNeedsAVehicleAndGoesAgainWhenCancelled) {
    addVehicle("V1", "Pickup roja");
    addDriver("C1", "Mario Lopez");
    const std::int64_t first = addEntry({"V1", "", dayNumber(2024, 1, 2)});
    openList();
    click(listTitle, "&Insert");
    ASSERT_NE(window(newForm), nullptr);
    EXPECT_EQ(count(data->Access.BITACORA), 2) << "added before the form opens";
    EXPECT_EQ(label(newForm, "BIT:ID"), QString::number(first + 1));
    EXPECT_EQ(QApplication::focusWidget(), field(newForm, "BIT:FECHA")) << "the focus starts on the date";
    // Only digits 1 to 9 are sought, so a field that shows zeros still counts as unfilled.
    EXPECT_FALSE(text(newForm, "BIT:FECHA").contains(QRegularExpression("[1-9]"))) << "no date primed";
    EXPECT_FALSE(text(newForm, "BIT:HORA").contains(QRegularExpression("[1-9]"))) << "no time primed";
    for (const char* name : {"?BIT:UNIDAD:Lookup", "?BIT:CHOFER:Lookup"})
        EXPECT_EQ(named<QPushButton>(newForm, name)->text(), "...") << name;
    click(newForm, "&Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    // On failure, the message shows the first box's title and text.
    EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? ""
                                                             : boxes.shown[0].title + boxes.shown[0].text);
    EXPECT_EQ(count(data->Access.BITACORA), 1) << "the numbered entry went again";

    click(listTitle, "&Insert");
    const std::int64_t id = label(newForm, "BIT:ID").toLongLong();
    typeIn(newForm, "BIT:FECHA", "09/03/2024");
    typeIn(newForm, "BIT:HORA", "9:05");
    typeIn(newForm, "BIT:CHOFER", "C1");
    EXPECT_EQ(label(newForm, "CHO:NOMBRE"), "Mario Lopez");
    auto* note = named<QPlainTextEdit>(newForm, "BIT:Nota");
    focus(note);
    note->setPlainText("Revision de frenos");
    note->document()->setModified(true);
    click(newForm, "&OK");
    // Saving with a blank vehicle is stopped, and the focus moves to the vehicle field.
    ASSERT_NE(window(newForm), nullptr) << "a blank vehicle stops the save";
    EXPECT_EQ(QApplication::focusWidget(), field(newForm, "BIT:UNIDAD"));
    typeIn(newForm, "BIT:UNIDAD", "V7");
    ASSERT_EQ(windowsTitled("Vehicles"), 1) << "a vehicle of no record opens the vehicle list";
    click("Vehicles", "&Close");
    EXPECT_EQ(text(newForm, "BIT:UNIDAD"), "V7");
    press(newForm, "?BIT:UNIDAD:Lookup");
    ASSERT_EQ(windowsTitled("Vehicles"), 1);
    // Home moves the vehicle list to its first row, V1.
    key(Qt::Key_Home);
    click("Vehicles", "&Select");
    EXPECT_EQ(text(newForm, "BIT:UNIDAD"), "V1");
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Pickup roja");
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    ASSERT_TRUE(readEntry(id));
    EXPECT_EQ(data->BIT.FECHA.toInt(), dayNumber(2024, 3, 9));
    EXPECT_EQ(data->BIT.HORA.toInt(), timeOfDay(9, 5));
    EXPECT_EQ(data->BIT.UNIDAD.text(), "V1");
    EXPECT_EQ(data->BIT.CHOFER.text(), "C1");
    EXPECT_EQ(data->BIT.NOTA.text(), "Revision de frenos");
    EXPECT_EQ(count(data->Access.BITACORA), 2);
    EXPECT_EQ(highlighted(named<BrowseBox>(listTitle, "?Browse")), QString::number(id)) << "on the new entry";
}

TEST_F(VehicleLog, ChangingAsksMessage10OnCancelAndDeletingMessage11) {
    addVehicle("V1", "Pickup roja");
    const std::int64_t id = addEntry({"V1", "", dayNumber(2024, 1, 2), timeOfDay(8, 0), "Sale a ruta"});
    openList();
    click(listTitle, "&Change");
    ASSERT_NE(window(changeForm), nullptr);
    EXPECT_EQ(text(changeForm, "BIT:HORA"), "8:00");
    EXPECT_EQ(memoText(changeForm, "BIT:Nota"), "Sale a ruta");
    typeIn(changeForm, "BIT:HORA", "10:15");
    boxes.answers = {ButtonNo};
    click(changeForm, "&Cancel");
    ASSERT_EQ(titles(), (std::vector<std::string>{"Cambios no seran Realizados!"}));
    EXPECT_EQ(QApplication::focusWidget(), field(changeForm, "BIT:FECHA")) << "No returns to the first field";
    // After No kept the form, OK saves the changed time.
    click(changeForm, "&OK");
    ASSERT_TRUE(readEntry(id));
    EXPECT_EQ(data->BIT.HORA.toInt(), timeOfDay(10, 15));

    boxes.shown.clear();
    boxes.answers = {ButtonYes};
    click(listTitle, "&Delete");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(count(data->Access.BITACORA), 0);
}

} // namespace
} // namespace karvento
