/*
 * Builds the test windows over real tables: a scripted message-box service, a one-field record
 * form, and four list windows whose buildControls each declare BrowseSettings and hand them to a
 * BrowseClass. Each procedure constructs its window on the stack and runs it. VehicleList and
 * VehicleLoads reach the record form through a registered call. RecordFormProcedure stores the
 * session's GlobalRequest in lastFormRequest before building the form. The form then saves through
 * the FileManager or the session's relation, depending on its Request. Tests set the ScriptedBoxes
 * answers and vehicleCodeFilter before running a window.
 */
#include "browse_test_lists.h"

#include "common/requests.h"
#include "dictionary/session.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace karvento::testlists {

// Records every title and text, then hands out scripted answers first-in first-out. Once the
// script is empty it returns the request's default button, so a test that scripts nothing accepts
// each box's default.
BoxButton ScriptedBoxes::show(const MessageBoxRequest& request) {
    titles.push_back(request.title);
    texts.push_back(request.text);
    // The flag is sticky: one box shown under an override cursor keeps it true for the rest of the
    // test.
    busyCursorOverABox = busyCursorOverABox || QApplication::overrideCursor();
    if (answers.empty()) return request.defaultButton;
    const BoxButton b = answers.front();
    answers.erase(answers.begin());
    return b;
}

// Narrowed to eight bits from the session's GlobalRequest, so tests can check which request opened
// the form.
std::uint8_t lastFormRequest = 0;
// Read when VehicleList builds its controls, so a test must assign it before running that window.
std::function<ViewFilter()> vehicleCodeFilter;

namespace {

// Adds a 40 by 14 push button at the given position with the given role and returns its control
// number.
int button(WindowManager& w, const char* text, ControlRole role, int x, int y) {
    return w.addControl(new QPushButton(text), ControlKind::Button, QRect(x, y, 40, 14), 0, role);
}

// The form: one entry bound to one field; what it saves depends on its request.
class RecordForm : public WindowManager {
public:
    RecordForm(FileManager& access, Field& field)
        : WindowManager(WindowSettings::form("RecordForm", "Record form"))
        , access_(access)
        , field_(field) {}

protected:
    void buildControls() override {
        entry = addControl(new QLineEdit, ControlKind::Entry, QRect(8, 8, 100, 10));
        addControl(new QPushButton("ok"), ControlKind::Button, QRect(8, 24, 40, 14), 0, ControlRole::Ok);
        addControl(new QPushButton("cancel"), ControlKind::Button, QRect(52, 24, 40, 14), 0,
                   ControlRole::Cancel);
        // Focus starts in the entry rather than on a button.
        FirstField = entry;
        // The getter shows the field's text; the setter writes edited text back into the same
        // field.
        bind(entry, {[this] { return QString::fromStdString(field_.text()); },
                     [this](const QString& v) { field_.assign(std::string_view(v.toStdString())); }});
    }
    int TakeCompleted() override {
        // Update runs first so the entry's text reaches the field before any save reads it.
        Update();
        Session& t = session();
        int rc = 0;
        // Insert goes through the FileManager itself; change and delete go through the session's
        // relation for the same file definition. Any other request leaves rc at 0 and counts as
        // completed.
        if (Request == InsertRecord)
            rc = access_.Insert();
        else if (Request == ChangeRecord)
            rc = t.relate(access_.def()).Update(true);
        else if (Request == DeleteRecord)
            rc = t.relate(access_.def()).Delete(false);
        // On a nonzero result, Response is not marked completed, which Kill below relies on.
        if (rc != 0) return Level::Notify;
        Response = RequestCompleted;
        return Level::Fatal;
    }
    int Kill() override {
        // An insert that never completed, with an auto-increment number still pending, gives that
        // number back before the base Kill runs.
        if (Response != RequestCompleted && Request == InsertRecord && access_.numberPending())
            access_.CancelAutoInc();
        return WindowManager::Kill();
    }

private:
    int entry = 0;
    FileManager& access_;
    Field& field_;
};

} // namespace

void RecordFormProcedure(FileManager& access, Field& field) {
    // Captured before the form is constructed, so it reflects the request the caller set.
    lastFormRequest = session().GlobalRequest;
    RecordForm form(access, field);
    form.Run();
}

// ---- vehicles

VehicleList::VehicleList()
    : WindowManager(WindowSettings::list("TestVehicles", "Test vehicles")) {
    // Registers the record form over UNIDADES editing DESCRIPCION; s.form = 1 in buildControls
    // asks the browse for a form call.
    addCall([] { RecordFormProcedure(session().Access.UNIDADES, session().UNI.DESCRIPCION); });
}

void VehicleList::buildControls() {
    Session& t = session();
    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, "By code");
    tabs->addTab(new QWidget, "By description");
    // The two tabs line up with the two orders set below, in the same order.
    sheet = addControl(tabs, ControlKind::Sheet, QRect(4, 4, 300, 14));
    locator = addControl(new QLineEdit, ControlKind::Entry, QRect(4, 20, 100, 10));
    list = addControl(new BrowseBox, ControlKind::List, QRect(4, 32, 300, 120), 0, ControlRole::BrowseList);
    insert = button(*this, "ins", ControlRole::Insert, 4, 156);
    change = button(*this, "chg", ControlRole::Change, 48, 156);
    remove = button(*this, "del", ControlRole::Delete, 92, 156);
    view = addControl(new QPushButton("&View"), ControlKind::Button, QRect(136, 156, 40, 14));
    select = button(*this, "sel", ControlRole::Select, 180, 156);
    close = button(*this, "close", ControlRole::Close, 224, 156);
    FirstField = list;

    BrowseSettings s;
    s.list = list;
    s.sheet = sheet;
    // The code order takes the test filter; the description order locates incrementally from the
    // locator entry.
    s.orders = {BrowseOrder::by(t.UNI.KEYCLAVE).filteredBy(vehicleCodeFilter),
                BrowseOrder::by(t.UNI.KEYDESCRIPCION, LocatorKind::Incremental, locator)};
    s.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE),
                 BrowseColumn::of("Name", "@s40", t.UNI.DESCRIPCION),
                 BrowseColumn::of("Department", "@s40", t.DEP.DESCRIPCION)};
    // Looks up DEPARTAMENTOS by its key from UNI.DEPARTAMENTO, so the Department column can show
    // DEP.DESCRIPCION for each vehicle.
    s.joins = {BrowseJoin{&t.Access.DEPARTAMENTOS, &t.DEP.KEYCLAVE, &t.UNI.DEPARTAMENTO}};
    s.form = 1;
    s.buttons = {insert, change, remove, view, select};
    brw = std::make_unique<BrowseClass>(*this, t.Access.UNIDADES, std::move(s));
}

int VehicleList::openFiles() {
    Session& t = session();
    // Both the browsed table and the joined one must be open before the browse reads rows;
    // closeFiles closes the same pair.
    t.Relate.UNIDADES.Open();
    t.Relate.DEPARTAMENTOS.Open();
    return Level::Benign;
}

void VehicleList::closeFiles() {
    Session& t = session();
    t.Relate.UNIDADES.Close();
    t.Relate.DEPARTAMENTOS.Close();
}

void VehicleListProcedure() {
    VehicleList window;
    window.Run();
}

// ---- vehicles with their fuel loads

VehicleLoads::VehicleLoads()
    : WindowManager([] {
        WindowSettings s = WindowSettings::list("TestVehicleLoads", "Test vehicle loads");
        // Call number 2 matches c.form = 2 below and edits the load's IMPORTE.
        s.calls = {{2, [] { RecordFormProcedure(session().Access.CARGAS, session().CAR.IMPORTE); }}};
        return s;
    }()) {}

void VehicleLoads::buildControls() {
    Session& t = session();
    parent = addControl(new BrowseBox, ControlKind::List, QRect(4, 4, 150, 100), 0, ControlRole::BrowseList);
    child = addControl(new BrowseBox, ControlKind::List, QRect(160, 4, 150, 100));
    insert = button(*this, "ins", ControlRole::Insert, 160, 108);
    total = addControl(new QLabel, ControlKind::String, QRect(4, 108, 100, 10));
    close = button(*this, "close", ControlRole::Close, 224, 124);
    FirstField = parent;

    BrowseSettings p;
    p.list = parent;
    p.orders = {BrowseOrder::by(t.UNI.KEYCLAVE)};
    p.columns = {BrowseColumn::of("Code", "@s10", t.UNI.CLAVE)};
    vehicles = std::make_unique<BrowseClass>(*this, t.Access.UNIDADES, std::move(p));

    BrowseSettings c;
    c.list = child;
    // Ranged on the parent's UNI.CLAVE, so the child list shows only the loads of the vehicle
    // highlighted on the left.
    c.orders = {BrowseOrder::by(t.CAR.KEYUNIDAD).rangedOn(t.UNI.CLAVE)};
    c.columns = {BrowseColumn::of("Folio", "@n_7", t.CAR.FOLIO),
                 BrowseColumn::of("Amount", "@n10.2", t.CAR.IMPORTE).sized(44).alignedRight()};
    // Sums IMPORTE over the child's rows into REP.SUB_TOTAL, which the label below displays.
    c.totals = {BrowseTotal{&t.CAR.IMPORTE, &t.REP.SUB_TOTAL}};
    c.form = 2;
    // Only insert is wired; the child has no change or delete buttons.
    c.buttons.insert = insert;
    loads = std::make_unique<BrowseClass>(*this, t.Access.CARGAS, std::move(c));
    // A null setter makes the label display-only; t refers to the session, so the lambda reads the
    // current subtotal each time.
    bind(total, {[&t] { return QString::fromStdString(t.REP.SUB_TOTAL.text()); }, nullptr});
}

int VehicleLoads::openFiles() {
    session().Relate.UNIDADES.Open();
    session().Relate.CARGAS.Open();
    return Level::Benign;
}

void VehicleLoads::closeFiles() {
    session().Relate.UNIDADES.Close();
    session().Relate.CARGAS.Close();
}

void VehicleLoadsProcedure() {
    VehicleLoads window;
    window.Run();
}

// ---- reasons edited in place

ReasonList::ReasonList()
    : ListWindow(WindowSettings::list("TestReasons", "Test reasons"), session().Relate.MOTIVOS) {}

void ReasonList::buildControls() {
    Session& t = session();
    list = addControl(new BrowseBox, ControlKind::List, QRect(4, 4, 200, 100), 0, ControlRole::BrowseList);
    insert = button(*this, "ins", ControlRole::Insert, 4, 108);
    change = button(*this, "chg", ControlRole::Change, 48, 108);
    remove = button(*this, "del", ControlRole::Delete, 92, 108);
    close = button(*this, "close", ControlRole::Close, 136, 108);
    FirstField = list;
    BrowseSettings s;
    s.list = list;
    s.orders = {BrowseOrder::by(t.MOT.KEYDESCRIPCION)};
    // editing() together with editInPlace lets the description be changed in the list cell,
    // without a form.
    s.columns = {BrowseColumn::of("Description", "@s40", t.MOT.DESCRIPCION).editing()};
    s.editInPlace = true;
    s.buttons.insert = insert;
    s.buttons.change = change;
    s.buttons.remove = remove;
    brw = std::make_unique<BrowseClass>(*this, t.Access.MOTIVOS, std::move(s));
}

void ReasonListProcedure() {
    ReasonList window;
    window.Run();
}

// ---- departments edited in place

DepartmentList::DepartmentList()
    : ListWindow(WindowSettings::list("TestDepartments", "Test departments"),
                 session().Relate.DEPARTAMENTOS) {}

void DepartmentList::buildControls() {
    Session& t = session();
    list = addControl(new BrowseBox, ControlKind::List, QRect(4, 4, 200, 100), 0, ControlRole::BrowseList);
    insert = button(*this, "ins", ControlRole::Insert, 4, 108);
    change = button(*this, "chg", ControlRole::Change, 48, 108);
    remove = button(*this, "del", ControlRole::Delete, 92, 108);
    close = button(*this, "close", ControlRole::Close, 136, 108);
    FirstField = list;
    BrowseSettings s;
    s.list = list;
    s.orders = {BrowseOrder::by(t.DEP.KEYCLAVE)};
    // Both columns are editable in place, so a new department's code and name are typed directly
    // into the row.
    s.columns = {BrowseColumn::of("Code", "@s10", t.DEP.CLAVE).editing(),
                 BrowseColumn::of("Name", "@s40", t.DEP.DESCRIPCION).editing()};
    s.editInPlace = true;
    s.buttons.insert = insert;
    s.buttons.change = change;
    s.buttons.remove = remove;
    brw = std::make_unique<BrowseClass>(*this, t.Access.DEPARTAMENTOS, std::move(s));
}

void DepartmentListProcedure() {
    DepartmentList window;
    window.Run();
}

} // namespace karvento::testlists
