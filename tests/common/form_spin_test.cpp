#include "common/declared_form.h"
#include "common/picture_spin_box.h"
#include "form_test_support.h"

#include <QLineEdit>
#include <QSpinBox>
#include <map>

namespace karvento {
namespace {

// A vehicle form with a spin box over a decimal field with places (a limit: DECIMAL(9,2), the box running
// past what it holds) and one over a whole field (the cylinders), counting what each control accepted.
class CountingForm : public DeclaredForm {
public:
    using DeclaredForm::DeclaredForm;
    static inline std::map<QString, int> accepted;
    int TakeAccepted() override {
        if (const Control* c = control(event().control)) ++accepted[c->widget->objectName()];
        return DeclaredForm::TakeAccepted();
    }
};

FormDeclaration spinForm() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("TestSpinForm", "Vehicle"),
                         FormSettings::of(t.Relate.UNIDADES)};
    form.form.cancel = CancelConfirmation::Silent;
    form.tabs = {{"",
                  {entry("&Code:", t.UNI.CLAVE, "@s10"),
                   spin("&Limit:", t.UNI.LIMITE_MAXIMO[0], "@n10.2", 0, 99999999),
                   spin("C&ylinders:", t.UNI.CILINDROS, "@n3", 0, 16)}}};
    return form;
}

class FormSpin : public FormTest {
protected:
    CountingForm* spinning = nullptr;

    void SetUp() override {
        FormTest::SetUp();
        other->Access.UNIDADES.Open();
        CountingForm::accepted.clear();
    }
    // The record in the buffer holds `cylinders` when the form opens.
    void open(int cylinders = 0) {
        ended = false;
        s.start([this, cylinders] {
            Session& t = session();
            t.Relate.UNIDADES.Open();
            t.UNI.clear();
            t.UNI.CILINDROS = cylinders;
            t.GlobalRequest = InsertRecord;
            CountingForm window(spinForm());
            spinning = &window;
            answer = window.Run();
            spinning = nullptr;
            t.Relate.UNIDADES.Close();
            ended = true;
        });
        pump();
        ASSERT_NE(spinning, nullptr);
    }
    QAbstractSpinBox* box(const char* name) const { return spinning->named<QAbstractSpinBox>(name); }
    // Types into a spin box, replacing what it showed, and leaves it with Tab.
    void typeSpin(const char* name, const QString& text) {
        focus(box(name));
        box(name)->selectAll();
        key(Qt::Key_Delete);
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        pump();
        key(Qt::Key_Tab);
    }
};

TEST_F(FormSpin, ADecimalFieldTurnsInABoxThatShowsItsPlaces) {
    open();
    auto* limit = spinning->named<PictureSpinBox>("UNI:LÍMITE_MÁXIMO[1]");
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->text().trimmed(), "0.00") << "its places shown through the picture";
    ASSERT_NE(spinning->named<QSpinBox>("UNI:CILINDROS"), nullptr) << "a whole field turns in whole steps";
    type(spinning->named<QLineEdit>("UNI:CLAVE"), "V1");
    typeSpin("UNI:LÍMITE_MÁXIMO[1]", "1234.56");
    typeSpin("UNI:CILINDROS", "8");
    click(spinning->widget(spinning->numberNamed("?OK")));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V1";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(other->UNI.LIMITE_MAXIMO[0].decimal(), *Decimal::parse("1234.56"));
    EXPECT_EQ(other->UNI.CILINDROS.toInt(), 8);
}

TEST_F(FormSpin, AValueItsFieldCannotHoldIsRefusedAndNeverStored) {
    open();
    type(spinning->named<QLineEdit>("UNI:CLAVE"), "V1");
    typeSpin("UNI:LÍMITE_MÁXIMO[1]", "50");
    typeSpin("UNI:LÍMITE_MÁXIMO[1]", "12345678");
    EXPECT_EQ(QApplication::focusWidget(), box("UNI:LÍMITE_MÁXIMO[1]")) << "the focus stays";
    EXPECT_EQ(box("UNI:LÍMITE_MÁXIMO[1]")->text().trimmed(), "50.00") << "shown as it was";
    click(spinning->widget(spinning->numberNamed("?OK")));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V1";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(other->UNI.LIMITE_MAXIMO[0].decimal(), *Decimal::parse("50"));
}

// A value stored outside the box's range (written by another window or program) shows whole and is kept
// as it is when the record is saved for another change.
TEST_F(FormSpin, AStoredValueOutsideTheRangeShowsWholeAndIsKept) {
    open(24);
    auto* cylinders = spinning->named<QSpinBox>("UNI:CILINDROS");
    ASSERT_NE(cylinders, nullptr);
    EXPECT_EQ(cylinders->value(), 24);
    type(spinning->named<QLineEdit>("UNI:CLAVE"), "V1");
    key(Qt::Key_Tab);
    click(spinning->widget(spinning->numberNamed("?OK")));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V1";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(other->UNI.CILINDROS.toInt(), 24);
}

TEST_F(FormSpin, ABoxIsAcceptedWhenLeftAfterAChangeOnly) {
    open();
    const char* limit = "UNI:LÍMITE_MÁXIMO[1]";
    focus(box(limit));
    key(Qt::Key_Tab);
    EXPECT_EQ(CountingForm::accepted[limit], 0) << "left unchanged";
    typeSpin(limit, "7");
    EXPECT_EQ(CountingForm::accepted[limit], 1);
    focus(box(limit));
    key(Qt::Key_Up); // a step is a change too
    key(Qt::Key_Tab);
    EXPECT_EQ(CountingForm::accepted[limit], 2);
    EXPECT_EQ(box(limit)->text().trimmed(), "8.00");
    focus(box(limit));
    key(Qt::Key_Tab);
    EXPECT_EQ(CountingForm::accepted[limit], 2) << "a value the window showed again is no change";
}

} // namespace
} // namespace karvento
