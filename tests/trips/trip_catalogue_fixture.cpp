/*
 * Gives the trip catalogue tests their table of four catalogues and the fixture's helpers. Each
 * TripCatalogue entry pairs a list function with its window texts and with function pointers that
 * pick the table, code, name and key out of whichever Session they are given. The same entry
 * therefore works on the test's data and on the session of the thread the list runs on. SetUp
 * opens the tables before any test adds records. callToSelect returns once the list's window is
 * up, and the mouse and layout helpers then drive that window and read it back.
 */
#include "trip_catalogue_fixture.h"

#include "trips/creditors.h"
#include "trips/customers.h"
#include "trips/expense_categories.h"
#include "trips/products.h"

#include <algorithm>
#include <map>

namespace karvento {

// Built once on first call as a function-local static, so the references catalogueNamed and the
// parameterised tests hold stay valid for the whole run. Each entry follows TripCatalogue's member
// order and ends with the tables and fields whose lines carry that catalogue's code.
const std::vector<TripCatalogue>& tripCatalogues() {
    static const std::vector<TripCatalogue> all{
        {"ExpenseCategories",
         ElegirCatGasto,
         "Categories of expenses",
         "&Code:",
         "&Description:",
         "",
         [](Session& t) -> FileManager& { return t.Access.CATGASTOS; },
         [](Session& t) -> Field& { return t.CATG.CLAVE; },
         [](Session& t) -> Field& { return t.CATG.CONCEPTO; },
         [](Session& t) -> const Key& { return t.CATG.KEYCLAVE; },
         "CATG:KeyClave",
         CancelConfirmation::Silent,
         false,
         false,
         true,
         0x00E7F2D5,
         HistoryCtrlH,
         "&View",
         {{[](Session& t) -> FileManager& { return t.Access.GASTOSVIAJE; },
           [](Session& t) -> Field& { return t.GAS.CONCEPTO; }}}},
        {"Creditors",
         Acreedores,
         "Acreedores",
         "Code:",
         "Name:",
         "City:",
         [](Session& t) -> FileManager& { return t.Access.ACREEDORES; },
         [](Session& t) -> Field& { return t.ACR.CLAVE; },
         [](Session& t) -> Field& { return t.ACR.NOMBRE; },
         [](Session& t) -> const Key& { return t.ACR.KEYCLAVE; },
         "Acr:KEYCLAVE",
         CancelConfirmation::AskToSave,
         true,
         true,
         true,
         0x00E7F2D5,
         HistoryApostrophe,
         "&Ver",
         {{[](Session& t) -> FileManager& { return t.Access.GASTOSVIAJE; },
           [](Session& t) -> Field& { return t.GAS.PROVEEDOR; }}}},
        {"Customers",
         Clientes,
         "Customers",
         "Code:",
         "Name:",
         "Phone:",
         [](Session& t) -> FileManager& { return t.Access.CLIENTES; },
         [](Session& t) -> Field& { return t.CLI.CLAVE; },
         [](Session& t) -> Field& { return t.CLI.NOMBRE; },
         [](Session& t) -> const Key& { return t.CLI.KEYCLAVE; },
         "cli:KeyCLAVE",
         CancelConfirmation::Abandon,
         false,
         false,
         true,
         0x00CDF5F5,
         HistoryCtrlH,
         "&View",
         {{[](Session& t) -> FileManager& { return t.Access.ENTREGAS; },
           [](Session& t) -> Field& { return t.ENT.CLIENTE; }},
          {[](Session& t) -> FileManager& { return t.Access.PEDIDOS; },
           [](Session& t) -> Field& { return t.PED.CLIENTE; }}}},
        {"Products",
         Productos,
         "Items",
         "Code:",
         "Description:",
         "Description 2:",
         [](Session& t) -> FileManager& { return t.Access.PRODUCTO; },
         [](Session& t) -> Field& { return t.PROD.CLAVE; },
         [](Session& t) -> Field& { return t.PROD.DESCRIPCION; },
         [](Session& t) -> const Key& { return t.PROD.KEYCLAVE; },
         "prod:KEYCLAVE",
         CancelConfirmation::Silent,
         false,
         false,
         false,
         0x00D0E8A6,
         HistoryCtrlH,
         "&View",
         {{[](Session& t) -> FileManager& { return t.Access.ENTREGAS; },
           [](Session& t) -> Field& { return t.ENT.PRODUCTO; }},
          {[](Session& t) -> FileManager& { return t.Access.DATOSPEDIDO; },
           [](Session& t) -> Field& { return t.DAT.PRODUCTO; }}}},
    };
    return all;
}

// Returns the first entry whose label equals the name; callers pass one of the four labels above.
const TripCatalogue& catalogueNamed(const std::string& name) {
    const auto& all = tripCatalogues();
    return *std::find_if(all.begin(), all.end(), [&](const TripCatalogue& c) { return name == c.label; });
}

// Opens the four catalogue tables and the four tables named in their lines, after the base SetUp.
void TripCatalogueTest::SetUp() {
    CatalogueTest::SetUp();
    for (FileManager* f : {&data->Access.CATGASTOS, &data->Access.ACREEDORES, &data->Access.CLIENTES,
                           &data->Access.PRODUCTO, &data->Access.GASTOSVIAJE, &data->Access.ENTREGAS,
                           &data->Access.PEDIDOS, &data->Access.DATOSPEDIDO})
        f->Open();
}

// The whole buffer is cleared first, so no field left from an earlier insert is stored with this
// one. An insert that isn't Benign fails the test and returns from this helper.
void TripCatalogueTest::add(const TripCatalogue& c, const char* code, const char* name) {
    c.table(*data).buffer().clear();
    c.code(*data) = code;
    c.name(*data) = name;
    ASSERT_EQ(c.table(*data).Insert(), Level::Benign) << code;
}

std::vector<std::string> TripCatalogueTest::stored(const TripCatalogue& c) {
    return stored(c.table(*data), c.key(*data), c.code(*data), c.name(*data));
}

// The answer is reset before the thread starts, so reusing an Answer can't show the last list's
// result. The lambda holds c and answer by reference, so both must outlive the list, which ends
// when its window closes. On its thread, session() gives that thread's buffers. Code and
// CallersName are written there before the list reads them. Afterwards the fields hold the chosen
// record on Select and the caller's own values on Close. dispatchPending lets the thread run until
// it waits on the user.
void TripCatalogueTest::callToSelect(const TripCatalogue& c, const char* code, Answer& answer) {
    answer = {};
    s.start([&c, code, &answer] {
        Session& t = session();
        c.code(t) = code;
        c.name(t) = CallersName;
        t.GlobalRequest = SelectRecord;
        c.list();
        answer.response = t.GlobalResponse;
        answer.code = c.code(t).text();
        answer.name = c.name(t).text();
        answer.returned = true;
    });
    dispatchPending();
    ASSERT_NE(list(c.listTitle), nullptr) << c.label;
}

// The form is titled "New record" in every catalogue. The outcome isn't checked, so callers can
// inspect an error box or a form left open.
void TripCatalogueTest::insertThroughTheForm(const TripCatalogue& c, const char* code, const char* name) {
    click(c.listTitle, "&Insert");
    ASSERT_NE(window("New record"), nullptr) << c.label;
    type("New record", c.codePrompt, code);
    type("New record", c.namePrompt, name);
    click("New record", "&OK");
}

// Aims at the centre of the row's first cell. A release carries no held button, while a press or
// double-click carries the given one. dispatchPending then lets the list's thread react before the
// caller looks.
void TripCatalogueTest::mouseOnRow(BrowseBox* b, int row, QEvent::Type type, Qt::MouseButton button) {
    const QPoint at = b->table()->visualRect(b->table()->model()->index(row, 0)).center();
    QMouseEvent e(type, at, b->table()->viewport()->mapToGlobal(at), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(b->table()->viewport(), &e);
    dispatchPending();
}

// Returns nothing when the right press made no menu.
std::vector<QString> TripCatalogueTest::menuAt(BrowseBox* b, int row) {
    mouseOnRow(b, row, QEvent::MouseButtonPress, Qt::RightButton);
    std::vector<QString> items;
    if (b->menu())
        for (QAction* a : b->menu()->actions())
            items.push_back(a->text());
    return items;
}

// Rows come from integer-dividing each button's vertical centre by its height, and the map's key
// order sorts by row, then x. With 23-pixel buttons, centres at y 40 and 45 both give row 1 and
// sort by x, while y 70 gives row 3. Two buttons with the same row and x keep only the later text.
std::vector<QString> TripCatalogueTest::buttonsInRows(const QString& title) const {
    QWidget* w = window(title);
    std::map<std::pair<int, int>, QString> placed; // (row, x)
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(w)) continue;
        const QPoint at = b->mapTo(w, QPoint(0, b->height() / 2));
        placed[{at.y() / b->height(), at.x()}] = b->text();
    }
    std::vector<QString> texts;
    for (const auto& [place, text] : placed)
        texts.push_back(text);
    return texts;
}

} // namespace karvento
