#include "common/window_drop_combo.h"
#include "form_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

namespace karvento {
namespace {

// A window with a drop combo of the drivers (code and name) on a code of its own, and an entry to leave to.
class DriverChoice : public WindowManager {
public:
    explicit DriverChoice(FixedText<10>& chosen)
        : WindowManager(WindowSettings::named("DriverChoice", QStringLiteral("Choose a driver")))
        , chosen_(chosen) {}
    std::unique_ptr<WindowDropCombo> combo;
    int stored = 0;                // how often the combo stored or cleared the code
    std::vector<std::string> seen; // the code at each of those times

protected:
    void buildControls() override {
        Session& t = session();
        WindowDropComboSettings settings;
        settings.order = &t.CHO.KEYCLAVE;
        settings.columns = {BrowseColumn::of("Code", "@s10", t.CHO.CLAVE).sized(40),
                            BrowseColumn::of("Name", "@s40", t.CHO.NOMBRE).sized(120)};
        settings.variable = TextVariable::of(chosen_);
        settings.picture = "@s10";
        settings.chosen = [this] {
            ++stored;
            seen.push_back(chosen_.text());
        };
        combo = std::make_unique<WindowDropCombo>(*this, std::move(settings), QStringLiteral("LOC:CHOFER"));
        auto* other = new QLineEdit;
        other->setObjectName(QStringLiteral("Other"));
        addControl(other, ControlKind::Entry);
    }
    int openFiles() override { return session().Relate.CHOFERES.Open(); }
    void closeFiles() override { session().Relate.CHOFERES.Close(); }

private:
    FixedText<10>& chosen_;
};

class WindowDropComboTest : public FormTest {
protected:
    FixedText<10> chosen;
    DriverChoice* window = nullptr;

    void SetUp() override {
        FormTest::SetUp();
        addDriver("B7", "Beto");
        addDriver("A1", "Ana");
        addDriver("M2", "Mario");
        addDriver("M1", "Manuel");
    }
    void TearDown() override {
        if (window) window->post(EventKind::CloseWindow);
        pump();
        FormTest::TearDown();
    }
    void open() {
        s.start([this] {
            DriverChoice w(chosen);
            window = &w;
            w.Run();
            window = nullptr;
        });
        pump();
        ASSERT_NE(window, nullptr);
    }
    QComboBox* combo() const { return window->combo->combo(); }
    QString entry() const { return combo()->lineEdit()->text(); }
    void leave() {
        key(Qt::Key_Tab);
        pump();
    }
};

// Filled once when the window opens, in key order, two columns each row; the row of the variable's value
// is current; a value no row holds is no choice.
TEST_F(WindowDropComboTest, IsFilledOnceInKeyOrder) {
    chosen = "m2";
    open();
    auto* model = static_cast<QStandardItemModel*>(combo()->model());
    ASSERT_EQ(model->rowCount(), 4);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->item(0, 0)->text(), "A1");
    EXPECT_EQ(model->item(3, 0)->text(), "M2");
    EXPECT_EQ(model->item(3, 1)->text(), "Mario");
    EXPECT_EQ(model->horizontalHeaderItem(1)->text(), "Name");
    EXPECT_EQ(combo()->currentIndex(), 3) << "case ignored, as the key does";
    EXPECT_EQ(window->stored, 0) << "opening chooses nothing";

    window->post(EventKind::CloseWindow);
    pump();
    chosen = "Z9";
    open();
    EXPECT_EQ(chosen.text(), "") << "no row holds it";
    EXPECT_EQ(combo()->currentIndex(), -1);
}

// Typing completes from the first row that begins so, case ignored, and stores that row at once; leaving
// chooses the first row in key order that begins with the text.
TEST_F(WindowDropComboTest, TypingCompletesAndLeavingChoosesTheFirstRowThatBeginsSo) {
    open();
    type(combo(), "m");
    EXPECT_EQ(entry(), "M1");
    EXPECT_EQ(combo()->lineEdit()->selectedText(), "1") << "the rest of the row is selected";
    EXPECT_EQ(chosen.text(), "M1") << "stored at once";
    ASSERT_FALSE(window->seen.empty());
    EXPECT_EQ(window->seen.back(), "M1");
    leave();
    EXPECT_EQ(chosen.text(), "M1");
    EXPECT_EQ(entry(), "M1");

    type(combo(), "m2");
    leave();
    EXPECT_EQ(chosen.text(), "M2");
    EXPECT_EQ(combo()->currentIndex(), 3);

    // A row chosen from the drop list.
    combo()->setCurrentIndex(1);
    emit combo()->activated(1);
    pump();
    EXPECT_EQ(chosen.text(), "B7");
    EXPECT_EQ(window->seen.back(), "B7");
}

// A text that begins no row is cleared with the variable, the focus goes back to the combo, and nothing
// is added to the table.
TEST_F(WindowDropComboTest, ATextThatBeginsNoRowIsCleared) {
    chosen = "A1";
    open();
    const int before = count(other->Access.CHOFERES);
    type(combo(), "zzz");
    EXPECT_EQ(chosen.text(), "A1") << "nothing completed yet";
    leave();
    EXPECT_EQ(chosen.text(), "");
    EXPECT_EQ(entry(), "");
    EXPECT_EQ(combo()->currentIndex(), -1);
    EXPECT_TRUE(combo()->hasFocus() || combo()->lineEdit()->hasFocus()) << "the focus is back in the combo";
    EXPECT_EQ(window->seen.back(), "") << "the window hears of the cleared code";
    EXPECT_EQ(count(other->Access.CHOFERES), before);
    EXPECT_TRUE(titles().empty()) << "no message";
}

} // namespace
} // namespace karvento
