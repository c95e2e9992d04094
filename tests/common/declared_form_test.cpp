/*
 * Tests forms built from a declaration: tabs of rows (entries, check boxes, lookups, drop lists,
 * spin boxes, memos, file entries, groups, grids and child lists) that are laid out, named after
 * their fields and bound to a record. Each builder function declares its controls over the buffers
 * of the session it gets. Each test opens its form through the fixture with a request and a
 * callback that primes or fetches the record first. The tests then check geometry, names and
 * accessible texts, type into controls and press OK or Cancel. Finally they read the saved record
 * back through the second session, other, so the check is against what was stored.
 */
#include "common/declared_form.h"
#include "common/picture_box.h"
#include "common/picture_spin_box.h"
#include "common/window_look.h"
#include "form_test_support.h"
#include "runtime/clock_time.h"
#include "runtime/date.h"
#include "support/answered_dates.h"
#include "support/answered_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace karvento {
namespace {

using formtest::openPickList;
using formtest::PickList;

// The selection list double over the lookup's key, opened at the code in its buffer.
std::function<void()> pickFrom(const Key& key) {
    // The lambda holds a reference to the key, so the key must outlive the form. It builds the
    // list, publishes it in openPickList for the test to click in, and clears it when the list's
    // Run returns.
    return [&key] {
        PickList list(key);
        openPickList = &list;
        list.Run();
        openPickList = nullptr;
    };
}

// A vehicle form of thirty fields on three tabs with four lookups, declared as a window file declares it.
FormDeclaration vehicleForm() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateUnidadPrueba", "Vehicle"),
                         FormSettings::of(t.Relate.UNIDADES)};
    form.form.codeEntryDisabledOnChange = true;
    // Array fields are given by element, and the form names them one-based. COBERTURA[0] appears
    // as UNI:COBERTURA[1], and typing into UNI:PRIMA[1] saves PRIMA[0].
    form.tabs = {
        {"Vehicle",
         {entry("&Code:", t.UNI.CLAVE, "@s10").code().required(),
          entry("&Description:", t.UNI.DESCRIPCION, "@s40").required(),
          entry("&Maker:", t.UNI.FABRICANTE, "@s30"), entry("&Type:", t.UNI.TIPO, "@s20"),
          entry("Mo&del:", t.UNI.MODELO, "@s4"), entry("&Mileage:", t.UNI.KILOMETRAJE, "@n13"),
          check("&Out of service", t.UNI.FUERADESERVICIO), entry("C&hassis:", t.UNI.CHASIS, "@s25"),
          entry("&Plates:", t.UNI.PLACAS, "@s10"), entry("Capacit&y:", t.UNI.CAPACIDAD, "@s20"),
          lookup("D&river:", t.UNI.CHOFER, "@s10",
                 {.key = &t.CHO.KEYCLAVE, .shows = &t.CHO.NOMBRE, .list = pickFrom(t.CHO.KEYCLAVE)}),
          lookup("De&partment:", t.UNI.DEPARTAMENTO, "@s10",
                 {.key = &t.DEP.KEYCLAVE, .shows = &t.DEP.DESCRIPCION, .list = pickFrom(t.DEP.KEYCLAVE)})}},
        {"Insurance",
         {lookup("&Insurer:", t.UNI.ASEGURADORA, "@s10",
                 {.key = &t.ASE.KEYCLAVE, .shows = &t.ASE.NOMBRE, .list = pickFrom(t.ASE.KEYCLAVE)}),
          entry("&Policy:", t.UNI.POLIZA, "@s20"), entry("&Start:", t.UNI.INICIO_SEGURO, "@d6"),
          entry("&Expires:", t.UNI.VENCE_SEGURO, "@d6"),
          options("Pa&yment", t.UNI.FORMA_DE_PAGO, {"Month", "Quarterly", "Annual"}),
          entry("Co&verage:", t.UNI.COBERTURA[0], "@s20"),
          entry("Ded&uctible:", t.UNI.DEDUCIBLE[0], "@n10.2"),
          entry("&Limit:", t.UNI.LIMITE_MAXIMO[0], "@n12.2"), entry("P&remium:", t.UNI.PRIMA[0], "@n12.2")}},
        {"Purchase",
         {entry("Body colour:", t.UNI.COLORCARROCERIA, "@s20"),
          entry("Interior:", t.UNI.COLORINTERIORES, "@s20"), entry("&Tyres:", t.UNI.NUMERO, "@n3"),
          entry("Engine:", t.UNI.NUMERO_MOTOR, "@s25"), check("&Fuel injection", t.UNI.FUELINYECTION),
          entry("&Bought:", t.UNI.FECHA_DE_COMPRA, "@d6"),
          lookup("Dea&ler:", t.UNI.AGENCIA, "@s10",
                 {.key = &t.AGE.KEYCLAVE, .shows = &t.AGE.NOMBRE, .list = pickFrom(t.AGE.KEYCLAVE)}),
          entry("Pri&ce:", t.UNI.PRECIO_COMPRA, "@n14.2"), fileEntry("Picture:", t.UNI.FOTO, "@s255"),
          memo("&Notes:", t.UNI.NOTAS, 3)}},
    };
    return form;
}

class DeclaredFormTest : public FormTest {
protected:
    void SetUp() override {
        // The related files are opened on the second session and the lookup records stored there.
        // The form can then find driver D1, insurer A1, department P1 and dealer G2.
        FormTest::SetUp();
        for (FileManager* f :
             {&other->Access.UNIDADES, &other->Access.DEPARTAMENTOS, &other->Access.AGENCIAS})
            f->Open();
        addDriver("D1", "Mario");
        addInsurer("A1", "Atlas");
        // Each buffer is cleared before its insert so no field of an earlier record is stored with
        // it.
        other->DEP.clear();
        other->DEP.CLAVE = "P1";
        other->DEP.DESCRIPCION = "Ventas";
        ASSERT_EQ(other->Access.DEPARTAMENTOS.Insert(), Level::Benign);
        other->AGE.clear();
        other->AGE.CLAVE = "G2";
        other->AGE.NOMBRE = "Autos del Golfo";
        ASSERT_EQ(other->Access.AGENCIAS.Insert(), Level::Benign);
    }
    // Every insert starts from a primed, blank vehicle record.
    void open(std::uint8_t request) {
        openVehicleForm(vehicleForm, request,
                        [](Session& t) { EXPECT_EQ(t.Access.UNIDADES.PrimeRecord(), Level::Benign); });
    }
    template <class W = QWidget> W* named(const char* name) const { return shown->named<W>(name); }
    // The tab holding the widget is made current first, since a widget on a hidden page cannot
    // take focus. Tab afterwards leaves the entry, so the typed text is taken before the next
    // step.
    void typeInto(const char* name, const QString& text) {
        QWidget* w = named(name);
        ASSERT_NE(w, nullptr) << name;
        auto* tabs = shown->named<QTabWidget>("?CurrentTab");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w)) tabs->setCurrentIndex(i);
        pump();
        type(w, text);
        key(Qt::Key_Tab);
    }
};

// Every control is named after its field or text, every entry as wide as its picture asks and no wider
// than its tab, every prompt beside its entry and naming it; no two rows overlap.
TEST_F(DeclaredFormTest, RowsAreLaidOutInOrderFromTheirPictures) {
    open(InsertRecord);
    const auto* code = named<QLineEdit>("UNI:CLAVE");
    const auto* description = named<QLineEdit>("UNI:DESCRIPCION");
    const auto* model = named<QLineEdit>("UNI:MODELO");
    ASSERT_TRUE(code && description && model);
    // Widths follow the pictures: @s4 is narrower than @s10, which is narrower than @s40.
    EXPECT_LT(model->width(), code->width());
    EXPECT_LT(code->width(), description->width());
    EXPECT_EQ(code->x(), description->x()) << "one prompt column";
    EXPECT_LT(code->geometry().bottom(), description->y());
    EXPECT_EQ(named<QLabel>("?UNI:CLAVE:Prompt")->buddy(), code);
    EXPECT_EQ(code->accessibleName(), "Code");
    // Controls the form makes itself carry a leading ? and their role, such as :Lookup, :File,
    // :Prompt or Tab:. Controls bound to a field carry the field's name.
    for (const char* name : {"?UNI:CHOFER:Lookup", "CHO:NOMBRE", "?UNI:ASEGURADORA:Lookup", "?UNI:FOTO:File",
                             "UNI:COBERTURA[1]", "UNI:Notas", "?OK", "?Cancel", "?Tab:Purchase"})
        EXPECT_NE(named(name), nullptr) << name;
    // Tab controls, controls with no design and controls outside a page are skipped. Every other
    // control must end within its own page.
    for (const Control& c : shown->controls()) {
        EXPECT_FALSE(c.widget->objectName().isEmpty()) << "control " << c.number;
        if (c.kind == ControlKind::Tab || c.design.isEmpty() || !c.container) continue;
        const QRect page = shown->widget(c.container)->rect();
        EXPECT_LE(c.widget->geometry().right(), page.right()) << c.widget->objectName().toStdString();
    }
}

// A stated size drawn for a smaller font than the window's grows until every row and button shows.
TEST_F(DeclaredFormTest, AStatedSizeTooLowForTheRowsGrowsToShowThem) {
    // This test builds its form in the form's thread so the declaration can state a design size
    // before the window exists. form points at the live window only while Run is on.
    DeclaredForm* form = nullptr;
    s.start([&] {
        Session& t = session();
        t.Relate.UNIDADES.Open();
        t.Access.UNIDADES.PrimeRecord();
        t.GlobalRequest = InsertRecord;
        WindowSettings window = WindowSettings::form("UpdateUnidadBaja", "Low vehicle");
        // 233 by 40 dialog units is too low for three rows and the buttons. The height is to grow
        // and the width is to stay.
        window.designSize = QSize(233, 40);
        FormDeclaration declaration{window, FormSettings::of(t.Relate.UNIDADES)};
        declaration.tabs = {
            {"&1) General",
             {entry("&Code:", t.UNI.CLAVE, "@s10"), entry("&Description:", t.UNI.DESCRIPCION, "@s40"),
              entry("&Maker:", t.UNI.FABRICANTE, "@s30")}}};
        DeclaredForm w(std::move(declaration));
        form = &w;
        w.Run();
        form = nullptr;
        // The file is closed in the thread that opened it, once Run returns.
        t.Relate.UNIDADES.Close();
    });
    pump();
    ASSERT_NE(form, nullptr);
    QWidget* content = form->content();
    const QRect page = form->named<QTabWidget>("?CurrentTab")->currentWidget()->rect();
    // Every row lying wholly within the current page only holds if the height grew.
    for (const Control& c : form->controls()) {
        if (!c.container || c.kind == ControlKind::Tab) continue;
        EXPECT_TRUE(page.contains(c.widget->geometry())) << c.widget->objectName().toStdString();
    }
    const QRect sheet = form->named<QTabWidget>("?CurrentTab")->geometry();
    // Both buttons must sit below the tab sheet and within the content, so the growth has to cover
    // them as well.
    for (const char* name : {"?OK", "?Cancel"}) {
        const QRect button = form->named<QWidget>(name)->geometry();
        EXPECT_GT(button.top(), sheet.bottom()) << name;
        EXPECT_LE(button.bottom(), content->height()) << name;
    }
    // The expected width is 233 converted with the content's own font, the same conversion the
    // stated size went through.
    EXPECT_EQ(content->minimumWidth(), DialogUnits(content->font()).x(233)) << "the width stays as stated";
    click(form->named<QWidget>("?Cancel"));
}

// The whole form declared above works as every form does: lookups found and not found, a check box,
// a memo, saved by OK into one record.
TEST_F(DeclaredFormTest, ThirtyFieldsAndFourLookupsAreSaved) {
    open(InsertRecord);
    typeInto("UNI:CLAVE", "V1");
    typeInto("UNI:DESCRIPCION", "Camion Torton");
    typeInto("UNI:KILOMETRAJE", "125000");
    // Lower-case d1 finds driver D1 and shows the name, yet the field keeps d1 as typed, as the
    // read back below shows.
    typeInto("UNI:CHOFER", "d1");
    EXPECT_EQ(named<QLabel>("CHO:NOMBRE")->text(), "Mario");
    // P matches no department code, so the pick list opens at the next one, P1. Choosing it writes
    // P1 into the entry.
    typeInto("UNI:DEPARTAMENTO", "P");
    ASSERT_NE(openPickList, nullptr) << "a code of no department opens the list at the next one";
    click(openPickList->widget(openPickList->select));
    EXPECT_EQ(named<QLineEdit>("UNI:DEPARTAMENTO")->text().trimmed(), "P1");
    click(named("UNI:FUERADESERVICIO"));
    typeInto("UNI:ASEGURADORA", "A1");
    // UNI:PRIMA[1] is the first element, stored as PRIMA[0].
    typeInto("UNI:PRIMA[1]", "1234.5");
    typeInto("UNI:AGENCIA", "G2");
    EXPECT_EQ(named<QLabel>("AGE:NOMBRE")->text(), "Autos del Golfo");
    typeInto("UNI:PRECIO_COMPRA", "350000");
    named<QPlainTextEdit>("UNI:Notas")->setPlainText("Llantas nuevas");
    click(named("?OK"));
    ASSERT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
    // The record is fetched by its key on the other session, which sees only what OK stored.
    other->UNI.CLAVE = "V1";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(other->UNI.DESCRIPCION.text(), "Camion Torton");
    EXPECT_EQ(other->UNI.KILOMETRAJE.text(), "125000");
    EXPECT_EQ(other->UNI.CHOFER.text(), "d1");
    EXPECT_EQ(other->UNI.DEPARTAMENTO.text(), "P1");
    EXPECT_EQ(other->UNI.ASEGURADORA.text(), "A1");
    EXPECT_EQ(other->UNI.PRIMA[0].text(), "1234.5");
    EXPECT_EQ(other->UNI.AGENCIA.text(), "G2");
    EXPECT_EQ(other->UNI.FUERADESERVICIO.toInt(), 1);
    EXPECT_EQ(other->UNI.NOTAS.text(), "Llantas nuevas");
}

// A blank required entry stops the save with the focus on it.
TEST_F(DeclaredFormTest, ARequiredRowStopsTheSave) {
    open(InsertRecord);
    typeInto("UNI:CLAVE", "V2");
    // Only the code is typed, so the required description is blank. OK must leave the form open
    // with focus on the description.
    click(named("?OK"));
    EXPECT_FALSE(ended);
    EXPECT_EQ(QApplication::focusWidget(), named("UNI:DESCRIPCION"));
    boxes.answers = {ButtonNo}; // message 38: leave without saving
    // Cancel on a changed form asks first, and the queued No answer lets it close.
    click(named("?Cancel"));
    EXPECT_TRUE(ended);
}

// A one-tab form with two drop lists of fixed choices, its cancel set to Silent.
FormDeclaration dropListForm() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateListasPrueba", "Vehicle"),
                         FormSettings::of(t.Relate.UNIDADES)};
    form.form.cancel = CancelConfirmation::Silent;
    form.tabs = {{"",
                  {entry("&Code:", t.UNI.CLAVE, "@s10"),
                   dropList("&Gear:", t.UNI.TRASMICION, {QStringLiteral("Automática"), "Standard"}),
                   dropList("&Payment:", t.UNI.FORMA_DE_PAGO, {"Mensual", "Anual"})}}};
    return form;
}

// A drop list of fixed choices stores only what the user chose, and keeps a stored text it lacks.
TEST_F(DeclaredFormTest, ADropListStoresOnlyAChoiceAndKeepsAStoredTextItLacks) {
    // The stored gear, Manual, is none of the gear choices. The stored payment, anual, is a
    // payment choice in another case.
    other->UNI.clear();
    other->UNI.CLAVE = "V1";
    other->UNI.TRASMICION = "Manual";
    other->UNI.FORMA_DE_PAGO = "anual";
    ASSERT_EQ(other->Access.UNIDADES.Insert(), Level::Benign);
    openVehicleForm(dropListForm, ChangeRecord, [](Session& t) {
        t.UNI.CLAVE = "V1";
        EXPECT_EQ(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), Level::Benign);
    });
    auto* gear = named<QComboBox>("UNI:TRASMICION");
    auto* payment = named<QComboBox>("UNI:FORMA_DE_PAGO");
    EXPECT_EQ(gear->currentText(), "Manual") << "shown as a choice of its own";
    // The count is three: the two choices plus the stored text shown as its own item.
    EXPECT_EQ(gear->count(), 3);
    EXPECT_EQ(payment->currentText(), "Anual") << "the choice, case ignored";
    // OK is pressed with no choice made, so Manual must be written back as it was.
    click(named("?OK"));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V1";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(other->UNI.TRASMICION.text(), "Manual");

    // A new record opens with a blank gear field, so the gear list shows no item.
    openVehicleForm(dropListForm, InsertRecord,
                    [](Session& t) { EXPECT_EQ(t.Access.UNIDADES.PrimeRecord(), Level::Benign); });
    gear = named<QComboBox>("UNI:TRASMICION");
    EXPECT_EQ(gear->currentIndex(), -1) << "a blank field shows no choice";
    type(named("UNI:CLAVE"), "V2");
    key(Qt::Key_Tab);
    payment = named<QComboBox>("UNI:FORMA_DE_PAGO");
    // The index is set before the signal so the form reads Mensual as the item chosen.
    payment->setCurrentIndex(0);
    emit payment->activated(0); // as a click on the item
    pump();
    click(named("?OK"));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V2";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(other->UNI.TRASMICION.text(), "") << "nothing the user did not choose";
    EXPECT_EQ(other->UNI.FORMA_DE_PAGO.text(), "Mensual");
}

// Rows in two columns, a group framing two of them, and a grid of array entries on another tab.
FormDeclaration columnsForm() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateColumnasPrueba", "Vehicle"),
                         FormSettings::of(t.Relate.UNIDADES)};
    // group("Color:", 2) frames the next two rows. inNextColumn starts a column at the top of the
    // tab with a one-row Engine group. The grid takes whole array fields and lays out a row per
    // element.
    form.tabs = {
        {"Data",
         {entry("&Code:", t.UNI.CLAVE, "@s10"), group("Color:", 2),
          entry("Body:", t.UNI.COLORCARROCERIA, "@s20"), entry("Inside:", t.UNI.COLORINTERIORES, "@s20"),
          entry("Plates:", t.UNI.PLACAS, "@s10"), group("Engine:", 1).inNextColumn(),
          entry("Serial:", t.UNI.NUMERO_MOTOR, "@s25"), entry("Tank:", t.UNI.TANQUE, "@s20")}},
        {"Coverage",
         {grid({gridColumn("Concept", t.UNI.COBERTURA, "@s20"),
                gridColumn("Premium", t.UNI.PRIMA, "@n-13.2")})}},
    };
    return form;
}

TEST_F(DeclaredFormTest, ColumnsGroupsAndGridsAreLaidOutInDesignOrder) {
    openVehicleForm(columnsForm, InsertRecord,
                    [](Session& t) { EXPECT_EQ(t.Access.UNIDADES.PrimeRecord(), Level::Benign); });
    // A missing widget fails the check and gives an empty rect, so later comparisons fail instead
    // of crashing.
    auto rect = [this](const char* name) {
        QWidget* w = named(name);
        EXPECT_NE(w, nullptr) << name;
        return w ? w->geometry() : QRect();
    };
    const QRect color = rect("?Group:Color"), engine = rect("?Group:Engine");
    EXPECT_EQ(named<QGroupBox>("?Group:Color")->title(), "Color:");
    EXPECT_TRUE(color.contains(rect("UNI:COLORCARROCERIA")) && color.contains(rect("UNI:COLORINTERIORES")));
    EXPECT_TRUE(color.contains(rect("?UNI:COLORCARROCERIA:Prompt")));
    // Plates is the third row after the group's two, so it falls below the frame and back at the
    // column's entry position.
    EXPECT_GT(rect("UNI:PLACAS").top(), color.bottom()) << "the group frames two rows";
    EXPECT_EQ(rect("UNI:PLACAS").x(), rect("UNI:CLAVE").x()) << "outside the group, in the column's place";
    EXPECT_EQ(rect("UNI:COLORCARROCERIA").x(), rect("UNI:CLAVE").x()) << "inside it, in line";
    // Inside a group the prompt is set in while the entries keep the column's x, so the entries in
    // and out of the group line up.
    EXPECT_GT(rect("?UNI:COLORCARROCERIA:Prompt").x(), rect("?UNI:CLAVE:Prompt").x()) << "its prompt set in";
    // Engine opens a column of its own, right of the first column and level with the code row.
    EXPECT_GT(engine.x(), rect("UNI:COLORCARROCERIA").right()) << "a column of its own";
    EXPECT_EQ(engine.top(), rect("UNI:CLAVE").top()) << "from the top of the tab";
    EXPECT_TRUE(engine.contains(rect("UNI:NUMERO_MOTOR")));
    EXPECT_GT(rect("UNI:TANQUE").top(), engine.bottom());
    EXPECT_EQ(rect("UNI:TANQUE").x(), rect("UNI:NUMERO_MOTOR").x());
    // Tank lies outside the group, so its prompt is at the column's edge, left of the set-in
    // Serial prompt, while the two entries line up.
    EXPECT_LT(rect("?UNI:TANQUE:Prompt").x(), rect("?UNI:NUMERO_MOTOR:Prompt").x());
    // A group's first row lies below its title, where the style lets its rows start.
    for (const auto& [group, first] :
         {std::pair{"?Group:Color", "UNI:COLORCARROCERIA"}, std::pair{"?Group:Engine", "UNI:NUMERO_MOTOR"}}) {
        auto* box = named<QGroupBox>(group);
        // contentsRect is relative to the box, so the box's y is added to compare it with the
        // rows' geometry in the page.
        const int rowsStart = box->y() + box->contentsRect().top();
        EXPECT_GE(rect(first).top(), rowsStart) << group;
        EXPECT_GE(rect((QString("?") + first + ":Prompt").toUtf8().constData()).top(), rowsStart) << group;
        // The title's height in the box's own font is a second floor, for a style whose contents
        // rect starts above the title's text.
        const QRect title = box->fontMetrics().boundingRect(box->title());
        EXPECT_GE(rect(first).top(), box->y() + title.height()) << group << ": clear of the title's text";
    }

    // The grid: a heading over each column, ten rows, entered row by row.
    EXPECT_EQ(named<QLabel>("?UNI:COBERTURA:Heading")->text(), "Concept");
    EXPECT_EQ(named<QLabel>("?UNI:PRIMA:Heading")->text(), "Premium");
    // Each heading sits above the first row of its column.
    EXPECT_LT(rect("?UNI:COBERTURA:Heading").bottom(), rect("UNI:COBERTURA[1]").top());
    EXPECT_EQ(rect("UNI:PRIMA[1]").top(), rect("UNI:COBERTURA[1]").top());
    EXPECT_GT(rect("UNI:PRIMA[1]").x(), rect("UNI:COBERTURA[1]").right());
    EXPECT_GT(rect("UNI:COBERTURA[10]").top(), rect("UNI:COBERTURA[9]").bottom());
    // Control numbers follow the order of entry row by row: COBERTURA[1], then PRIMA[1], then
    // COBERTURA[2].
    EXPECT_LT(shown->numberNamed("UNI:COBERTURA[1]"), shown->numberNamed("UNI:PRIMA[1]"));
    EXPECT_LT(shown->numberNamed("UNI:PRIMA[1]"), shown->numberNamed("UNI:COBERTURA[2]"));
    // A grid cell's accessible name joins the column heading and the one-based row, so PRIMA[2] is
    // Premium 3.
    EXPECT_EQ(named("UNI:PRIMA[3]")->accessibleName(), "Premium 3");
    // The second row fills element 1 of each array, and the read back shows element 0 left blank.
    typeInto("UNI:COBERTURA[2]", "Robo");
    typeInto("UNI:PRIMA[2]", "120.5");
    // The code is typed last, on the first tab, which typeInto makes current again.
    typeInto("UNI:CLAVE", "V7");
    click(named("?OK"));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V7";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(other->UNI.COBERTURA[1].text(), "Robo");
    EXPECT_EQ(other->UNI.PRIMA[1].text(), "120.5");
    EXPECT_EQ(other->UNI.COBERTURA[0].text(), "");
}

// A row that reads as a sentence: a spin box, then on its line a prompt, an entry and a unit after it.
FormDeclaration sentenceForm() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateFrasePrueba", "Vehicle"),
                         FormSettings::of(t.Relate.UNIDADES)};
    // onSameLine puts the mileage row on the spin box's line. followedBy adds a text after a
    // control, named with :Text.
    form.tabs = {{"",
                  {entry("&Code:", t.UNI.CLAVE, "@s10"), spin("&Tyres every", t.UNI.NUMERO, "@n3", 0, 999),
                   entry("months or every", t.UNI.KILOMETRAJE, "@n011.0").onSameLine().followedBy("miles"),
                   entry("&Plates:", t.UNI.PLACAS, "@s10").followedBy("front and back")}}};
    return form;
}

// The row on the same line stands right of the one before it and leaves the prompt column as it was; the
// texts after the controls follow them; Tab goes through the line in order and both values are saved.
TEST_F(DeclaredFormTest, ARowOnTheSameLineAndTextsAfterControls) {
    openVehicleForm(sentenceForm, InsertRecord,
                    [](Session& t) { EXPECT_EQ(t.Access.UNIDADES.PrimeRecord(), Level::Benign); });
    auto rect = [this](const char* name) {
        QWidget* w = named(name);
        EXPECT_NE(w, nullptr) << name;
        return w ? w->geometry() : QRect();
    };
    const QRect tyres = rect("UNI:NUMERO"), miles = rect("UNI:KILOMETRAJE"),
                prompt = rect("?UNI:KILOMETRAJE:Prompt");
    EXPECT_EQ(miles.y(), tyres.y());
    // On the shared line the prompt comes after the spin box, and the entry comes after the prompt
    // with a gap.
    EXPECT_GT(prompt.x(), tyres.right());
    EXPECT_GT(miles.x(), prompt.right()) << "room for the focus marker";
    EXPECT_EQ(named<QLabel>("?UNI:KILOMETRAJE:Prompt")->buddy(), named("UNI:KILOMETRAJE"));
    EXPECT_EQ(named<QLabel>("?UNI:KILOMETRAJE:Text")->text(), "miles");
    EXPECT_EQ(rect("?UNI:KILOMETRAJE:Text").y(), miles.y());
    EXPECT_GT(rect("?UNI:KILOMETRAJE:Text").x(), miles.right());
    EXPECT_EQ(named("UNI:KILOMETRAJE")->accessibleName(), "months or every");
    // The prompt becomes the entry's accessible name and the text after it the description.
    EXPECT_EQ(named("UNI:KILOMETRAJE")->accessibleDescription(), "miles");
    // The row on the same line leaves the prompt column alone, so Plates and the spin box keep
    // Code's x.
    EXPECT_EQ(rect("UNI:PLACAS").x(), rect("UNI:CLAVE").x()) << "one prompt column for the rows";
    EXPECT_EQ(tyres.x(), rect("UNI:CLAVE").x());
    EXPECT_GT(rect("UNI:PLACAS").y(), miles.bottom());
    EXPECT_GT(rect("?UNI:PLACAS:Text").x(), rect("UNI:PLACAS").right());
    const QRect page = named("UNI:CLAVE")->parentWidget()->rect();
    // Both trailing texts have to fit, so the page is expected to widen to its longest line.
    EXPECT_LE(rect("?UNI:KILOMETRAJE:Text").right(), page.right()) << "the window is as wide as the line";
    EXPECT_LE(rect("?UNI:PLACAS:Text").right(), page.right());

    type(named("UNI:CLAVE"), "V4");
    key(Qt::Key_Tab);
    type(named("UNI:NUMERO"), "6");
    key(Qt::Key_Tab);
    // Tab goes from the spin box to the entry on its line, then on to Plates.
    EXPECT_EQ(QApplication::focusWidget(), named("UNI:KILOMETRAJE"));
    type(named("UNI:KILOMETRAJE"), "5000");
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), named("UNI:PLACAS"));
    click(named("?OK"));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V4";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(other->UNI.NUMERO.text(), "6");
    EXPECT_EQ(other->UNI.KILOMETRAJE.text(), "5000");
}

// The premium in a spin box over its field (DECIMAL(9,2) shown "@n12.2"), and a second line of the plates
// under the code, without a prompt.
FormDeclaration premiumForm() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("TestPremium", "Premium"), FormSettings::of(t.Relate.UNIDADES)};
    // With an empty prompt the plates row has no prompt label, yet its entry keeps the entry
    // column under Code.
    form.tabs = {{"",
                  {entry("&Code:", t.UNI.CLAVE, "@s10"), entry("", t.UNI.PLACAS, "@s10"),
                   spin("P&remium:", t.UNI.PRIMA[0], "@n12.2")}}};
    return form;
}

TEST_F(DeclaredFormTest, ASpinBoxStepsWithinWhatItsFieldHoldsAndRefusesMore) {
    openVehicleForm(premiumForm, InsertRecord,
                    [](Session& t) { EXPECT_EQ(t.Access.UNIDADES.PrimeRecord(), Level::Benign); });
    EXPECT_EQ(named("UNI:PLACAS")->x(), named("UNI:CLAVE")->x()) << "in line with the entry above it";
    // The premium is the form's one spin box, found by its type.
    auto* box = shown->outer()->findChild<PictureSpinBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().trimmed(), "0.00");
    // All the text is selected before the keys are sent one at a time, so the new text replaces
    // what shows, as typing would.
    const auto typeInBox = [&](const QString& text) {
        focus(box);
        box->selectAll();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
        pump();
    };
    typeInBox("2.5");
    // Up from 2.50 adds one, shown through @n12.2 as 3.50.
    key(Qt::Key_Up);
    EXPECT_EQ(box->text().trimmed(), "3.50") << "a step of one, through the picture";
    // Four steps down from 3.50 would reach -0.50. The picture has no sign, so the value stops at
    // 0.00.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(box->text().trimmed(), "0.00") << "no lower than the picture can show: it has no sign";

    // DECIMAL(9,2) leaves seven integer digits, so 12345678 is refused: Tab keeps the focus in the
    // box and the field's 0.00 shows again.
    typeInBox("12345678");
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box) << "eight integer digits: the field keeps seven";
    EXPECT_EQ(box->text().trimmed(), "0.00") << "the field's value shows again";
    typeInBox("9,999,999.99");
    // Up from the highest value the field holds leaves the value where it is.
    key(Qt::Key_Up);
    EXPECT_EQ(box->text().trimmed(), "9,999,999.99") << "the highest value the field holds";
    key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), box);
    type(named("UNI:CLAVE"), "V1");
    click(named("?OK"));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V1";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    // The stored value is compared as a decimal, so formatting plays no part.
    EXPECT_EQ(other->UNI.PRIMA[0].decimal(), *Decimal::parse("9999999.99"));
}

// An order's date and time, as the order form has them.
FormDeclaration orderTimeForm() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("TestOrderTime", "Order time"),
                         FormSettings::of(t.Relate.PEDIDOS)};
    form.tabs = {{"", {entry("&Date:", t.PED.FECHA, "@d6"), entry("&Time:", t.PED.HORA, "@t7")}}};
    return form;
}

// A blank time shows as 0:00; left as it is, it stays blank (not midnight) and the form sees no change.
TEST_F(DeclaredFormTest, AnEntryLeftAsShownKeepsItsFieldAsItIs) {
    // The orders file is opened on the second session, which storedTime reads from.
    other->Access.PEDIDOS.Open();
    // Insert primes a blank order. Change fetches order 1, the folio the first save is expected to
    // have taken.
    const auto open = [this](std::uint8_t request) {
        openVehicleForm(orderTimeForm, request, [request](Session& t) {
            if (request == InsertRecord) {
                EXPECT_EQ(t.Access.PEDIDOS.PrimeRecord(), Level::Benign);
                return;
            }
            t.PED.FOLIO = 1;
            EXPECT_EQ(t.Access.PEDIDOS.Fetch(t.PED.KEYFOLIO), Level::Benign);
        });
    };
    const auto storedTime = [this] {
        other->PED.FOLIO = 1;
        EXPECT_EQ(other->Access.PEDIDOS.Fetch(other->PED.KEYFOLIO), Level::Benign);
        return other->PED.HORA.toInt();
    };
    open(InsertRecord);
    // On this form a blank time shows as 00:00.
    EXPECT_EQ(named<QLineEdit>("PED:HORA")->text(), "00:00");
    click(named("?Cancel"));
    EXPECT_TRUE(ended) << "nothing changed: nothing asked";
    EXPECT_TRUE(boxes.shown.empty());

    open(InsertRecord);
    type(named("PED:FECHA"), "5/03/2007");
    key(Qt::Key_Tab);
    click(named("?OK"));
    ASSERT_TRUE(ended);
    // Only the date was typed, so the time left as shown is stored as 0, blank.
    EXPECT_EQ(storedTime(), 0) << "no time, as before";
    open(ChangeRecord);
    // Typing the same text that already shows still counts as a change, and it is stored as 1,
    // which the test takes for midnight.
    type(named("PED:HORA"), "0:00");
    key(Qt::Key_Tab);
    click(named("?OK"));
    ASSERT_TRUE(ended);
    EXPECT_EQ(storedTime(), 1) << "midnight, typed";
}

// Two date entries with their calendar buttons, the second showing the magnifier.
FormDeclaration datesForm() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateFechasPrueba", "Vehicle"),
                         FormSettings::of(t.Relate.UNIDADES)};
    // Each dateEntry adds a calendar button named with :Calendar. calendarShows sets the image on
    // the second one.
    form.tabs = {{"",
                  {entry("&Code:", t.UNI.CLAVE, "@s10"), dateEntry("&Insured from:", t.UNI.INICIO_SEGURO),
                   dateEntry("&Bought:", t.UNI.FECHA_DE_COMPRA).calendarShows(QStringLiteral("lupa.gif"))}}};
    return form;
}

// A calendar button asks the date picker on the date its entry shows (typed or not yet taken), stores a
// chosen day and shows it; a cancelled pick leaves the date as it was.
TEST_F(DeclaredFormTest, ACalendarButtonStoresTheChosenDateOnly) {
    // The picker set up here answers from dates.answers in turn and records each question it is
    // asked.
    ScopedDates picker;
    AnsweredDates& dates = picker.dates;
    openVehicleForm(datesForm, InsertRecord,
                    [](Session& t) { EXPECT_EQ(t.Access.UNIDADES.PrimeRecord(), Level::Benign); });
    QWidget* insured = named("?UNI:INICIO_SEGURO:Calendar");
    QWidget* bought = named("?UNI:FECHA_DE_COMPRA:Calendar");
    ASSERT_TRUE(insured && bought);
    EXPECT_GT(insured->x(), named("UNI:INICIO_SEGURO")->geometry().right()) << "beside its entry";
    EXPECT_EQ(insured->accessibleName(), "Pick a date for Insured from");
    type(named("UNI:CLAVE"), "V3");
    key(Qt::Key_Tab);

    // Only one answer is queued, so the second click is the cancelled one.
    dates.answers = {dayNumber(2009, 6, 30)};
    click(insured);
    ASSERT_EQ(dates.asked.size(), 1u);
    EXPECT_EQ(dates.asked[0].title, "Elija una fecha");
    EXPECT_EQ(dates.asked[0].day, 0) << "a blank date: the picker opens on today";
    EXPECT_TRUE(dates.asked[0].selectOnClose);
    EXPECT_EQ(named<QLineEdit>("UNI:INICIO_SEGURO")->text().trimmed(), "30/06/2009");

    // The purchase date is typed but the entry is not left, so the picker must open on the entry's
    // text and not the field.
    type(named("UNI:FECHA_DE_COMPRA"), "2/3/2004");
    click(bought); // cancelled
    ASSERT_EQ(dates.asked.size(), 2u);
    EXPECT_EQ(dates.asked[1].day, dayNumber(2004, 3, 2)) << "what the entry shows, not yet left";
    // After the cancel the entry shows the typed day in the form's own format, 2/03/2004.
    EXPECT_EQ(named<QLineEdit>("UNI:FECHA_DE_COMPRA")->text().trimmed(), "2/03/2004");

    click(named("?OK"));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V3";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    // Both dates reach the record: the picked one, and the typed one that the cancel left in
    // place.
    EXPECT_EQ(other->UNI.INICIO_SEGURO.toInt(), dayNumber(2009, 6, 30));
    EXPECT_EQ(other->UNI.FECHA_DE_COMPRA.toInt(), dayNumber(2004, 3, 2));
}

// A blank time shows 0:00, which reads back as midnight: an entry left as it shows keeps its field, so the
// form neither counts itself changed nor stores a time nobody typed.
TEST_F(DeclaredFormTest, AnEntryLeftAsItShowsKeepsItsField) {
    // The log file is opened on the second session, and stored() reads each record back by its
    // vehicle code.
    other->Access.BITACORA.Open();
    auto open = [this] {
        openDeclaredForm(
            [](Session& t) -> RelationManager& { return t.Relate.BITACORA; },
            [] {
                Session& t = session();
                FormDeclaration form{WindowSettings::form("UpdateHoraPrueba", "Log"),
                                     FormSettings::of(t.Relate.BITACORA)};
                form.form.cancel = CancelConfirmation::Abandon;
                form.tabs = {
                    {"Data", {entry("&Time:", t.BIT.HORA, "@t1"), entry("&Vehicle:", t.BIT.UNIDAD, "@s10")}}};
                return form;
            },
            InsertRecord, [](Session& t) { EXPECT_EQ(t.Access.BITACORA.PrimeRecord(), Level::Benign); });
    };
    auto stored = [this](const char* vehicle) {
        other->BIT.UNIDAD = vehicle;
        EXPECT_EQ(other->Access.BITACORA.Fetch(other->BIT.KEYUNIDAD), Level::Benign) << vehicle;
        return other->BIT.HORA.toInt();
    };
    open();
    // This picture shows a blank time as " 0:00", with a leading space, unlike the order form's
    // 00:00.
    EXPECT_EQ(named<QLineEdit>("BIT:HORA")->text(), " 0:00");
    click(named("?Cancel"));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(boxes.shown.empty()) << "nothing changed, nothing asked";

    open();
    typeInto("BIT:UNIDAD", "V1");
    click(named("?OK"));
    ASSERT_TRUE(ended);
    // The time was left untouched, so 0 is stored for no time.
    EXPECT_EQ(stored("V1"), 0) << "no time";

    open();
    typeInto("BIT:HORA", "0:00");
    typeInto("BIT:UNIDAD", "V2");
    click(named("?OK"));
    ASSERT_TRUE(ended);
    // Midnight typed is compared with timeOfDay(0, 0) and not with 0.
    EXPECT_EQ(stored("V2"), timeOfDay(0, 0)) << "midnight, typed";
}

// A path the field can't hold whole is refused, not cut to name another file; a record viewed read-only
// takes no file at all.
TEST_F(DeclaredFormTest, TheFileButtonRefusesALongPathAndIsOffInReadOnlyView) {
    // The file dialog is replaced for the test and restored at its end. It answers first a path
    // that fits, then one too long.
    AnsweredDialogs dialogs;
    FileDialogService* previous = setFileDialogService(&dialogs);
    open(InsertRecord);
    const QString kept = dir.filePath("kept.png");
    // 256 x's as the file name alone pass 255 characters, whatever the directory.
    dialogs.answers = {kept, dir.filePath(QString(256, QChar('x')))};
    click(named("?UNI:FOTO:File"));
    EXPECT_EQ(named<QLineEdit>("UNI:FOTO")->text(), kept);
    click(named("?UNI:FOTO:File"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The message has to name the field's limit, 255.
    EXPECT_NE(boxes.shown[0].text.find("255"), std::string::npos) << boxes.shown[0].text;
    // The refused path leaves the entry as it was, with no shortened copy taken.
    EXPECT_EQ(named<QLineEdit>("UNI:FOTO")->text(), kept);
    type(named("UNI:CLAVE"), "V4");
    key(Qt::Key_Tab);
    typeInto("UNI:DESCRIPCION", "Van");
    click(named("?OK"));
    ASSERT_TRUE(ended);
    other->UNI.CLAVE = "V4";
    ASSERT_EQ(other->Access.UNIDADES.Fetch(other->UNI.KEYCLAVE), Level::Benign);
    EXPECT_EQ(other->UNI.FOTO.text(), kept.toStdString());

    // The full vehicle form opened read-only on V4, the record saved above.
    const auto readOnly = [] {
        FormDeclaration form = vehicleForm();
        form.form.view = ViewMode::ReadOnly;
        return form;
    };
    openVehicleForm(readOnly, ViewRecord, [](Session& t) {
        t.UNI.CLAVE = "V4";
        EXPECT_EQ(t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE), Level::Benign);
    });
    EXPECT_FALSE(named("?UNI:FOTO:File")->isEnabled());
    EXPECT_TRUE(named<QLineEdit>("UNI:FOTO")->isReadOnly());
    click(named("?Cancel"));
    ASSERT_TRUE(ended);
    // Only the two questions above were asked, since the disabled button in read-only view asks
    // nothing.
    EXPECT_EQ(dialogs.asked.size(), 2u);
    setFileDialogService(previous);
}

} // namespace
} // namespace karvento

namespace karvento {
namespace {

// Two bands of columns over a band of two child lists side by side, each with its heading, its buttons
// and a total beside them; the worked-out entry is passed by with Tab.
FormDeclaration bandsForm() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateBandasPrueba", "Vehicle"),
                         FormSettings::of(t.Relate.UNIDADES)};
    BrowseSettings loads;
    // Each child list is ranged on the vehicle code, so it shows only the rows of the vehicle the
    // form holds.
    loads.orders = {BrowseOrder::by(t.CAR.KEYUNIDAD, LocatorKind::None).rangedOn(t.UNI.CLAVE)};
    loads.columns = {BrowseColumn::of("Reference", "@s20", t.CAR.REFERENCIA).sized(80)};
    // The loads' amounts are summed into PRECIO_COMPRA, which the list shows as its total.
    loads.totals = {{&t.CAR.IMPORTE, &t.UNI.PRECIO_COMPRA}};
    BrowseSettings repairs;
    repairs.orders = {BrowseOrder::by(t.REP.KEYUNIDAD, LocatorKind::None).rangedOn(t.UNI.CLAVE)};
    repairs.columns = {BrowseColumn::of("Description", "@s40", t.REP.DESCRIPCION).sized(120)};
    // inNextColumn starts a column beside the first band, and belowColumns starts a band under
    // every column. The two child lists form the last band, side by side.
    form.tabs = {
        {"Data",
         {entry("&Code:", t.UNI.CLAVE, "@s10"), entry("&Plates:", t.UNI.PLACAS, "@s10"),
          entry("&Type:", t.UNI.TIPO, "@s20").inNextColumn(),
          entry("&Mileage:", t.UNI.KILOMETRAJE, "@n13").belowColumns(),
          entry("Tot&al:", t.UNI.TOTAL_COMPRA, "@n-14.2").skippedByTab(),
          childList({.table = &t.Access.CARGAS,
                     .browse = std::move(loads),
                     .rows = 4,
                     .name = "BRW2",
                     .heading = "Loads",
                     .total = &t.UNI.PRECIO_COMPRA,
                     .totalPicture = "@n-14.2"})
              .wide(200)
              .belowColumns(),
          childList(
              {.table = &t.Access.REPARACIONES, .browse = std::move(repairs), .rows = 4, .name = "BRW3"})
              .wide(220)
              .inNextColumn()}},
    };
    return form;
}

TEST_F(DeclaredFormTest, BandsOfColumnsAndChildListsWithHeadingsAndTotals) {
    // V1 gets two loads, 10.50 and 4.25, so the total shown must be 14.75.
    for (FileManager* f : {&other->Access.CARGAS, &other->Access.REPARACIONES})
        f->Open();
    for (const char* amount : {"10.50", "4.25"}) {
        ASSERT_EQ(other->Access.CARGAS.PrimeRecord(), Level::Benign);
        other->CAR.UNIDAD = "V1";
        other->CAR.IMPORTE = amount;
        ASSERT_EQ(other->Access.CARGAS.Insert(), Level::Benign);
    }
    // The new record takes code V1 before the form opens, so the loads list is ranged on V1 from
    // the start.
    openVehicleForm(bandsForm, InsertRecord, [](Session& t) {
        EXPECT_EQ(t.Access.UNIDADES.PrimeRecord(), Level::Benign);
        t.UNI.CLAVE = "V1";
    });
    auto rect = [this](const char* name) {
        QWidget* w = named(name);
        EXPECT_NE(w, nullptr) << name;
        return w ? w->geometry() : QRect();
    };
    EXPECT_EQ(rect("UNI:TIPO").top(), rect("UNI:CLAVE").top()) << "a column beside the first";
    EXPECT_GT(rect("UNI:TIPO").x(), rect("UNI:CLAVE").right());
    EXPECT_GT(rect("UNI:KILOMETRAJE").top(), rect("UNI:PLACAS").bottom()) << "a band under every column";
    EXPECT_EQ(rect("UNI:KILOMETRAJE").x(), rect("UNI:CLAVE").x()) << "in line with the first band's entries";
    EXPECT_GT(rect("?Heading:BRW2").top(), rect("UNI:TOTAL_COMPRA").bottom());
    EXPECT_LT(rect("?Heading:BRW2").bottom(), rect("BRW2").top()) << "the heading above its list";
    EXPECT_TRUE(named<QLabel>("?Heading:BRW2")->font().bold());
    EXPECT_EQ(named("BRW2")->accessibleName(), "Loads");
    EXPECT_EQ(rect("BRW3").top(), rect("?Heading:BRW2").top())
        << "the lists side by side, from the band's top";
    EXPECT_GT(rect("BRW3").x(), rect("BRW2").right());
    EXPECT_GT(rect("BRW3").width(), rect("BRW2").width()) << "each as wide as it says";
    const QRect insert = rect("?Insert:BRW2");
    EXPECT_GT(insert.top(), rect("BRW2").bottom());
    // With a total, the buttons start at the list's left and the total ends at its right edge. The
    // repairs list, having none, keeps its buttons at the right.
    EXPECT_EQ(insert.x(), rect("BRW2").x()) << "with a total, the buttons start at the left";
    EXPECT_GT(rect("UNI:PRECIO_COMPRA").x(), rect("?Delete:BRW2").right())
        << "and the total ends at the right";
    EXPECT_NEAR(rect("UNI:PRECIO_COMPRA").right(), rect("BRW2").right(), 1);
    EXPECT_EQ(named<QLabel>("UNI:PRECIO_COMPRA")->text().trimmed(), "14.75");
    EXPECT_EQ(named<QLabel>("UNI:PRECIO_COMPRA")->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_NEAR(rect("?Delete:BRW3").right(), rect("BRW3").right(), 1) << "without one, at the right";

    // Tab from mileage has to pass over the total marked skippedByTab, which a click can still
    // focus.
    focus(named("UNI:KILOMETRAJE"));
    key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), named("UNI:TOTAL_COMPRA")) << "passed by with Tab";
    EXPECT_EQ(named("UNI:TOTAL_COMPRA")->focusPolicy(), Qt::ClickFocus) << "the mouse still reaches it";
}

} // namespace
} // namespace karvento
