/*
 * Tests the picture form of an accident record, opened from the Pictures tab of the new, change or
 * view form. The fixture reaches a new accident's picture form through Insert on the list and then
 * Insert on the BRW4 picture list; tests drive the "..." file button, the ISI:ARCHIVO path field
 * and OK or Cancel, and read the stored rows back as "number|path|description". They check that
 * Enter presses neither "..." nor OK, that a chosen file shows at once, that over-long paths are
 * refused, that a viewed record is read-only and that missing or non-picture files show nothing.
 */
#include "accidents_fixture.h"

#include <QDir>

namespace karvento {
namespace {

class AccidentPictures : public AccidentsTest {
protected:
    // A new accident's picture form, opened from its Pictures tab.
    void openNewPicture() {
        openList();
        click(listTitle, "&Insert");
        // The picture form opens only from the new accident form, so this step must follow Insert
        // on the list.
        press(newForm, "?Insert:BRW4");
        ASSERT_TRUE(pictureFormOpen(newForm));
    }
    // The "..." button is found by object name, the field's name followed by ":File".
    QWidget* fileButton(const QString& title) const { return named<QWidget>(title, "?ISI:ARCHIVO:File"); }
};

TEST_F(AccidentPictures, EnterMovesOnFromTheFileButtonAndFromOk) {
    openNewPicture();
    EXPECT_EQ(fileButton(newForm)->objectName(), "?ISI:ARCHIVO:File");
    EXPECT_EQ(static_cast<QPushButton*>(fileButton(newForm))->text(), "...");
    EXPECT_TRUE(hasFocus(fileButton(newForm))) << "the user starts by choosing the file";
    EXPECT_FALSE(picture(newForm)->hasPicture());
    EXPECT_EQ(text(newForm, "ISI:ARCHIVO"), "");

    // Enter on "..." moves the focus on without opening the file dialog, so no dialog is asked.
    key(Qt::Key_Return);
    EXPECT_TRUE(dialogs.asked.empty()) << "Enter never presses \"...\"";
    EXPECT_FALSE(hasFocus(fileButton(newForm)));
    focus(named<QWidget>(newForm, "?OK"));
    key(Qt::Key_Return);
    EXPECT_TRUE(pictureFormOpen(newForm)) << "nor OK";
    EXPECT_FALSE(hasFocus(named<QWidget>(newForm, "?OK")));
    press(newForm, "?Cancel");
    EXPECT_FALSE(pictureFormOpen(newForm));
    // Cancel drops the picture row made for the form while the new accident's row stays.
    EXPECT_TRUE(pictures().empty()) << "the picture numbered for it goes again";
    EXPECT_EQ(accidents().size(), 1u);
}

TEST_F(AccidentPictures, AChosenFileShowsAtOnceAndATypedPathWhenOpenedAgain) {
    const QString blue = picturePath("blue.png", Qt::blue), red = picturePath("red.png", Qt::red);
    openNewPicture();
    const QString before = QDir::currentPath();
    dialogs.answers = {blue};
    press(newForm, "?ISI:ARCHIVO:File");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Select A File");
    EXPECT_EQ(text(newForm, "ISI:ARCHIVO"), blue);
    EXPECT_TRUE(picture(newForm)->hasPicture());
    EXPECT_EQ(picture(newForm)->file(), blue);
    // Choosing a file must not change the working folder.
    EXPECT_EQ(QDir::currentPath(), before);

    // Cancelled: the path and the picture stay.
    press(newForm, "?ISI:ARCHIVO:File");
    EXPECT_EQ(text(newForm, "ISI:ARCHIVO"), blue);
    EXPECT_EQ(picture(newForm)->file(), blue);

    // A path longer than the field keeps is refused: cut, it would name another file.
    const QString longPath = dir.filePath(QString(260, QChar('p')) + ".png");
    dialogs.answers = {longPath};
    press(newForm, "?ISI:ARCHIVO:File");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("255"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(text(newForm, "ISI:ARCHIVO"), blue);
    EXPECT_EQ(picture(newForm)->file(), blue);

    // Typed by hand: stored as typed, shown only when the form opens again.
    typeIn(newForm, "ISI:ARCHIVO", red);
    EXPECT_EQ(picture(newForm)->file(), blue);
    press(newForm, "?OK");
    // Saved as typed, even though the shown picture is still the blue one.
    EXPECT_EQ(pictures(), (std::vector<std::string>{"1|" + red.toStdString() + "|"}));
    press(newForm, "?Change:BRW4");
    ASSERT_TRUE(pictureFormOpen(changeForm));
    EXPECT_EQ(picture(changeForm)->file(), red);
    EXPECT_TRUE(picture(changeForm)->hasPicture());
    press(changeForm, "?Cancel");
}

TEST_F(AccidentPictures, AViewedPictureCannotBeChanged) {
    const QString blue = picturePath("blue.png", Qt::blue);
    const std::int64_t id = addAccident({.place = "Centro"});
    addPicture(id, blue, "Front");
    openList();
    click(listTitle, "&Change");
    press(changeForm, "?View:BRW4");
    const QString viewForm = "View record";
    ASSERT_TRUE(pictureFormOpen(viewForm));
    EXPECT_TRUE(picture(viewForm)->hasPicture());
    EXPECT_TRUE(field(viewForm, "ISI:ARCHIVO")->isReadOnly());
    EXPECT_TRUE(field(viewForm, "ISI:DESCRIPCION")->isReadOnly());
    EXPECT_FALSE(fileButton(viewForm)->isEnabled());
    EXPECT_EQ(fileButton(viewForm)->toolTip(), "The record is open to be viewed, not changed.");
    press(viewForm, "?OK");
    EXPECT_FALSE(pictureFormOpen(viewForm));
    // OK on a view form closes it with no message and leaves the stored row, description included,
    // as it was.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(pictures(), (std::vector<std::string>{"1|" + blue.toStdString() + "|Front"}));
}

TEST_F(AccidentPictures, MissingOrNonPictureFilesShowNothing) {
    QFile notes(dir.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    const std::int64_t id = addAccident({});
    // Three paths that are no loadable picture: a missing file, a text file and a folder.
    addPicture(id, dir.filePath("gone.png"), "Missing");
    addPicture(id, notes.fileName(), "Text");
    addPicture(id, dir.path(), "A folder");
    openList();
    click(listTitle, "&Change");
    for (int row = 0; row < 3; ++row) {
        clickRow(pictureList(changeForm), row);
        press(changeForm, "?View:BRW4");
        ASSERT_TRUE(pictureFormOpen("View record")) << row;
        EXPECT_FALSE(picture("View record")->hasPicture()) << row;
        press("View record", "?Cancel");
    }
}

} // namespace
} // namespace karvento
