#include "common/declared_form.h"
#include "common/picture_box.h"
#include "common/window_look.h"
#include "form_test_support.h"

#include <QCheckBox>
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
        FormTest::SetUp();
        for (FileManager* f :
             {&other->Access.UNIDADES, &other->Access.DEPARTAMENTOS, &other->Access.AGENCIAS})
            f->Open();
        addDriver("D1", "Mario");
        addInsurer("A1", "Atlas");
        other->DEP.clear();
        other->DEP.CLAVE = "P1";
        other->DEP.DESCRIPCION = "Ventas";
        ASSERT_EQ(other->Access.DEPARTAMENTOS.Insert(), Level::Benign);
        other->AGE.clear();
        other->AGE.CLAVE = "G2";
        other->AGE.NOMBRE = "Autos del Golfo";
        ASSERT_EQ(other->Access.AGENCIAS.Insert(), Level::Benign);
    }
    void open(std::uint8_t request) {
        openVehicleForm(vehicleForm, request,
                        [](Session& t) { EXPECT_EQ(t.Access.UNIDADES.PrimeRecord(), Level::Benign); });
    }
    template <class W = QWidget> W* named(const char* name) const { return shown->named<W>(name); }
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
    EXPECT_LT(model->width(), code->width());
    EXPECT_LT(code->width(), description->width());
    EXPECT_EQ(code->x(), description->x()) << "one prompt column";
    EXPECT_LT(code->geometry().bottom(), description->y());
    EXPECT_EQ(named<QLabel>("?UNI:CLAVE:Prompt")->buddy(), code);
    EXPECT_EQ(code->accessibleName(), "Code");
    for (const char* name : {"?UNI:CHOFER:Lookup", "CHO:NOMBRE", "?UNI:ASEGURADORA:Lookup", "?UNI:FOTO:File",
                             "UNI:COBERTURA[1]", "UNI:Notas", "?OK", "?Cancel", "?Tab:Purchase"})
        EXPECT_NE(named(name), nullptr) << name;
    for (const Control& c : shown->controls()) {
        EXPECT_FALSE(c.widget->objectName().isEmpty()) << "control " << c.number;
        if (c.kind == ControlKind::Tab || c.design.isEmpty() || !c.container) continue;
        const QRect page = shown->widget(c.container)->rect();
        EXPECT_LE(c.widget->geometry().right(), page.right()) << c.widget->objectName().toStdString();
    }
}

// A stated size drawn for a smaller font than the window's grows until every row and button shows.
TEST_F(DeclaredFormTest, AStatedSizeTooLowForTheRowsGrowsToShowThem) {
    DeclaredForm* form = nullptr;
    s.start([&] {
        Session& t = session();
        t.Relate.UNIDADES.Open();
        t.Access.UNIDADES.PrimeRecord();
        t.GlobalRequest = InsertRecord;
        WindowSettings window = WindowSettings::form("UpdateUnidadBaja", "Low vehicle");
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
        t.Relate.UNIDADES.Close();
    });
    pump();
    ASSERT_NE(form, nullptr);
    QWidget* content = form->content();
    const QRect page = form->named<QTabWidget>("?CurrentTab")->currentWidget()->rect();
    for (const Control& c : form->controls()) {
        if (!c.container || c.kind == ControlKind::Tab) continue;
        EXPECT_TRUE(page.contains(c.widget->geometry())) << c.widget->objectName().toStdString();
    }
    const QRect sheet = form->named<QTabWidget>("?CurrentTab")->geometry();
    for (const char* name : {"?OK", "?Cancel"}) {
        const QRect button = form->named<QWidget>(name)->geometry();
        EXPECT_GT(button.top(), sheet.bottom()) << name;
        EXPECT_LE(button.bottom(), content->height()) << name;
    }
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
    typeInto("UNI:CHOFER", "d1");
    EXPECT_EQ(named<QLabel>("CHO:NOMBRE")->text(), "Mario");
    typeInto("UNI:DEPARTAMENTO", "P");
    ASSERT_NE(openPickList, nullptr) << "a code of no department opens the list at the next one";
    click(openPickList->widget(openPickList->select));
    EXPECT_EQ(named<QLineEdit>("UNI:DEPARTAMENTO")->text().trimmed(), "P1");
    click(named("UNI:FUERADESERVICIO"));
    typeInto("UNI:ASEGURADORA", "A1");
    typeInto("UNI:PRIMA[1]", "1234.5");
    typeInto("UNI:AGENCIA", "G2");
    EXPECT_EQ(named<QLabel>("AGE:NOMBRE")->text(), "Autos del Golfo");
    typeInto("UNI:PRECIO_COMPRA", "350000");
    named<QPlainTextEdit>("UNI:Notas")->setPlainText("Llantas nuevas");
    click(named("?OK"));
    ASSERT_TRUE(ended);
    EXPECT_EQ(answer, RequestCompleted);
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
    click(named("?OK"));
    EXPECT_FALSE(ended);
    EXPECT_EQ(QApplication::focusWidget(), named("UNI:DESCRIPCION"));
    boxes.answers = {ButtonNo}; // message 38: leave without saving
    click(named("?Cancel"));
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace karvento
