#pragma once

// The trips as a user meets them: the trip list started from the frame's menu, the trip form it calls,
// and the expense and sale forms the form's lists call; the tables written and read through a second
// connection.

#include "catalogues/form_window_fixture.h"
#include "runtime/decimal.h"

#include <QComboBox>
#include <string>
#include <vector>

namespace karvento {

inline constexpr int TravelsItem = -21, TravelsTool = -105;

class TripsTest : public FormWindowTest {
protected:
    const QString listTitle = "Travels";
    const QString newForm = "New record";
    const QString changeForm = "Change record";

    void SetUp() override {
        FormWindowTest::SetUp();
        openData({&data->Access.VIAJES, &data->Access.GASTOSVIAJE, &data->Access.ENTREGAS,
                  &data->Access.CIUDADES, &data->Access.UNIDADES, &data->Access.CATGASTOS,
                  &data->Access.ACREEDORES, &data->Access.CLIENTES, &data->Access.PRODUCTO});
    }

    // ---- fixtures
    struct TripRecord {
        const char* number;
        const char* vehicle = "";
        const char* driver = "";
        const char* from = "";
        const char* to = "";
        int miles = 0;
    };
    void addTrip(const TripRecord& r) {
        data->VIA.clear();
        data->VIA.REFERENCIA = r.number;
        data->VIA.UNIDAD = r.vehicle;
        data->VIA.CHOFER = r.driver;
        data->VIA.ORIGEN = r.from;
        data->VIA.DESTRINO = r.to;
        data->VIA.KILOMETROS = r.miles;
        ASSERT_EQ(data->Access.VIAJES.Insert(), Level::Benign);
    }
    // An expense line as another program may have left it: the total text as given.
    void addExpense(const char* trip, const char* amount, const char* total, const char* category = "",
                    const char* percent = "0") {
        data->GAS.clear();
        data->GAS.REFERENCIA = trip;
        data->GAS.SUBTOTAL = amount;
        data->GAS.PORCENTAJEIVA = percent;
        data->GAS.TOTAL = total;
        data->GAS.CONCEPTO = category;
        ASSERT_EQ(data->Access.GASTOSVIAJE.Insert(), Level::Benign);
    }
    void addSale(const char* trip, const char* total, const char* product = "", const char* quantity = "0",
                 const char* price = "0", const char* percent = "0") {
        data->ENT.clear();
        data->ENT.REFERENCIA = trip;
        data->ENT.TOTAL = total;
        data->ENT.SUBTOTAL = total;
        data->ENT.PRODUCTO = product;
        data->ENT.CANTIDAD = quantity;
        data->ENT.PRECIOUNITARIO = price;
        data->ENT.PORCENTAJEIVA = percent;
        ASSERT_EQ(data->Access.ENTREGAS.Insert(), Level::Benign);
    }
    void addCity(const char* name) {
        data->CIU.clear();
        data->CIU.NOMBRE = name;
        ASSERT_EQ(data->Access.CIUDADES.Insert(), Level::Benign);
    }
    void addVehicle(const char* code, const char* description) {
        data->UNI.clear();
        data->UNI.CLAVE = code;
        data->UNI.DESCRIPCION = description;
        ASSERT_EQ(data->Access.UNIDADES.Insert(), Level::Benign);
    }
    void addCategory(const char* code, const char* name) {
        data->CATG.clear();
        data->CATG.CLAVE = code;
        data->CATG.CONCEPTO = name;
        ASSERT_EQ(data->Access.CATGASTOS.Insert(), Level::Benign);
    }
    void addCreditor(const char* code, const char* name) {
        data->ACR.clear();
        data->ACR.CLAVE = code;
        data->ACR.NOMBRE = name;
        ASSERT_EQ(data->Access.ACREEDORES.Insert(), Level::Benign);
    }
    void addCustomer(const char* code, const char* name) {
        data->CLI.clear();
        data->CLI.CLAVE = code;
        data->CLI.NOMBRE = name;
        ASSERT_EQ(data->Access.CLIENTES.Insert(), Level::Benign);
    }
    void addProduct(const char* code, const char* name, const char* price = "0") {
        data->PROD.clear();
        data->PROD.CLAVE = code;
        data->PROD.DESCRIPCION = name;
        data->PROD.PRECIO_1 = price;
        ASSERT_EQ(data->Access.PRODUCTO.Insert(), Level::Benign);
    }

    // ---- what is stored
    bool readTrip(const char* number) {
        data->VIA.REFERENCIA = number;
        return data->Access.VIAJES.Fetch(data->VIA.KEYREFERENCIA) == Level::Benign;
    }
    // A stored value as text: a decimal with its places, text as it is.
    static std::string shown(const Field& f) {
        return f.type() == FieldType::Decimal ? f.decimal().toString(f.places()) : f.text();
    }
    // The trip's six stored totals: expenses' amount, taxes, total, then the sales'.
    std::vector<std::string> storedTotals(const char* number) {
        if (!readTrip(number)) return {"<no trip>"};
        const VIAJES& v = data->VIA;
        return {shown(v.SUBGASTOS),   shown(v.IVAGASTOS),   shown(v.TOTALGASTOS),
                shown(v.SUBENTREGAS), shown(v.IVAENTREGAS), shown(v.TOTALENTREGAS)};
    }
    // Every record of a table in its own order, each as the texts of the fields given.
    std::vector<std::string> rowsOf(FileManager& table, std::initializer_list<const Field*> fields) {
        std::vector<std::string> rows;
        table.Set();
        while (table.Next() == Level::Benign) {
            std::string row;
            for (const Field* f : fields)
                row += (f == *fields.begin() ? "" : "|") + shown(*f);
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> expenses() {
        const GASTOSVIAJE& g = data->GAS;
        return rowsOf(data->Access.GASTOSVIAJE, {&g.REFERENCIA, &g.SUBTOTAL, &g.IVA, &g.TOTAL});
    }
    std::vector<std::string> sales() {
        const ENTREGAS& e = data->ENT;
        return rowsOf(data->Access.ENTREGAS, {&e.REFERENCIA, &e.SUBTOTAL, &e.IVA, &e.TOTAL});
    }
    std::vector<std::string> cities() { return rowsOf(data->Access.CIUDADES, {&data->CIU.NOMBRE}); }

    // ---- the windows
    BrowseBox* openList() {
        pick(TravelsItem);
        BrowseBox* b = named<BrowseBox>(listTitle, "?Browse");
        EXPECT_NE(b, nullptr);
        return b;
    }
    // The list, and the form of the trip with that number (or of a new trip).
    void openTrip(const char* number = nullptr) {
        BrowseBox* b = openList();
        ASSERT_NE(b, nullptr);
        if (!number) {
            click(listTitle, "&Insert");
            ASSERT_NE(window(newForm), nullptr);
            return;
        }
        goTo(b, number);
        click(listTitle, "&Change");
        ASSERT_NE(window(changeForm), nullptr);
    }
    // Highlights the trip with that number, going down from the first.
    void goTo(BrowseBox* b, const char* number) {
        focus(b->table());
        key(Qt::Key_Home);
        for (int moves = 0; highlighted(b) != number && moves < 50; ++moves)
            key(Qt::Key_Down);
        ASSERT_EQ(highlighted(b), number);
    }
    BrowseBox* lines(const QString& title, const char* name) const { return named<BrowseBox>(title, name); }
    QComboBox* combo(const QString& title, const char* name) const { return named<QComboBox>(title, name); }
    static std::vector<QString> comboRows(QComboBox* c) {
        std::vector<QString> rows;
        for (int i = 0; i < c->count(); ++i)
            rows.push_back(c->itemText(i));
        return rows;
    }
    bool enabled(const QString& title, const QString& name) const {
        QWidget* w = named<QWidget>(title, name);
        return w && w->isEnabled();
    }
    // Types into entries of the newest window of that title (a line form over a trip form of the same
    // title), one after the other.
    void typeAll(const QString& title, const std::vector<std::pair<const char*, const char*>>& entries) {
        for (const auto& [name, text] : entries)
            typeIn(title, name, text);
    }
};

} // namespace karvento
