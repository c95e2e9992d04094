/*
 * Test doubles for the form tests. PickList lists a lookup key's table and leaves the picked
 * record in the buffer. TypeForm adds an accident type. DriverForm wires its insurer lookup to
 * call 1 (pickInsurer) and its coverage drop combo to call 2 (addType). TicketForm may cancel its
 * own insert while priming. pickInsurer and addType publish the running window in openPickList and
 * openTypeForm for the length of its Run and set them back to null afterwards, so tests can drive
 * a window only while it is open; pickListsOpened counts the lists.
 */
#include "form_doubles.h"

#include "common/requests.h"

namespace karvento::formtest {

// These point at stack objects, and only while those objects' Run is executing.
PickList* openPickList = nullptr;
TypeForm* openTypeForm = nullptr;
int pickListsOpened = 0;

PickList::PickList(const Key& key)
    : WindowManager(WindowSettings::list("PickList", "Pick list", false))
    , key_(key) {}

// The session's FileManager is chosen from the definition that owns the key's field.
FileManager& PickList::table() const {
    return session().access(key_.field().owner().def());
}

void PickList::buildControls() {
    list = addControl(new QListWidget, ControlKind::List, QRect(4, 4, 120, 60), 0, ControlRole::BrowseList);
    select = addControl(new QPushButton, ControlKind::Button, QRect(4, 70, 40, 14), 0, ControlRole::Select);
    close = addControl(new QPushButton, ControlKind::Button, QRect(50, 70, 40, 14), 0, ControlRole::Close);
    FirstField = list;
}

// A non-zero UseFile result is returned at once and no rows are filled. Otherwise every record
// from the key's current buffer value to the end of the file is listed, not only the matching
// ones.
int PickList::openFiles() {
    FileManager& file = table();
    file.Open();
    if (int rc = file.UseFile()) return rc;
    // Positioned at the code in the buffer, or the next one.
    auto* rows = static_cast<QListWidget*>(widget(list));
    file.Set(key_);
    while (file.Next() == Level::Benign) {
        // The position and the list item are appended in the same loop, so rows_[i] always matches
        // list row i.
        rows_.push_back(file.Position());
        rows->addItem(QString::fromStdString(key_.field().text()));
    }
    // With no rows there is no current row (-1), and Select then falls through to the base.
    rows->setCurrentRow(rows_.empty() ? -1 : 0);
    return Level::Benign;
}

void PickList::closeFiles() {
    table().Close();
}

// Select with a current row re-reads that stored position into the buffer, sets Response to
// RequestCompleted and returns Level::Fatal instead of the base handling. Any other control goes
// to the base.
int PickList::TakeAccepted() {
    const int row = static_cast<QListWidget*>(widget(list))->currentRow();
    if (event().control == select && row >= 0) {
        table().TryReGet(rows_[row]);
        Response = RequestCompleted;
        return Level::Fatal;
    }
    return WindowManager::TakeAccepted();
}

TypeForm::TypeForm()
    : FormManager(WindowSettings::form("UpdateTipoPrueba", "Type"),
                  FormSettings::of(session().Relate.TIPSIN)) {}

void TypeForm::buildControls() {
    description = addControl(new QLineEdit, ControlKind::Entry, QRect(40, 4, 80, 10));
    ok = addControl(new QPushButton, ControlKind::Button, QRect(40, 20, 40, 14), 0, ControlRole::Ok);
    cancel = addControl(new QPushButton, ControlKind::Button, QRect(84, 20, 40, 14), 0, ControlRole::Cancel);
    // The description is bound to TIS.DESCRIPCION with the "@s20" picture, and require makes the
    // form refuse to save it blank.
    bindField(description, session().TIS.DESCRIPCION, "@s20");
    require(description);
    FirstField = description;
}

namespace {

// The list is a local, so openPickList is valid only until Run returns.
void pickInsurer() {
    ++pickListsOpened;
    PickList list(session().ASE.KEYCLAVE);
    openPickList = &list;
    list.Run();
    openPickList = nullptr;
}

void addType() {
    TypeForm form;
    openTypeForm = &form;
    form.Run();
    openTypeForm = nullptr;
}

WindowSettings driverWindow() {
    WindowSettings s = WindowSettings::form("UpdateChoferPrueba", "Driver");
    // Call numbers 1 and 2 must match the lookup's procedure (1) and combo.addForm (2) set in
    // buildControls.
    s.calls = {{1, pickInsurer}, {2, addType}};
    return s;
}

} // namespace

// setup.form is copied and its primary is forced to CHOFERES, whatever the setup held. setup_
// keeps a copy, so the callbacks outlive the caller's setup.
DriverForm::DriverForm(const DriverFormSetup& setup)
    : FormManager(driverWindow(),
                  [&] {
                      FormSettings form = setup.form;
                      form.primary = &session().Relate.CHOFERES;
                      return form;
                  }())
    , setup_(setup) {}

void DriverForm::buildControls() {
    Session& t = session();
    code = addControl(new QLineEdit, ControlKind::Entry, QRect(50, 4, 50, 10));
    name = addControl(new QLineEdit, ControlKind::Entry, QRect(50, 18, 120, 10));
    insurer = addControl(new QLineEdit, ControlKind::Entry, QRect(50, 32, 50, 10));
    lookupButton = addControl(new QPushButton("..."), ControlKind::Button, QRect(104, 32, 12, 10));
    insurerName = addControl(new QLabel, ControlKind::String, QRect(120, 32, 100, 10));
    coverage = addControl(new QComboBox, ControlKind::DropCombo, QRect(50, 46, 100, 10));
    ok = addControl(new QPushButton, ControlKind::Button, QRect(50, 64, 40, 14), 0, ControlRole::Ok);
    cancel = addControl(new QPushButton, ControlKind::Button, QRect(94, 64, 40, 14), 0, ControlRole::Cancel);
    FirstField = code;
    CodeEntry = code;
    bindField(code, t.CHO.CLAVE, "@s10");
    bindField(name, t.CHO.NOMBRE, "@s40");
    bindField(insurer, t.CHO.ASEGURADORA, "@s10");
    // Getter only: the label re-reads ASE.NOMBRE from the buffer each time and never writes back.
    bind(insurerName, {[&t] { return QString::fromStdString(t.ASE.NOMBRE.text()); }, {}});
    Lookup insurerLookup = Lookup::on(insurer, t.ASE.KEYCLAVE, 1);
    insurerLookup.button = lookupButton;
    // The setup's callbacks run before addLookup and addDropCombo, so their changes are part of
    // what gets registered.
    if (setup_.insurer) setup_.insurer(insurerLookup);
    addLookup(insurerLookup);
    DropCombo combo = DropCombo::on(coverage, t.CHO.COBERTURA, t.TIS.DESCRIPCION);
    combo.add = setup_.add;
    combo.addForm = 2;
    if (setup_.coverage) setup_.coverage(combo);
    addDropCombo(combo);
    if (setup_.nameRequired) require(name);
}

TicketForm::TicketForm(FormSettings form, bool refuseInsert)
    : FormManager(WindowSettings::form("UpdateMultaPrueba", "Ticket"),
                  [&] {
                      // The form settings are taken by value and their primary is forced to
                      // INFRACCI.
                      form.primary = &session().Relate.INFRACCI;
                      return form;
                  }())
    , refuseInsert_(refuseInsert) {}

void TicketForm::PrimeFields() {
    // Cancels only when asked to refuse the insert; otherwise priming leaves the request as it is.
    if (refuseInsert_) Response = RequestCancelled;
}

void TicketForm::buildControls() {
    place = addControl(new QLineEdit, ControlKind::Entry, QRect(40, 4, 120, 10));
    ok = addControl(new QPushButton, ControlKind::Button, QRect(40, 20, 40, 14), 0, ControlRole::Ok);
    cancel = addControl(new QPushButton, ControlKind::Button, QRect(84, 20, 40, 14), 0, ControlRole::Cancel);
    bindField(place, session().INF.LUGAR, "@s60");
    FirstField = place;
}

} // namespace karvento::formtest
