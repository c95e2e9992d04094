/*
 * Drives the driver catalogue through its list and its three-tab form as a user would, then reads
 * the stored CHOFERES record back to check what was saved. Each test seeds drivers or insurers
 * through the fixture, opens the list from the menu and works its windows by their titles. Answers
 * scripted in boxes and dialogs stand in for message boxes and the file dialog, so they are set
 * before the click that raises them. Controls are found by name inside a titled window, and a
 * lookup that finds nothing gives null.
 */
#include "catalogue_fixture.h"
#include "common/picture_box.h"
#include "runtime/date.h"

#include <QRadioButton>
#include <sys/stat.h>

namespace karvento {
namespace {

class Drivers : public CatalogueTest {
protected:
    // Used both to find the list window and to reach its buttons.
    const QString listTitle = "Drivers";
    // The menu's copy and the selection copy of the insurer list share this title, so tests count
    // the windows that have it.
    const QString insurerList = "Insurance companies";

    // A fatal assertion in this void helper returns only from the helper, so the calling test
    // keeps running after a failure.
    void openList() {
        pick(DriversItem);
        ASSERT_NE(list(listTitle), nullptr);
    }
    // Sets the key field CLAVE, then fetches through KEYCLAVE; true only on Level::Benign, and
    // then the CHO fields hold that record for the checks that follow.
    bool readDriver(const char* code) {
        data->CHO.CLAVE = code;
        return data->Access.CHOFERES.Fetch(data->CHO.KEYCLAVE) == Level::Benign;
    }
    PictureBox* picture(const QString& title) const { return named<PictureBox>(title, "?CHO:FOTO:Picture"); }
    // The magnifier button beside a field's entry.
    QPushButton* magnifier(const QString& title, const QString& field) const {
        // Tries the ':Lookup' name first and then ':File', so one call serves a field with either
        // kind of button; null if neither exists.
        QPushButton* lookup = named<QPushButton>(title, "?" + field + ":Lookup");
        return lookup ? lookup : named<QPushButton>(title, "?" + field + ":File");
    }
    QString insurerName(const QString& title) const {
        auto* name = named<QLabel>(title, "ASE:NOMBRE");
        return name ? name->text().trimmed() : "<none>";
    }
    // Returns the first radio button whose text matches exactly, or null; the window with that
    // title must exist, since its result is dereferenced.
    QRadioButton* option(const QString& title, const QString& text) const {
        for (auto* r : window(title)->findChildren<QRadioButton*>())
            if (r->text() == text) return r;
        return nullptr;
    }
};

TEST_F(Drivers, ListWithViewAndSelectAndNoHeaderSort) {
    addDriver("C2", "Zoila");
    addDriver("C1", "Mario");
    openList();
    // Picking the menu item again while the list is open must not start a second copy.
    pick(DriversItem);
    EXPECT_EQ(windowsTitled(listTitle), 1);
    BrowseBox* b = list(listTitle);
    // Listed by code, C1 then C2, though the drivers were added in the order C2, C1.
    EXPECT_EQ(column(b), (std::vector<QString>{"C1", "C2"}));
    ASSERT_NE(button(listTitle, "&View"), nullptr);
    EXPECT_TRUE(button(listTitle, "&Select")->isVisible());
    // The heading keeps its plain text and the order stays the same, so a header click does not
    // sort.
    clickHeader(b, 1);
    EXPECT_EQ(b->heading(1), "Name") << "no header sorting";
    EXPECT_EQ(column(b), (std::vector<QString>{"C1", "C2"}));
    // The second tab orders by name; typing "z" there moves the highlight to Zoila.
    showTab(listTitle, 1);
    typeInto(b, "z");
    EXPECT_EQ(highlighted(b, 1), "Zoila") << "step locator on the name";

    // View opens on the highlighted driver, C2 (Zoila), which is why C2 is read back afterwards.
    click(listTitle, "&View");
    ASSERT_NE(window("View record"), nullptr);
    EXPECT_TRUE(entry("View record", "&Name:")->isEnabled()) << "view mode entries stay editable";
    type("View record", "&Name:", "Changed");
    click("View record", "&OK");
    EXPECT_EQ(window("View record"), nullptr);
    ASSERT_TRUE(readDriver("C2"));
    EXPECT_EQ(data->CHO.NOMBRE.text(), "Zoila") << "OK in view mode saves nothing";
}

TEST_F(Drivers, KeysOfTheListCallTheFormByRequest) {
    addDriver("C1", "Mario");
    openList();
    // Key, modifier and the form each opens: Insert gives a new record, Ctrl+Return a change and
    // Shift+Return a view.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* caption;
    } cases[] = {
        {Qt::Key_Insert, Qt::NoModifier, "New record"},
        {Qt::Key_Return, Qt::ControlModifier, "Change record"},
        {Qt::Key_Return, Qt::ShiftModifier, "View record"},
    };
    for (const auto& c : cases) {
        // Focus goes back to the table each time round, so every key press reaches the list.
        focus(list(listTitle)->table());
        key(c.key, c.modifiers);
        ASSERT_NE(window(c.caption), nullptr) << c.caption;
        click(c.caption, "&Cancel");
        EXPECT_EQ(window(c.caption), nullptr);
    }
    // One Yes is scripted for the single delete question; the record goes and the list is left
    // empty.
    boxes.answers = {ButtonYes};
    focus(list(listTitle)->table());
    key(Qt::Key_Delete);
    EXPECT_EQ(boxes.shown.size(), 1u) << "message 11";
    EXPECT_FALSE(readDriver("C1"));
    EXPECT_TRUE(column(list(listTitle)).empty());
}

TEST_F(Drivers, InsertAcrossTheThreeTabsAndReopen) {
    addInsurer("A1", "Atlas");
    const QString photo = picturePath("ana.png");
    // The file dialog will return this path when the photo magnifier opens it.
    dialogs.answers = {photo};
    openList();
    click(listTitle, "&Insert");
    const QString form = "New record";
    ASSERT_NE(window(form), nullptr);
    type(form, "&Code:", "C7");
    type(form, "&Name:", "Ana Ruiz");
    type(form, "&Address:", "Hidalgo 5");
    type(form, "&License:", "NL-1");
    // Lowercase "a1" still finds insurer A1 and shows Atlas at once.
    type(form, "&Insurance:", "a1");
    EXPECT_EQ(insurerName(form), "Atlas");
    type(form, "&Policy:", "P-9");
    type(form, "&Insurance start:", "05/03/2007");
    type(form, "&Insurance expire:", "04/03/2008");
    showTab(form, 1);
    option(form, "Quarterly")->click();
    // Lets the events queued by the click run before the next entry is typed.
    dispatchPending();
    type(form, "&Coverage:", "Amplia");
    type(form, "&Deductible:", "12.5");
    type(form, "&Premium:", "860");
    showTab(form, 2);
    magnifier(form, "CHO:FOTO")->click();
    dispatchPending();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Select A File");
    EXPECT_EQ(dialogs.asked[0].filter, "All Files (*.*)");
    EXPECT_EQ(shown(form, "&Picture:"), photo);
    EXPECT_TRUE(picture(form)->hasPicture());
    click(form, "&OK");
    EXPECT_EQ(window(form), nullptr);
    // A whole valid insert raises no message box.
    EXPECT_TRUE(boxes.shown.empty());

    ASSERT_TRUE(readDriver("C7"));
    EXPECT_EQ(data->CHO.ASEGURADORA.text(), "a1") << "as typed: the code key ignores case";
    EXPECT_EQ(data->CHO.FORMA_DE_PAGO.text(), "Quarterly");
    // The date was typed day first: 05/03/2007 is 5 March, day number (2007, 3, 5).
    EXPECT_EQ(data->CHO.INICIO_SEGURO.toInt(), dayNumber(2007, 3, 5));
    // "12.5" is stored as the decimal value 12.50.
    EXPECT_EQ(data->CHO.DEDUCIBLE.decimal(), *Decimal::parse("12.50"));
    EXPECT_EQ(data->CHO.PRIMA.decimal(), *Decimal::parse("860"));
    EXPECT_EQ(data->CHO.FOTO.text(), photo.toStdString());
    // A field no entry filled is stored blank.
    EXPECT_EQ(data->CHO.IMSS.text(), "");

    click(listTitle, "&Change");
    const QString change = "Change record";
    ASSERT_NE(window(change), nullptr);
    EXPECT_FALSE(entry(change, "&Code:")->isEnabled());
    EXPECT_EQ(insurerName(change), "Atlas") << "the insurer's name at once";
    EXPECT_TRUE(option(change, "Quarterly")->isChecked());
    EXPECT_TRUE(picture(change)->hasPicture());
    // The date is shown again with the day unpadded and the month padded.
    EXPECT_EQ(shown(change, "&Insurance start:"), "5/03/2007");
    click(change, "&Cancel");
    EXPECT_TRUE(boxes.shown.empty()) << "nothing changed, nothing asked";
}

TEST_F(Drivers, DuplicateCodeAndDeleteAsking) {
    addDriver("C1", "Mario");
    openList();
    click(listTitle, "&Insert");
    // "c1" collides with the existing C1 because the key ignores case; the message names the key
    // and the focus goes back to the code.
    type("New record", "&Code:", "c1");
    click("New record", "&OK");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("CHO:KeyClave"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(QApplication::focusWidget(), entry("New record", "&Code:"));
    // No answers the question raised when Cancel leaves a form with typed changes.
    boxes.answers = {ButtonNo};
    click("New record", "&Cancel");
    EXPECT_EQ(window("New record"), nullptr);

    boxes.answers = {ButtonYes};
    click(listTitle, "&Delete");
    EXPECT_EQ(window("Delete record"), nullptr) << "delete asks and never opens the form";
    EXPECT_FALSE(readDriver("C1"));
}

TEST_F(Drivers, UnknownInsurerOpensTheInsurerListAtTheNextCode) {
    for (const auto& [code, name] : {std::pair{"A1", "Atlas"}, {"B2", "Bupa"}, {"C3", "Chubb"}})
        addInsurer(code, name);
    // With the menu's insurer list already open, the lookup's list has to open as a second window.
    pick(InsurersItem); // the menu's copy stays open meanwhile
    openList();
    click(listTitle, "&Insert");
    const QString form = "New record";
    type(form, "&Code:", "C9");
    // "B" is not a code, so the selection list opens on the next code, B2.
    type(form, "&Insurance:", "B");
    ASSERT_EQ(windowsTitled(insurerList), 2) << "the selection list opens beside the registered one";
    BrowseBox* choices = list(insurerList);
    EXPECT_EQ(highlighted(choices), "B2");
    // Down moves the highlight to C3; Select closes only the selection copy and fills in the code
    // and its name.
    key(Qt::Key_Down);
    click(insurerList, "&Select");
    EXPECT_EQ(windowsTitled(insurerList), 1);
    EXPECT_EQ(shown(form, "&Insurance:"), "C3");
    EXPECT_EQ(insurerName(form), "Chubb");

    // "Z" sorts after every code. Closing the list keeps the bad code, and OK checks it again and
    // reopens the list instead of saving.
    type(form, "&Insurance:", "Z");
    ASSERT_EQ(windowsTitled(insurerList), 2);
    click(insurerList, "&Close");
    EXPECT_EQ(QApplication::focusWidget(), entry(form, "&Insurance:")) << "the focus stays in the code";
    click(form, "&OK");
    ASSERT_EQ(windowsTitled(insurerList), 2) << "OK looks the code up again";
    click(insurerList, "&Close");
    EXPECT_NE(window(form), nullptr) << "OK did not save";
    EXPECT_FALSE(readDriver("C9"));

    // Opened from the button, the list stands past the last code and settles on C3, the last one.
    magnifier(form, "CHO:ASEGURADORA")->click();
    dispatchPending();
    ASSERT_EQ(windowsTitled(insurerList), 2) << "the lookup button";
    click(insurerList, "&Select");
    EXPECT_EQ(shown(form, "&Insurance:"), "C3") << "the list stood past the last code: on the last one";
    click(form, "&OK");
    EXPECT_EQ(window(form), nullptr);
    ASSERT_TRUE(readDriver("C9"));
    EXPECT_EQ(data->CHO.ASEGURADORA.text(), "C3");
    EXPECT_EQ(windowsTitled(insurerList), 1) << "the menu's copy is still running";
}

TEST_F(Drivers, AnInsurerAddedInTheEmptySelectionListCanBePicked) {
    openList();
    click(listTitle, "&Insert");
    const QString form = "New record";
    type(form, "&Code:", "C4");
    // There are no insurers at all, so the selection list opens empty with Select, Change and
    // Delete disabled.
    type(form, "&Insurance:", "X1");
    ASSERT_NE(list(insurerList), nullptr);
    for (const char* text : {"&Select", "&Change", "&Delete"})
        EXPECT_FALSE(button(insurerList, text)->isEnabled()) << text;
    // Adding X1 from the empty selection list enables Select, and X1 can be picked at once.
    click(insurerList, "&Insert");
    type("New record", "&Code:", "X1");
    type("New record", "&Name:", "Xalapa Seguros");
    click("New record", "&OK");
    EXPECT_TRUE(button(insurerList, "&Select")->isEnabled());
    click(insurerList, "&Select");
    EXPECT_EQ(window(insurerList), nullptr);
    EXPECT_EQ(insurerName(form), "Xalapa Seguros");
    click(form, "&OK");
    ASSERT_TRUE(readDriver("C4"));
    EXPECT_EQ(data->CHO.ASEGURADORA.text(), "X1");
}

TEST_F(Drivers, HistoryKeyRestoresThePaymentOption) {
    openList();
    click(listTitle, "&Insert");
    // The first driver is saved with Semester, which Ctrl+' later restores.
    type("New record", "&Code:", "C1");
    showTab("New record", 1);
    option("New record", "Semester")->click();
    dispatchPending();
    click("New record", "&OK");
    click(listTitle, "&Insert");
    showTab("New record", 1);
    QRadioButton* month = option("New record", "Month");
    EXPECT_FALSE(month->isChecked());
    focus(month);
    // Ctrl+' on an option restores the group's last saved value, Semester; on the code entry it
    // restores "C1".
    key(Qt::Key_Apostrophe, Qt::ControlModifier);
    EXPECT_TRUE(option("New record", "Semester")->isChecked());
    showTab("New record", 0);
    focus(entry("New record", "&Code:"));
    key(Qt::Key_Apostrophe, Qt::ControlModifier);
    EXPECT_EQ(shown("New record", "&Code:"), "C1");
    // The form has changes, so Cancel asks, and No leaves without saving.
    boxes.answers = {ButtonNo};
    click("New record", "&Cancel");
    EXPECT_EQ(window("New record"), nullptr);
}

TEST_F(Drivers, CancelledPhotoDialogKeepsThePathAndThePicture) {
    const QString photo = picturePath("mario.png");
    addDriver("C1", "Mario");
    ASSERT_TRUE(readDriver("C1"));
    // The photo path is written straight into the stored record before the form opens.
    data->CHO.FOTO = photo.toStdString();
    ASSERT_EQ(data->Access.CHOFERES.Update(), Level::Benign);
    openList();
    click(listTitle, "&Change");
    const QString form = "Change record";
    showTab(form, 2);
    ASSERT_TRUE(picture(form)->hasPicture());
    // The dialog returns nothing, so the path, the picture and the saved value all stay as they
    // were.
    magnifier(form, "CHO:FOTO")->click(); // no answer scripted: cancelled
    dispatchPending();
    EXPECT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(shown(form, "&Picture:"), photo);
    EXPECT_TRUE(picture(form)->hasPicture());
    click(form, "&OK");
    EXPECT_EQ(window(form), nullptr);
    ASSERT_TRUE(readDriver("C1"));
    EXPECT_EQ(data->CHO.FOTO.text(), photo.toStdString());
}

TEST_F(Drivers, PathEntryShowsThePictureWhenItsValueChanges) {
    const QString photo = picturePath("rosa.png");
    const QString text = dir.filePath("notes.txt");
    QFile notes(text);
    // A file that exists but holds no image.
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    const QString pipe = dir.filePath("pipe");
    // A named pipe: a path that exists but is not a regular file. It must not show a picture.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    openList();
    click(listTitle, "&Insert");
    const QString form = "New record";
    type(form, "&Code:", "C5");
    showTab(form, 2);
    struct Case {
        QString path;
        bool shows;
    };
    // Photo, text, pipe and then photo again: the last case shows the picture returns after the
    // failed paths.
    for (const Case& c : {Case{photo, true}, Case{text, false}, Case{pipe, false}, Case{photo, true}}) {
        type(form, "&Picture:", c.path);
        EXPECT_EQ(picture(form)->hasPicture(), c.shows) << c.path.toStdString();
    }
    // Leaving the entry unchanged reads nothing again: the picture stays though its file is gone.
    ASSERT_TRUE(QFile::remove(photo));
    focus(entry(form, "&Picture:"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(picture(form)->hasPicture());
    click(form, "&OK");
    ASSERT_TRUE(readDriver("C5"));
    EXPECT_EQ(data->CHO.FOTO.text(), photo.toStdString()) << "saved as typed";
}

} // namespace
} // namespace karvento
