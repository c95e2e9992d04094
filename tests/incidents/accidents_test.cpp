/*
 * Tests for the accident list and its New and Change forms as reached from the frame's menu. They
 * cover numbering, the vehicle and driver lookups, pictures kept in their own table, rows written
 * by another workstation while a form is open, and the type combo that opens a type form for text
 * it does not know. Data is seeded straight into the tables through the fixture, the windows are
 * driven through its UI helpers, and results are read back with accidents(), pictures() and
 * types(). Another workstation is played by writing the tables directly, and
 * storage::injectWriteFaults makes a picture delete fail.
 */
#include "accidents_fixture.h"
#include "runtime/date.h"
#include "runtime/storage/table_file.h"

#include <QTabWidget>

namespace karvento {
namespace {

// Adds nothing to AccidentsTest; it only gives these tests their own name.
class Accidents : public AccidentsTest {};

TEST_F(Accidents, TheListShowsTheAccidentBesideItsRowAndOneRowPerAccident) {
    addVehicle("V1", "Pickup blanca");
    addDriver("C1", "Mario Lopez");
    // Insurers may share a code: the accident still lists once, as its form's lookup takes the first.
    addInsurer("A1", "Seguros del Norte");
    addInsurer("A1", "Seguros del Sur");
    addAccident({.vehicle = "V1",
                 .driver = "C1",
                 .insurer = "A1",
                 .type = "Choque",
                 .place = "Av. Juarez",
                 .description = "Rear bumper\nand both lights"});
    // V9 has no vehicle row, so the description label must come out blank for this accident.
    addAccident({.vehicle = "V9", .insurer = "A1", .type = "Robo", .place = "Centro"});
    openList();
    BrowseBox* b = list(listTitle);
    EXPECT_EQ(b->heading(0), "Id");
    EXPECT_EQ(b->heading(4), "Driver");
    // Column 0 holds the number: two accidents give exactly two rows even though two insurers
    // share code A1.
    EXPECT_EQ(column(b), (std::vector<QString>{"1", "2"}));
    // Column 3 holds the vehicle code.
    EXPECT_EQ(column(b, 3), (std::vector<QString>{"V1", "V9"}));
    EXPECT_EQ(label(listTitle, "SIN:LUGAR"), "Av. Juarez");
    EXPECT_EQ(label(listTitle, "UNI:DESCRIPCION"), "Pickup blanca");
    EXPECT_EQ(label(listTitle, "CHO:NOMBRE"), "Mario Lopez");
    EXPECT_EQ(label(listTitle, "SIN:TIPO"), "Choque");
    // The memo keeps the line break that is stored in the description.
    EXPECT_EQ(memoText(listTitle, "SIN:Descripcion"), "Rear bumper\nand both lights");
    EXPECT_EQ(named<QLabel>(listTitle, "ASE:NOMBRE"), nullptr) << "no insurer's name in the window";

    focus(b->table());
    // Down highlights accident 2, and the labels beside the list follow the highlighted row.
    key(Qt::Key_Down);
    EXPECT_EQ(label(listTitle, "SIN:LUGAR"), "Centro");
    EXPECT_EQ(label(listTitle, "UNI:DESCRIPCION"), "") << "an unknown vehicle shows blank";
    EXPECT_EQ(memoText(listTitle, "SIN:Descripcion"), "");
    clickHeader(b, 0);
    EXPECT_EQ(column(b), (std::vector<QString>{"1", "2"})) << "no header sorting";
    // Picking the menu item again with the list open must not open a second list.
    pick(AccidentsItem);
    EXPECT_EQ(windowsTitled(listTitle), 1) << "one running list";
}

TEST_F(Accidents, ANewAccidentIsNumberedAndStoredWithWhatWasTyped) {
    addVehicle("V1", "Pickup blanca");
    addDriver("C1", "Mario Lopez");
    addInsurer("A1", "Seguros del Norte");
    addType("Choque");
    // Accident 1 already exists, so the form opens on number 2.
    addAccident({.type = "Robo"});
    openList();
    click(listTitle, "&Insert");
    ASSERT_NE(window(newForm), nullptr);
    EXPECT_EQ(label(newForm, "SIN:ID"), "2");
    // The list stores a blank accident as soon as the form opens, which is why the count is
    // already 2 before OK.
    EXPECT_EQ(accidents().size(), 2u) << "added as soon as it is primed";
    EXPECT_TRUE(hasFocus(named<QWidget>(newForm, "SIN:FECHA"))) << "the number is only shown";
    EXPECT_EQ(text(newForm, "SIN:FECHA"), "/  /") << "nothing taken from today's date";
    EXPECT_EQ(text(newForm, "SIN:HORA"), "0:00");
    EXPECT_EQ(named<QLabel>(newForm, "?SIN:MONTODEDUCIBLE:Prompt")->text(), "&Deductible");

    typeIn(newForm, "SIN:FECHA", "5/03/2026");
    typeIn(newForm, "SIN:HORA", "9:05");
    typeIn(newForm, "SIN:UNIDAD", "V1");
    typeIn(newForm, "SIN:CHOFER", "C1");
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Pickup blanca");
    EXPECT_EQ(label(newForm, "CHO:NOMBRE"), "Mario Lopez");
    typeIn(newForm, "SIN:LUGAR", "Av. Juarez");
    // Typed in lower case, the entry is matched to the stored type, and the stored spelling Choque
    // is what OK saves.
    typeIn(newForm, "SIN:TIPO", "choque");
    EXPECT_EQ(combo(newForm, "SIN:TIPO")->currentText(), "Choque") << "the type's own text";
    typeIn(newForm, "SIN:ASEGURADORA", "A1");
    EXPECT_EQ(named<QLabel>(newForm, "ASE:NOMBRE"), nullptr);
    typeIn(newForm, "SIN:MONTODANOS", "1500");
    typeIn(newForm, "SIN:MONTOCUBIERTO", "2000"); // above the damage: accepted
    // Ten digits do not fit the field, so the entry is refused and the field keeps 0.00.
    typeIn(newForm, "SIN:MONTODEDUCIBLE", "1234567890");
    EXPECT_EQ(text(newForm, "SIN:MONTODEDUCIBLE"), "0.00") << "more digits than the field holds are refused";
    // 250.5 is stored with two decimals, as 250.50.
    typeIn(newForm, "SIN:MONTODEDUCIBLE", "250.5");
    press(newForm, "?OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty());

    // Reloads accident 2 by its key to check what OK wrote.
    data->SIN.ID = 2;
    ASSERT_EQ(data->Access.SINIESTR.Fetch(data->SIN.KEYID), Level::Benign);
    // The date is stored as a day number, so it is compared with dayNumber of the day that was
    // typed.
    EXPECT_EQ(data->SIN.FECHA.toInt(), dayNumber(2026, 3, 5));
    EXPECT_EQ(data->SIN.UNIDAD.text(), "V1");
    EXPECT_EQ(data->SIN.CHOFER.text(), "C1");
    EXPECT_EQ(data->SIN.TIPO.text(), "Choque");
    EXPECT_EQ(data->SIN.ASEGURADORA.text(), "A1");
    EXPECT_EQ(data->SIN.MONTOCUBIERTO.decimal().toString(), "2000.00");
    EXPECT_EQ(data->SIN.MONTODEDUCIBLE.decimal().toString(), "250.50");
    EXPECT_EQ(column(list(listTitle)), (std::vector<QString>{"1", "2"}));

    // Ctrl+H brings back what the field held in the accident saved last.
    click(listTitle, "&Insert");
    focus(field(newForm, "SIN:LUGAR"));
    key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(text(newForm, "SIN:LUGAR"), "Av. Juarez");
}

TEST_F(Accidents, ANewAccidentCancelledTakesItsPicturesButNoFile) {
    // Both files must exist on disk, since the test checks that they are still there after
    // cancelling.
    const QString front = picturePath("front.png"), back = picturePath("back.png", Qt::red);
    openList();
    click(listTitle, "&Insert");
    addPictureThrough(newForm, front, "Front");
    addPictureThrough(newForm, back, "Back");
    EXPECT_EQ(column(pictureList(newForm)), (std::vector<QString>{front, back}));
    // Both pictures belong to accident 1, the blank accident stored when the form opened.
    EXPECT_EQ(pictures(), (std::vector<std::string>{"1|" + front.toStdString() + "|Front",
                                                    "1|" + back.toStdString() + "|Back"}))
        << "each picture is stored at once";

    // Cancel on a new form deletes the accident that was stored when it opened, and its picture
    // rows with it.
    press(newForm, "?Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "pictures are no change of the accident: nothing asked"
                                     << (boxes.shown.empty() ? ""
                                                             : boxes.shown[0].title + boxes.shown[0].text);
    EXPECT_TRUE(accidents().empty());
    EXPECT_TRUE(pictures().empty());
    // Only the picture rows go; the image files stay on disk.
    EXPECT_TRUE(QFile::exists(front));
    EXPECT_TRUE(QFile::exists(back));
}

// The accident and its pictures go in one transaction: when a picture can't be deleted, neither is the
// accident, and the form stays open to try again.
TEST_F(Accidents, ANewAccidentWhosePicturesCantGoStaysOpen) {
    const QString front = picturePath("front.png");
    openList();
    click(listTitle, "&Insert");
    addPictureThrough(newForm, front, "Front");
    // Arms a failing delete on the IMASIN table carrying the message disco lleno, so Cancel cannot
    // remove the picture row.
    storage::injectWriteFaults("IMASIN", storage::WriteKind::Delete, 1, "disco lleno");
    press(newForm, "?Cancel");
    // Cleared right away, so the second Cancel below meets no fault.
    storage::clearInjectedWriteFaults();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("disco lleno"), std::string::npos) << boxes.shown[0].text;
    ASSERT_NE(window(newForm), nullptr) << "the form stays open";
    // Both rows survive: the failed picture delete undid the accident's delete as well.
    EXPECT_EQ(accidents().size(), 1u);
    EXPECT_EQ(pictures().size(), 1u);
    // Without the fault, a second Cancel removes the accident and its picture.
    press(newForm, "?Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(accidents().empty());
    EXPECT_TRUE(pictures().empty());
}

// Another workstation deletes the blank accident 4 this form was opened for, and stores its own accident
// as number 4 in the same row: OK stores this form's accident as number 5 and says so; both are kept.
TEST_F(Accidents, AnAccidentAnotherWorkstationStoredInTheFormsPlaceIsKept) {
    // Three accidents, so the form opens on number 4.
    for (int i = 0; i < 3; ++i)
        addAccident({});
    openList();
    click(listTitle, "&Insert");
    ASSERT_EQ(label(newForm, "SIN:ID"), "4");
    data->SIN.ID = 4;
    ASSERT_EQ(data->Access.SINIESTR.Fetch(data->SIN.KEYID), Level::Benign);
    // Deleting accident 4 through the table plays the other workstation, and the addAccident that
    // follows stores its own accident, which takes number 4 again.
    ASSERT_EQ(data->Relate.SINIESTR.Delete(false), Level::Benign);
    ASSERT_EQ(addAccident({.type = "Robo", .place = "Centro"}), 4);

    typeIn(newForm, "SIN:LUGAR", "Av. Juarez");
    press(newForm, "?OK");
    EXPECT_EQ(window(newForm), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Stored under another number");
    EXPECT_NE(boxes.shown[0].text.find("number 5."), std::string::npos) << boxes.shown[0].text;
    // The other workstation's Robo keeps number 4, and the form's Av. Juarez accident lands as 5.
    EXPECT_EQ(accidents(), (std::vector<std::string>{"1||", "2||", "3||", "4|Robo|Centro", "5||Av. Juarez"}));
    EXPECT_EQ(column(list(listTitle)), (std::vector<QString>{"1", "2", "3", "4", "5"}));
}

// The accident this form was opened for was deleted at another workstation, and nothing took its place:
// OK stores the form's accident under the next free number, and Cancel closes the form at once.
TEST_F(Accidents, AFormWhoseAccidentWasDeletedElsewhereStillSavesOrCloses) {
    for (int i = 0; i < 3; ++i)
        addAccident({});
    openList();
    // Deletes an accident by number straight through the table, as another workstation would.
    const auto deleteElsewhere = [this](int id) {
        data->SIN.ID = id;
        ASSERT_EQ(data->Access.SINIESTR.Fetch(data->SIN.KEYID), Level::Benign);
        ASSERT_EQ(data->Relate.SINIESTR.Delete(false), Level::Benign);
    };
    click(listTitle, "&Insert");
    // Accident 4, the one this form opened for, is gone and nothing takes its place.
    deleteElsewhere(4);
    typeIn(newForm, "SIN:LUGAR", "Av. Juarez");
    press(newForm, "?OK");
    EXPECT_EQ(window(newForm), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("number 4."), std::string::npos) << boxes.shown[0].text;
    // Number 4 was free again, so OK stored the accident under it.
    EXPECT_EQ(accidents(), (std::vector<std::string>{"1||", "2||", "3||", "4||Av. Juarez"}));

    // Cleared so that the Cancel check below sees only the boxes it raises itself.
    boxes.shown.clear();
    click(listTitle, "&Insert");
    ASSERT_EQ(label(newForm, "SIN:ID"), "5");
    deleteElsewhere(5);
    // Cancel would delete the blank accident 5, which is already gone.
    press(newForm, "?Cancel");
    EXPECT_EQ(window(newForm), nullptr) << "nothing is left to undo";
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(accidents(), (std::vector<std::string>{"1||", "2||", "3||", "4||Av. Juarez"}));
    // The list no longer shows a row 5.
    EXPECT_EQ(column(list(listTitle)), (std::vector<QString>{"1", "2", "3", "4"}));
}

TEST_F(Accidents, WhatWasTypedOnDataSurvivesEveryPictureCall) {
    addVehicle("V1", "Pickup blanca");
    const QString front = picturePath("front.png");
    openList();
    click(listTitle, "&Insert");
    typeIn(newForm, "SIN:UNIDAD", "V1");
    typeIn(newForm, "SIN:LUGAR", "Av. Juarez");
    typeIn(newForm, "SIN:AGENTE", "Perez");
    addPictureThrough(newForm, front, "Front");

    // View and then Change open the picture form over the accident form; neither may reload the
    // accident fields typed above.
    press(newForm, "?View:BRW4");
    ASSERT_TRUE(pictureFormOpen("View record"));
    press("View record", "?Cancel");
    press(newForm, "?Change:BRW4");
    ASSERT_TRUE(pictureFormOpen(changeForm));
    typeIn(changeForm, "ISI:DESCRIPCION", "Front, left side");
    press(changeForm, "?OK");

    // Returns to the first tab, where the accident fields are.
    showTab(newForm, 0);
    EXPECT_EQ(text(newForm, "SIN:UNIDAD"), "V1");
    EXPECT_EQ(label(newForm, "UNI:DESCRIPCION"), "Pickup blanca");
    EXPECT_EQ(text(newForm, "SIN:LUGAR"), "Av. Juarez");
    EXPECT_EQ(text(newForm, "SIN:AGENTE"), "Perez");
    press(newForm, "?OK");
    EXPECT_EQ(window(newForm), nullptr);
    // accidents() shows only id, type and place, so the place proves the typed fields reached
    // storage.
    EXPECT_EQ(accidents(), (std::vector<std::string>{"1||Av. Juarez"}));
    EXPECT_EQ(pictures(), (std::vector<std::string>{"1|" + front.toStdString() + "|Front, left side"}));
}

TEST_F(Accidents, ACancelledChangeKeepsItsPictureChangesAndADeletedAccidentNoFile) {
    const QString front = picturePath("front.png");
    // addAccident returns the accident's number, which links the picture to it.
    const std::int64_t id = addAccident({.place = "Centro"});
    addPicture(id, front, "Front");
    openList();
    click(listTitle, "&Change");
    // The same file is added a second time under a new description.
    addPictureThrough(changeForm, front, "Again");
    // Row 0 is the original Front picture, the one Yes deletes below.
    clickRow(pictureList(changeForm), 0);
    // boxes.answers queues the answer given to the next message box.
    boxes.answers = {ButtonNo};
    press(changeForm, "?Delete:BRW4");
    ASSERT_EQ(titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(pictures().size(), 2u) << "No keeps the picture";
    boxes.answers = {ButtonYes};
    press(changeForm, "?Delete:BRW4");
    EXPECT_EQ(pictures(), (std::vector<std::string>{"1|" + front.toStdString() + "|Again"}));
    // Picture changes are stored at once and are not changes of the accident, so Cancel asks
    // nothing and keeps them.
    press(changeForm, "?Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
    // Only the two delete confirmations have been shown.
    EXPECT_EQ(titles().size(), 2u) << "nothing of the accident changed: nothing asked";
    EXPECT_EQ(pictures(), (std::vector<std::string>{"1|" + front.toStdString() + "|Again"}));

    boxes.answers = {ButtonYes};
    // Deletes the accident from the list, with Yes queued for its confirmation.
    click(listTitle, "&Delete");
    EXPECT_TRUE(accidents().empty());
    EXPECT_TRUE(pictures().empty()) << "its pictures go with it";
    // The picture file itself stays on disk.
    EXPECT_TRUE(QFile::exists(front));
}

TEST_F(Accidents, ChangedFieldsAskBeforeCancelling) {
    addAccident({.place = "Centro"});
    openList();
    click(listTitle, "&Change");
    typeIn(changeForm, "SIN:LUGAR", "Norte");
    // No to the question keeps the form open with Norte still typed.
    boxes.answers = {ButtonNo};
    press(changeForm, "?Cancel");
    ASSERT_EQ(titles(), (std::vector<std::string>{"Cambios no seran Realizados!"}));
    ASSERT_NE(window(changeForm), nullptr) << "No returns to the form";
    boxes.answers = {ButtonYes};
    press(changeForm, "?Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
    // Yes discarded the typed Norte, so Centro remains.
    EXPECT_EQ(accidents(), (std::vector<std::string>{"1||Centro"}));
}

TEST_F(Accidents, ATypeNoTypeCarriesAnyMoreIsKept) {
    addType("Choque");
    // Volcadura is not a stored type.
    addAccident({.type = "Volcadura", .place = "Centro"});
    openList();
    click(listTitle, "&Change");
    QComboBox* types = combo(changeForm, "SIN:TIPO");
    EXPECT_EQ(types->currentIndex(), -1) << "no row is current";
    EXPECT_EQ(types->currentText(), "Volcadura");
    // A type shown in the combo that matches no row must not count as a change.
    press(changeForm, "?Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "nothing was changed"
                                     << (boxes.shown.empty() ? ""
                                                             : boxes.shown[0].title + boxes.shown[0].text);

    click(listTitle, "&Change");
    typeIn(changeForm, "SIN:LUGAR", "Norte");
    press(changeForm, "?OK");
    EXPECT_EQ(window(changeForm), nullptr);
    // Saving without touching the combo keeps Volcadura.
    EXPECT_EQ(accidents(), (std::vector<std::string>{"1|Volcadura|Norte"})) << "stored unchanged";
}

TEST_F(Accidents, ANewTypeIsAddedThroughTheTypeForm) {
    addType("Choque");
    addAccident({.type = "Choque", .place = "Centro"});
    openList();
    click(listTitle, "&Change");
    EXPECT_EQ(combo(changeForm, "SIN:TIPO")->currentText(), "Choque");

    // Emptied: the type goes blank and no form opens.
    typeIn(changeForm, "SIN:TIPO", "");
    EXPECT_EQ(window("Accident type"), nullptr);
    EXPECT_EQ(window(newForm), nullptr);

    // Cancelled in the type form: nothing stored, the type blank, the focus back on the combo.
    typeIn(changeForm, "SIN:TIPO", "Incendio");
    ASSERT_NE(window(newForm), nullptr) << "the type form";
    EXPECT_EQ(text(newForm, "TIS:DESCRIPCION"), "Incendio");
    press(newForm, "?Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "the typed text is no change of the type form";
    EXPECT_EQ(types(), (std::vector<std::string>{"Choque"}));
    // After the type form is cancelled the combo is blank, not Incendio.
    EXPECT_EQ(combo(changeForm, "SIN:TIPO")->currentText(), "");
    EXPECT_TRUE(hasFocus(combo(changeForm, "SIN:TIPO")));

    // Stored there, as corrected in the type form.
    typeIn(changeForm, "SIN:TIPO", "incendio");
    ASSERT_NE(window(newForm), nullptr);
    typeIn(newForm, "TIS:DESCRIPCION", "Incendio total");
    press(newForm, "?OK");
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_EQ(types(), (std::vector<std::string>{"Choque", "Incendio total"}));
    QComboBox* c = combo(changeForm, "SIN:TIPO");
    EXPECT_EQ(c->currentText(), "Incendio total");
    // The combo reloads and now lists both types.
    EXPECT_EQ(c->count(), 2);
    press(changeForm, "?OK");
    EXPECT_EQ(accidents(), (std::vector<std::string>{"1|Incendio total|Centro"}));
}

TEST_F(Accidents, TheTypeFormRefusesADuplicateAndABlankText) {
    addType("Choque");
    addAccident({});
    openList();
    click(listTitle, "&Change");
    typeIn(changeForm, "SIN:TIPO", "Nuevo");
    ASSERT_NE(window(newForm), nullptr);
    // The type form keeps the system's window colour while the accident form fills its own
    // background.
    EXPECT_FALSE(static_cast<QMdiSubWindow*>(window(newForm))->widget()->autoFillBackground())
        << "the system's window colour";
    EXPECT_TRUE(static_cast<QMdiSubWindow*>(window(changeForm))->widget()->autoFillBackground());
    // CHOQUE clashes with Choque because the description key ignores case.
    typeIn(newForm, "TIS:DESCRIPCION", "CHOQUE");
    press(newForm, "?OK");
    ASSERT_EQ(titles(), (std::vector<std::string>{"Error Clave Duplicada"}));
    EXPECT_NE(boxes.shown[0].text.find("tis:KeyDescripcion"), std::string::npos) << boxes.shown[0].text;
    ASSERT_NE(window(newForm), nullptr) << "stays open for correction";
    // With the description blank, OK leaves the form open and stores no row.
    typeIn(newForm, "TIS:DESCRIPCION", "");
    press(newForm, "?OK");
    ASSERT_NE(window(newForm), nullptr) << "a blank description is never stored";
    EXPECT_EQ(types(), (std::vector<std::string>{"Choque"}));
}

} // namespace
} // namespace karvento
