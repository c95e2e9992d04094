/*
 * Drives the order list that the frame opens from a menu item and a toolbar button, together with
 * the order form and the line form it calls. The fixture opens the five tables in SetUp and writes
 * rows straight through the PED, DAT, PROD, CLI and UNI buffers. orders() and lines() read the
 * rows back, so each test can check what the windows wrote. Write faults that a test injects into
 * storage are cleared in TearDown. The tests cover listing, numbering on insert, cancelling and
 * deleting orders with their lines, code lookups, Enter handling, quantity limits, the history
 * key, printing and the maximised layout.
 */
#include "catalogues/form_window_fixture.h"
#include "common/picture_spin_box.h"
#include "common/requests.h"
#include "common/window_look.h"
#include "reports/engine/preview_window.h"
#include "reports/engine/text_output.h"
#include "runtime/date.h"
#include "runtime/storage/table_file.h"

#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace karvento {
namespace {

// Ids passed to pick. One test picks both and expects a single list window, so both reach the same
// window.
constexpr int OrdersItem = -22, OrdersTool = -106;

// An order as the tests store it.
struct OrderRecord {
    // Every field defaults to empty or zero, so a test names only what it checks, as in {.address
    // = "first"}.
    const char* vehicle = "";
    const char* driver = "";
    const char* customer = "";
    // A day number such as dayNumber returns; zero is stored unchanged.
    std::int32_t date = 0;
    const char* address = "";
    const char* notes = "";
};

// The order list as the user meets it from the frame, with the order form and the line form it calls.
class Orders : public FormWindowTest {
protected:
    const QString title = "Orders";
    const QString newForm = "New record";
    const QString changeForm = "Change record";

    void SetUp() override {
        FormWindowTest::SetUp();
        // Opened before any fixture helper inserts into these tables.
        for (FileManager* f : {&data->Access.PEDIDOS, &data->Access.DATOSPEDIDO, &data->Access.PRODUCTO,
                               &data->Access.CLIENTES, &data->Access.UNIDADES})
            f->Open();
    }
    void TearDown() override {
        // Faults a test injected but never used up would otherwise reach the next test's writes.
        storage::clearInjectedWriteFaults();
        FormWindowTest::TearDown();
    }

    // ---- fixtures
    // Numbered as the list numbers them: 1, 2, 3...
    void addOrder() { addOrder(OrderRecord{}); }
    // FOLIO is never set here. The tests rely on the stored orders coming out numbered 1, 2, 3 in
    // insertion order.
    void addOrder(const OrderRecord& o) {
        ASSERT_EQ(data->Access.PEDIDOS.PrimeRecord(), Level::Benign);
        data->PED.UNIDAD = o.vehicle;
        data->PED.CHOFER = o.driver;
        data->PED.CLIENTE = o.customer;
        // The day number is widened to 64 bits before it is assigned.
        data->PED.FECHA = std::int64_t{o.date};
        data->PED.DOMICILIO_1 = o.address;
        data->PED.OBSERVACIONES = o.notes;
        ASSERT_EQ(data->Access.PEDIDOS.Insert(), Level::Benign);
    }
    void addLine(int order, const char* product, const char* quantity) {
        // Cleared first so no field of the previous line carries over into this one.
        data->DAT.clear();
        data->DAT.FOLIO = order;
        data->DAT.PRODUCTO = product;
        // The quantity text must parse, because the parse result is dereferenced without a check.
        data->DAT.CANTIDAD = *Decimal::parse(quantity);
        ASSERT_EQ(data->Access.DATOSPEDIDO.Insert(), Level::Benign);
    }
    void addProduct(const char* code, const char* description, const char* unit) {
        data->PROD.clear();
        data->PROD.CLAVE = code;
        data->PROD.DESCRIPCION = description;
        data->PROD.UNIDAD_DE_VENTA = unit;
        ASSERT_EQ(data->Access.PRODUCTO.Insert(), Level::Benign);
    }
    void addCustomer(const char* code, const char* name) {
        data->CLI.clear();
        data->CLI.CLAVE = code;
        data->CLI.NOMBRE = name;
        ASSERT_EQ(data->Access.CLIENTES.Insert(), Level::Benign);
    }
    void addVehicle(const char* code, const char* description) {
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = description;
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    // Every order as "number|address", and every line as "order|product|quantity", in number order.
    std::vector<std::string> orders() {
        // Each order in key order as "number|address", for example "2|second".
        return stored(data->Access.PEDIDOS, data->PED.KEYFOLIO, data->PED.FOLIO, data->PED.DOMICILIO_1);
    }
    std::vector<std::string> lines() {
        std::vector<std::string> rows;
        // With the buffer cleared, Set starts the key walk at the first line. Next is then read
        // until it stops returning Benign.
        data->DAT.clear();
        data->Access.DATOSPEDIDO.Set(data->DAT.KEYFOLIO);
        while (data->Access.DATOSPEDIDO.Next() == Level::Benign)
            rows.push_back(data->DAT.FOLIO.text() + "|" + data->DAT.PRODUCTO.text() + "|" +
                           data->DAT.CANTIDAD.decimal().toString(2));
        return rows;
    }
    bool readOrder(int number) {
        // On success the order is left in data->PED, where the following assertions read it.
        data->PED.FOLIO = number;
        return data->Access.PEDIDOS.Fetch(data->PED.KEYFOLIO) == Level::Benign;
    }

    // ---- the windows
    void openList() {
        pick(OrdersItem);
        ASSERT_NE(orderList(), nullptr);
    }
    // The widgets are looked up by object name inside the window with the given title.
    BrowseBox* orderList() const { return named<BrowseBox>(title, "?Browse"); }
    BrowseBox* lineList() const { return named<BrowseBox>(title, "BRW5"); }
    BrowseBox* formLines(const QString& form) const { return named<BrowseBox>(form, "BRW9"); }
    QPushButton* printButton() const { return named<QPushButton>(title, "?Print"); }
    // A line added through the order form's line list and the line form.
    void addLineInForm(const QString& form, const QString& product, const QString& quantity) {
        press(form, "?Insert:BRW9");
        const QString line = "New record";
        // The line form has the same "New record" title as the new-order form. The presence of its
        // product field is what shows that it opened, and its absence that it closed.
        ASSERT_NE(named<QWidget>(line, "DAT:PRODUCTO"), nullptr) << "the line form is open";
        typeIn(line, "DAT:PRODUCTO", product);
        typeIn(line, "DAT:CANTIDAD", quantity);
        press(line, "?OK");
        ASSERT_EQ(named<QWidget>(line, "DAT:PRODUCTO"), nullptr) << "the line form closed";
    }
    // The report preview is sought among the visible top-level widgets. window() elsewhere is cast
    // to a QMdiSubWindow.
    static QWidget* topLevel(const QString& windowTitle) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == windowTitle) return w;
        return nullptr;
    }
};

TEST_F(Orders, TheListShowsEachOrderWithItsLinesUnderIt) {
    addDriver("C1", "Mario Lopez");
    addVehicle("V1", "Torton blanco");
    addProduct("P1", "Cemento gris", "Bulto");
    addProduct("P2", "Varilla 3/8", "Pieza");
    addOrder({.vehicle = "V1", .driver = "C1", .date = dayNumber(2007, 3, 5)});
    // Order 2 has a vehicle code with no stored vehicle, and order 3 has only a driver.
    addOrder({.vehicle = "ZZ", .date = dayNumber(2007, 2, 1)});
    addOrder({.driver = "C1", .date = dayNumber(2007, 4, 9)});
    addLine(1, "P2", "4");
    addLine(1, "P1", "1234.5");
    // Order 3's line names a product that is not stored. Order 2 gets no lines.
    addLine(3, "XX", "2");
    openList();
    // Picking again from the menu and from the toolbar must not open a second list.
    pick(OrdersItem);
    pick(OrdersTool);
    EXPECT_EQ(windowsTitled(title), 1) << "one running instance from the menu and the toolbar";
    BrowseBox* b = orderList();
    BrowseBox* l = lineList();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), b->table());
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(b->heading(c), (QStringList{"Number", "Date", "Time", "Vehicle", "Driver"})[c]);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(l->heading(c), (QStringList{"Code", "Item", "Unit", "Qty"})[c]);
    // Order numbers show zero-padded to ten digits.
    EXPECT_EQ(column(b), (std::vector<QString>{"0000000001", "0000000002", "0000000003"}));
    // Dates show day first: March 5 reads "5/03/2007".
    EXPECT_EQ(column(b, 1)[0], "5/03/2007");
    EXPECT_EQ(column(b, 3), (std::vector<QString>{"Torton blanco", "", ""})) << "an unknown vehicle: blank";
    EXPECT_EQ(column(b, 4), (std::vector<QString>{"Mario Lopez", "", "Mario Lopez"}));
    // The first row is drawn in the green-bar colour and the second row in white.
    EXPECT_EQ(b->cellBackground(0, 0), bgrColor(GreenBarOdd));
    EXPECT_EQ(b->cellBackground(1, 4), bgrColor(0x00FFFFFF));
    EXPECT_EQ(column(l), (std::vector<QString>{"P2", "P1"}));
    EXPECT_EQ(column(l, 1), (std::vector<QString>{"Varilla 3/8", "Cemento gris"}));
    EXPECT_EQ(column(l, 2), (std::vector<QString>{"Pieza", "Bulto"}));
    // The line list groups thousands, so "1234.5" shows as "1,234.50".
    EXPECT_EQ(column(l, 3), (std::vector<QString>{"4.00", "1,234.50"}));
    EXPECT_EQ(l->cellBackground(0, 1), bgrColor(GreenBarOdd));
    ASSERT_NE(printButton(), nullptr);
    EXPECT_EQ(printButton()->text(), "&Print");
    EXPECT_TRUE(printButton()->isEnabled());
    EXPECT_EQ(button(title, "&Select"), nullptr) << "no selection button";

    focus(b->table());
    // One row down highlights order 2, which has no lines, so Print is disabled.
    key(Qt::Key_Down);
    EXPECT_EQ(l->rowCount(), 0) << "the second order has no lines";
    EXPECT_FALSE(printButton()->isEnabled()) << "an order without lines prints nothing";
    EXPECT_TRUE(button(title, "&Change")->isEnabled());
    key(Qt::Key_Down);
    EXPECT_EQ(column(l), (std::vector<QString>{"XX"}));
    EXPECT_EQ(column(l, 1), (std::vector<QString>{""})) << "an unknown product: item and unit blank";
    EXPECT_TRUE(printButton()->isEnabled());

    // Sorting by date gives order 2 (Feb 1), then order 1 (Mar 5), then order 3 (Apr 9).
    clickHeader(b, 1);
    EXPECT_EQ(column(b), (std::vector<QString>{"0000000002", "0000000001", "0000000003"})) << "by date";
    auto* tabs = named<QTabWidget>(title, "?CurrentTab");
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "By number");
    // After the date sort, row 1 is order 1, so its two lines come back.
    clickRow(b, 1);
    EXPECT_EQ(column(l), (std::vector<QString>{"P2", "P1"})) << "the lines follow the highlight";

    // The line list edits nothing; its menu only prints.
    focus(l->table());
    // Insert in the line list must open no form.
    key(Qt::Key_Insert);
    EXPECT_EQ(window(newForm), nullptr);
    QPoint at = l->table()->visualRect(l->table()->model()->index(0, 0)).center();
    // A right press at the centre of the first cell. dispatchPending lets the menu that it raises
    // appear.
    QMouseEvent right(QEvent::MouseButtonPress, at, l->table()->viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(l->table()->viewport(), &right);
    dispatchPending();
    ASSERT_NE(l->menu(), nullptr);
    ASSERT_EQ(l->menu()->actions().size(), 1);
    EXPECT_EQ(l->menu()->actions()[0]->text(), "&Imprime");
    l->menu()->close();
    click(title, "&Close");
    EXPECT_EQ(window(title), nullptr);
}

TEST_F(Orders, WithNoOrdersNothingChangesDeletesOrPrints) {
    openList();
    // With no rows, only Insert stays enabled.
    EXPECT_EQ(orderList()->rowCount(), 0);
    EXPECT_EQ(lineList()->rowCount(), 0);
    EXPECT_TRUE(button(title, "&Insert")->isEnabled());
    for (const char* text : {"&Change", "&Delete", "&Print"})
        EXPECT_FALSE(button(title, text)->isEnabled()) << text;
    click(title, "&Close");
}

// The order is numbered and stored when the form opens; a cancelled new order goes again, so the next new
// order takes the same number.
TEST_F(Orders, ANewOrderTakesTheNextNumberAndACancelledOneGoesAgain) {
    addProduct("P1", "Cemento gris", "Bulto");
    // Seven stored orders, so the next number is 8.
    for (int i = 0; i < 7; ++i)
        addOrder();
    openList();
    click(title, "&Insert");
    ASSERT_NE(window(newForm), nullptr);
    EXPECT_EQ(label(newForm, "PED:FOLIO"), "0000000008");
    // Opening the form already stored order 8, so there are eight rows.
    EXPECT_EQ(orders().size(), 8u) << "stored from the moment the form opens";
    EXPECT_EQ(QApplication::focusWidget(), named<QWidget>(newForm, "PED:FECHA")) << "the first field";
    EXPECT_EQ(formLines(newForm)->rowCount(), 0);
    click(newForm, "&Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    // Nothing was typed, so Cancel removes order 8 without asking.
    EXPECT_TRUE(boxes.shown.empty()) << "nothing typed: nothing asked";
    EXPECT_EQ(orders().size(), 7u);

    click(title, "&Insert");
    // The cancelled number is given out again.
    EXPECT_EQ(label(newForm, "PED:FOLIO"), "0000000008");
    addLineInForm(newForm, "P1", "3");
    EXPECT_EQ(lines(), (std::vector<std::string>{"8|P1|3.00"})) << "the line belongs to order 8";
    typeIn(newForm, "PED:FECHA", "9/04/2007");
    typeIn(newForm, "PED:DOMICILIO_1", "Hidalgo 120");
    click(newForm, "&OK");
    EXPECT_EQ(window(newForm), nullptr);
    ASSERT_TRUE(readOrder(8));
    EXPECT_EQ(data->PED.DOMICILIO_1.text(), "Hidalgo 120");
    // "9/04/2007" is read day first and stored as the day number for April 9.
    EXPECT_EQ(data->PED.FECHA.toInt(), dayNumber(2007, 4, 9));
    EXPECT_EQ(data->PED.CANCELADO.toInt(), 0);
    EXPECT_EQ(highlighted(orderList()), "0000000008") << "listed under its number";
}

// Lines are written at once under the new number; cancelling the new order takes them with it, whether
// nothing was changed or the question was answered No.
TEST_F(Orders, ACancelledNewOrderTakesItsLinesWithIt) {
    addProduct("P1", "Cemento gris", "Bulto");
    addOrder({.address = "before"});
    addLine(1, "P1", "3");
    openList();
    // The first round cancels untouched. The second round types an address and answers No to the
    // save question.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "answered No" : "unchanged");
        // Cleared each round, so the titles checked below are only this round's.
        boxes.shown.clear();
        click(title, "&Insert");
        ASSERT_NE(window(newForm), nullptr);
        addLineInForm(newForm, "P1", "2");
        addLineInForm(newForm, "", "5");
        // Order 1 already exists, so the new order is 2. Both lines are stored under it before OK,
        // including the one without a product.
        EXPECT_EQ(lines(), (std::vector<std::string>{"1|P1|3.00", "2|P1|2.00", "2||5.00"}))
            << "written at once, under the new order's number";
        EXPECT_EQ(column(formLines(newForm), 1), (std::vector<QString>{"Cemento gris", ""}))
            << "a line without a product shows no description";
        if (changed) {
            typeIn(newForm, "PED:DOMICILIO_1", "Juarez 4");
            boxes.answers = {ButtonNo};
        }
        click(newForm, "&Cancel");
        EXPECT_EQ(window(newForm), nullptr);
        EXPECT_EQ(boxes.titles(),
                  changed ? std::vector<std::string>{"Guardar Registro"} : std::vector<std::string>{});
        // Either way the order and both of its lines are gone, and order 1 is untouched.
        EXPECT_EQ(orders(), (std::vector<std::string>{"1|before"}));
        EXPECT_EQ(lines(), (std::vector<std::string>{"1|P1|3.00"}));
    }
}

TEST_F(Orders, AFailedDeleteOfACancelledNewOrderKeepsTheFormOpen) {
    openList();
    click(title, "&Insert");
    ASSERT_NE(window(newForm), nullptr);
    addLineInForm(newForm, "", "1");
    // Only the first delete of an order fails; the second Cancel goes through.
    storage::injectWriteFaults("PEDIDOS", storage::WriteKind::Delete, 1, "disk full");
    // The two boxes shown are answered in turn. The last of them is the delete error.
    boxes.answers = {ButtonOk, ButtonNo}; // told; no second try
    click(newForm, "&Cancel");
    ASSERT_NE(window(newForm), nullptr) << "the order could not go: the form stays";
    EXPECT_EQ(boxes.titles().size(), 2u) << "the failure is told";
    EXPECT_EQ(boxes.titles().back(), "Error en Borrar Registro");
    EXPECT_EQ(lines().size(), 1u) << "its line stays with it";
    EXPECT_EQ(QApplication::focusWidget(), named<QWidget>(newForm, "PED:FECHA")) << "on its first field";
    EXPECT_EQ(orders().size(), 1u);
    click(newForm, "&Cancel");
    EXPECT_EQ(window(newForm), nullptr);
    // The second Cancel, with no fault left, removes the order and its line.
    EXPECT_TRUE(orders().empty());
    EXPECT_TRUE(lines().empty());
}

TEST_F(Orders, NumberingThatFailsThreeTimesAsksAndOpensNoFormWhenDeclined) {
    addOrder();
    openList();
    // Three insert faults make every numbering attempt fail before the question is asked.
    storage::injectWriteFaults("PEDIDOS", storage::WriteKind::Insert, 3, "locked");
    boxes.answers = {ButtonNo};
    click(title, "&Insert");
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Error AutoNumeración"}));
    EXPECT_EQ(window(newForm), nullptr);
    EXPECT_EQ(orders().size(), 1u);

    boxes.shown.clear();
    storage::injectWriteFaults("PEDIDOS", storage::WriteKind::Insert, 3, "locked");
    // The three faults are used up by the attempts before the question. The retry after Yes
    // therefore meets none and numbers the order 2.
    boxes.answers = {ButtonYes};
    click(title, "&Insert");
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Error AutoNumeración"}));
    ASSERT_NE(window(newForm), nullptr) << "a retry that succeeds opens the form";
    EXPECT_EQ(label(newForm, "PED:FOLIO"), "0000000002");
    // Cancel removes the order the retry stored.
    click(newForm, "&Cancel");
}

TEST_F(Orders, TheOrderFormLooksUpItsCodesAndSavesEveryField) {
    addDriver("C1", "Mario Lopez");
    addVehicle("V1", "Torton blanco");
    addCustomer("K1", "Abarrotes Lupita");
    addOrder({.address = "Hidalgo 120"});
    openList();
    click(title, "&Change");
    ASSERT_NE(window(changeForm), nullptr);
    QWidget* form = qobject_cast<QMdiSubWindow*>(window(changeForm))->widget();
    EXPECT_EQ(form->palette().color(QPalette::Window), bgrColor(0x00DBF5F7));
    auto* tabs = named<QTabWidget>(changeForm, "?CurrentTab");
    EXPECT_EQ(tabs->tabText(0), "General");
    EXPECT_EQ(tabs->tabText(1), "Notes");
    EXPECT_EQ(label(changeForm, "PED:FOLIO"), "0000000001");
    for (const char* prompt : {"&Number:", "&Date:", "&Time:", "&Invoice:", "&Vehicle:", "&Driver:",
                               "&Customer:", "&Address:", "&Made by:", "&Notes:"})
        EXPECT_NE(entry(changeForm, prompt), nullptr) << prompt;
    // The second address line sits directly under the first, at the same x.
    EXPECT_EQ(named<QWidget>(changeForm, "PED:DOMICILIO_2")->x(),
              named<QWidget>(changeForm, "PED:DOMICILIO_1")->x());

    // Lower-case "v1" finds vehicle V1, but the field keeps the text exactly as typed.
    typeIn(changeForm, "PED:UNIDAD", "v1");
    EXPECT_EQ(label(changeForm, "UNI:DESCRIPCION"), "Torton blanco") << "the key ignores case";
    typeIn(changeForm, "PED:CHOFER", "C1");
    EXPECT_EQ(label(changeForm, "CHO:NOMBRE"), "Mario Lopez");
    // The customer picked from its list gives its code only.
    press(changeForm, "?PED:CLIENTE:Lookup");
    ASSERT_NE(window("Customers"), nullptr);
    click("Customers", "&Select");
    EXPECT_EQ(text(changeForm, "PED:CLIENTE"), "K1");
    EXPECT_EQ(label(changeForm, "CLI:NOMBRE"), "Abarrotes Lupita");
    EXPECT_EQ(text(changeForm, "PED:DOMICILIO_1"), "Hidalgo 120") << "the address stays as it was";
    typeIn(changeForm, "PED:FACTURA", "4711");
    typeIn(changeForm, "PED:DOMICILIO_2", "Col. Centro");
    typeIn(changeForm, "PED:ELABORO", "Ana");
    auto* supplied = named<QCheckBox>(changeForm, "PED:ENTREGADO");
    ASSERT_NE(supplied, nullptr);
    EXPECT_EQ(supplied->text(), "&Supplied");
    supplied->click();
    dispatchPending();
    typeIn(changeForm, "PED:Observaciones", "Call before");
    click(changeForm, "&OK");
    EXPECT_EQ(window(changeForm), nullptr);
    ASSERT_TRUE(readOrder(1));
    EXPECT_EQ(data->PED.UNIDAD.text(), "v1") << "kept as typed";
    EXPECT_EQ(data->PED.CHOFER.text(), "C1");
    EXPECT_EQ(data->PED.CLIENTE.text(), "K1");
    // The invoice text "4711" is stored as the integer 4711.
    EXPECT_EQ(data->PED.FACTURA.toInt(), 4711);
    EXPECT_EQ(data->PED.DOMICILIO_2.text(), "Col. Centro");
    EXPECT_EQ(data->PED.ELABORO.text(), "Ana");
    // One click on the box stores 1. The second click further down stores 0.
    EXPECT_EQ(data->PED.ENTREGADO.toInt(), 1);
    EXPECT_EQ(data->PED.OBSERVACIONES.text(), "Call before");
    EXPECT_EQ(column(orderList(), 3), (std::vector<QString>{"Torton blanco"}));

    // Blank codes are saved as they are, their names blank.
    click(title, "&Change");
    // Blank codes are saved blank, and the names looked up from them show blank.
    for (const char* code : {"PED:UNIDAD", "PED:CHOFER", "PED:CLIENTE"})
        typeIn(changeForm, code, "");
    EXPECT_EQ(label(changeForm, "CLI:NOMBRE"), "");
    named<QCheckBox>(changeForm, "PED:ENTREGADO")->click();
    dispatchPending();
    click(changeForm, "&OK");
    ASSERT_TRUE(readOrder(1));
    EXPECT_EQ(data->PED.UNIDAD.text(), "");
    EXPECT_EQ(data->PED.CLIENTE.text(), "");
    EXPECT_EQ(data->PED.ENTREGADO.toInt(), 0);
}

// Notes are the order's too: changing only them asks to save. A change cancelled keeps the line changes
// made meanwhile, since lines are written at once.
TEST_F(Orders, ACancelledChangeAsksForItsNotesAndKeepsItsLines) {
    addProduct("P1", "Cemento gris", "Bulto");
    addOrder({.notes = "Leave at the gate"});
    addLine(1, "P1", "3");
    openList();
    click(title, "&Change");
    typeIn(changeForm, "PED:Observaciones", "Call before");
    // Cancel on the save question returns to the form; the No answer below then discards the
    // notes.
    boxes.answers = {ButtonCancel};
    click(changeForm, "&Cancel");
    ASSERT_EQ(boxes.titles(), (std::vector<std::string>{"Guardar Registro"}));
    EXPECT_EQ(boxes.shown[0].text, "¿ Desea guardar los cambios?");
    ASSERT_NE(window(changeForm), nullptr) << "Cancel returns to the form";
    boxes.answers = {ButtonNo};
    click(changeForm, "&Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
    ASSERT_TRUE(readOrder(1));
    EXPECT_EQ(data->PED.OBSERVACIONES.text(), "Leave at the gate");

    boxes.shown.clear();
    click(title, "&Change");
    // Order 1 now has lines of 3 and 7.
    addLineInForm(changeForm, "P1", "7");
    focus(formLines(changeForm)->table());
    // Home moves to the first line, quantity 3, which is then changed to 4.
    key(Qt::Key_Home);
    press(changeForm, "?Change:BRW9");
    typeIn("Change record", "DAT:CANTIDAD", "4");
    ASSERT_NE(window("Change record"), nullptr);
    click("Change record", "&OK");
    click(changeForm, "&Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
    EXPECT_TRUE(boxes.shown.empty()) << "the order itself is unchanged";
    // The lines come out in key order: the first line, now 4, before the added 7.
    EXPECT_EQ(lines(), (std::vector<std::string>{"1|P1|4.00", "1|P1|7.00"})) << "the line changes stay";
}

// Enter presses OK, Cancel and the line buttons; anywhere else it moves on as Tab.
TEST_F(Orders, EnterOnTheLineButtonsPressesThem) {
    addProduct("P1", "Cemento gris", "Bulto");
    addOrder();
    openList();
    click(title, "&Change");
    focus(named<QWidget>(changeForm, "PED:FECHA"));
    // Enter on the date moves to the next field, the time.
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), named<QWidget>(changeForm, "PED:HORA"));
    focus(named<QWidget>(changeForm, "?Insert:BRW9"));
    key(Qt::Key_Return);
    const QString line = "New record";
    ASSERT_NE(window(line), nullptr) << "Enter on Insert opens the line form";
    EXPECT_EQ(window(line)->windowTitle(), line);
    EXPECT_EQ(label(line, "PROD:DESCRIPCION"), "");
    // Lower-case "p1" finds the description and unit of P1. The line keeps "p1" as typed.
    typeIn(line, "DAT:PRODUCTO", "p1");
    EXPECT_EQ(label(line, "PROD:DESCRIPCION"), "Cemento gris");
    EXPECT_EQ(label(line, "PROD:UNIDAD_DE_VENTA"), "Bulto");
    EXPECT_EQ(label(line, "?PROD:DESCRIPCION:Prompt"), "Description:");
    typeIn(line, "DAT:CANTIDAD", "1.5");
    focus(named<QWidget>(line, "?OK"));
    key(Qt::Key_Return);
    EXPECT_EQ(window(line), nullptr);
    EXPECT_EQ(lines(), (std::vector<std::string>{"1|p1|1.50"})) << "the line belongs to the open order";
    focus(named<QWidget>(changeForm, "?Cancel"));
    // Enter on Cancel closes the unchanged form without a question.
    key(Qt::Key_Return);
    EXPECT_EQ(window(changeForm), nullptr);
}

// A quantity with more integer digits than the line keeps is refused where it is typed, never stored cut;
// the spin box steps by one within what the field holds.
TEST_F(Orders, AQuantityTheLineCannotHoldIsRefusedWhereItIsTyped) {
    addOrder();
    openList();
    click(title, "&Change");
    press(changeForm, "?Insert:BRW9");
    const QString line = "New record";
    auto* quantity = named<PictureSpinBox>(line, "DAT:CANTIDAD");
    ASSERT_NE(quantity, nullptr);
    // Eight integer digits are refused: focus stays and the field shows the line's 0.00 again.
    typeIn(line, "DAT:CANTIDAD", "12345678");
    EXPECT_EQ(QApplication::focusWidget(), quantity) << "the focus stays in the refused quantity";
    EXPECT_EQ(quantity->text().trimmed(), "0.00") << "the line's value shows again";
    // Seven digits fit, so focus moves on.
    typeIn(line, "DAT:CANTIDAD", "9999999.5");
    EXPECT_NE(QApplication::focusWidget(), quantity) << "seven integer digits are taken";
    focus(quantity);
    // Up from 9999999.5 stops at the field's largest value, 9,999,999.99; one step down then gives
    // 9,999,998.99.
    key(Qt::Key_Up);
    EXPECT_EQ(quantity->text().trimmed(), "9,999,999.99") << "no step past what the field holds";
    key(Qt::Key_Down);
    EXPECT_EQ(quantity->text().trimmed(), "9,999,998.99");
    click(line, "&OK");
    // The stored quantity is the stepped value, with no product and the two decimals kept.
    EXPECT_EQ(lines(), (std::vector<std::string>{"1||9999998.99"}));
    click(changeForm, "&Cancel");
}

// The history key brings back the last saved order's fields, but not its notes.
TEST_F(Orders, TheHistoryKeyRestoresNothingIntoTheNotes) {
    addOrder({.notes = "First notes"});
    addOrder({.notes = "Second notes"});
    openList();
    click(title, "&Change");
    typeIn(changeForm, "PED:FECHA", "5/03/2007");
    // Only order 1 is saved with a date. That saved order is what the history key restores from.
    click(changeForm, "&OK");
    focus(orderList()->table());
    key(Qt::Key_Down);
    click(title, "&Change");
    focus(named<QWidget>(changeForm, "PED:FECHA"));
    // Ctrl+' in the date field brings back order 1's date.
    key(Qt::Key_Apostrophe, Qt::ControlModifier);
    EXPECT_EQ(text(changeForm, "PED:FECHA"), "5/03/2007") << "a field of the saved order";
    auto* notes = named<QPlainTextEdit>(changeForm, "PED:Observaciones");
    showTabOf(changeForm, notes);
    focus(notes);
    // Ctrl+' in the notes leaves order 2's own notes as they were loaded.
    key(Qt::Key_Apostrophe, Qt::ControlModifier);
    EXPECT_EQ(notes->toPlainText(), "Second notes");
    // Queued for the save question that the restored date can raise on Cancel.
    boxes.answers = {ButtonNo};
    click(changeForm, "&Cancel");
    EXPECT_EQ(window(changeForm), nullptr);
}

TEST_F(Orders, DeletingAnOrderTakesItsLinesAndDeletingALineLeavesTheOrder) {
    addOrder({.address = "first"});
    addOrder({.address = "second"});
    addLine(1, "P1", "1");
    addLine(1, "P2", "2");
    addLine(2, "P3", "3");
    openList();
    boxes.answers = {ButtonYes};
    // Confirming deletes order 1 together with both of its lines. The line list then shows order
    // 2's single line.
    click(title, "&Delete");
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(orders(), (std::vector<std::string>{"2|second"}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"2|P3|3.00"}));
    EXPECT_EQ(column(lineList()), (std::vector<QString>{"P3"}));

    boxes.shown.clear();
    click(title, "&Change");
    boxes.answers = {ButtonYes};
    // Deleting order 2's only line leaves the form's line list empty and disables its Change
    // button.
    press(changeForm, "?Delete:BRW9");
    EXPECT_EQ(boxes.titles(), (std::vector<std::string>{"Confirmar Borrado"}));
    EXPECT_EQ(formLines(changeForm)->rowCount(), 0);
    EXPECT_FALSE(named<QPushButton>(changeForm, "?Change:BRW9")->isEnabled());
    // OK keeps order 2 even though it now has no lines.
    click(changeForm, "&OK");
    EXPECT_EQ(orders(), (std::vector<std::string>{"2|second"}));
    EXPECT_TRUE(lines().empty());
}

// Print prints the highlighted order whole, whichever of its lines is highlighted, and the line list keeps
// its highlighted line afterwards.
TEST_F(Orders, PrintPrintsTheHighlightedOrderWithAllItsLines) {
    addCustomer("K1", "Abarrotes Lupita");
    addProduct("P1", "Cemento gris", "Bulto");
    addOrder({.customer = "K1", .date = dayNumber(2007, 3, 5), .address = "Hidalgo 120"});
    addOrder({.address = "Other order"});
    // Order 1 gets P1, P2 and P3, with order 2's P9 stored between them.
    addLine(1, "P1", "10");
    addLine(2, "P9", "99");
    addLine(1, "P2", "20");
    addLine(1, "P3", "30");
    openList();
    BrowseBox* l = lineList();
    ASSERT_EQ(l->rowCount(), 3);
    // The highlighted line is P2, yet the printout must hold all three lines of order 1.
    clickRow(l, 1);
    click(title, "&Print");
    // The preview opens outside the frame's subwindows, so it is waited for among the top-level
    // widgets.
    ASSERT_TRUE(pumpUntil([] { return topLevel("Report Preview") != nullptr; }));
    auto* preview = reports::PreviewWindow::of(topLevel("Report Preview"));
    ASSERT_NE(preview, nullptr);
    const std::string printed = reports::documentText(preview->document());
    for (const char* text : {"Order", "0000000001", "5/03/2007", "Abarrotes Lupita", "Hidalgo 120",
                             "Cemento gris", "P2", "P3", "30.00"})
        EXPECT_NE(printed.find(text), std::string::npos) << text << " in\n" << printed;
    for (const char* text : {"Other order", "P9"})
        EXPECT_EQ(printed.find(text), std::string::npos) << text;
    // The list stays disabled while the preview is open and is enabled again once the preview
    // closes.
    EXPECT_FALSE(window(title)->isEnabled()) << "the list waits for the printout";
    preview->outer()->close();
    ASSERT_TRUE(pumpUntil([] { return topLevel("Report Preview") == nullptr; }));
    dispatchPending();
    EXPECT_TRUE(window(title)->isEnabled());
    // After printing, the same order and the same line are still highlighted.
    EXPECT_EQ(highlighted(l), "P2") << "the line list keeps its line";
    EXPECT_EQ(highlighted(orderList()), "0000000001");
    EXPECT_EQ(column(l), (std::vector<QString>{"P1", "P2", "P3"}));
}

// Maximised, the window shares its added height between the order list and the lines under it: neither
// covers the other, each shows whole rows and the whole of its scroll bar, and the buttons between them
// stay clear of both.
TEST_F(Orders, MaximisedNoListCoversAnother) {
    // Thirty orders, more than the lists show when not maximised.
    for (int i = 0; i < 30; ++i)
        addOrder();
    pick(OrdersItem);
    QWidget* sub = window(title);
    ASSERT_NE(sub, nullptr);
    sub->showMaximized();
    dispatchPending();
    auto inWindow = [sub](QWidget* w) { return QRect(w->mapTo(sub, QPoint(0, 0)), w->size()); };
    std::vector<BrowseBox*> lists;
    // Taken in child order: the first box is the order list and the second the line list.
    for (QWidget* child : sub->findChildren<QWidget*>())
        if (auto* box = dynamic_cast<BrowseBox*>(child)) lists.push_back(box);
    ASSERT_EQ(lists.size(), 2u);
    const QRect orders = inWindow(lists[0]), lines = inWindow(lists[1]);
    EXPECT_FALSE(orders.intersects(lines))
        << "orders down to " << orders.bottom() << ", lines from " << lines.top();
    // The order list is taller than its own minimum hint, so it took a share of the added height.
    EXPECT_GT(orders.height(), lists[0]->minimumSizeHint().height());
    for (BrowseBox* box : lists) {
        const QRect bar = inWindow(box->scrollBar());
        EXPECT_TRUE(inWindow(box->parentWidget()).contains(bar)) << "its scroll bar shows whole";
        EXPECT_TRUE(box->isVisible());
    }
    EXPECT_GT(lists[0]->visibleRows(), 10) << "the order list grew";
    // rowCount equals visibleRows, so the list loads exactly as many rows as it shows.
    EXPECT_EQ(lists[0]->rowCount(), lists[0]->visibleRows()) << "a whole page of orders shows";
    // Each visible button, such as those between the two lists, must overlap neither list.
    for (QPushButton* b : sub->findChildren<QPushButton*>()) {
        if (!b->isVisible()) continue;
        EXPECT_FALSE(inWindow(b).intersects(orders)) << b->text().toStdString();
        EXPECT_FALSE(inWindow(b).intersects(lines)) << b->text().toStdString();
    }
}

} // namespace
} // namespace karvento
