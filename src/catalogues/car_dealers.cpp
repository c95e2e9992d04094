#include "catalogues/car_dealers.h"

#include "common/declared_form.h"
#include "common/list_window.h"
#include "common/requests.h"
#include "common/window_look.h"
#include "dictionary/session.h"

namespace karvento {

namespace {

constexpr std::uint32_t GreenTab = 0x00A2ECA7, BlueTab = 0x00EDD97C;

// Contacts are kept under their dealer's code: a new dealer takes them only once it has a code that no
// other dealer has, so that none lands with another dealer or among those of every dealer without one.
QString contactsWaitFor(std::uint8_t request) {
    Session& t = session();
    if (t.AGE.CLAVE.isBlank())
        return QStringLiteral(
            "Type the dealer's code on the General tab first: its contacts are kept under it.");
    if (request != InsertRecord) return {}; // its own stored code
    FileManager& dealers = t.Access.AGENCIAS;
    AGENCIAS other;
    const std::int64_t found =
        dealers.UseFile() == Level::Benign
            ? dealers.file().findEqual(t.AGE.KEYCLAVE.index(), storage::sqlValueOf(t.AGE.CLAVE), other)
            : -1;
    if (found < 0) return QStringLiteral("The dealers could not be read: try again.");
    if (found > 0)
        return QStringLiteral("Another dealer already has the code %1: give this dealer a code of its own "
                              "before adding its contacts.")
            .arg(QString::fromStdString(t.AGE.CLAVE.text()));
    return {};
}

} // namespace

void AgenciasAutom() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("AgenciasAutom", "Car sellers"), &t.Relate.AGENCIAS};
    list.layout = {.design = {285, 256},
                   .tabs = {"By code", "By name"},
                   .tabColours = {bgrColor(GreenTab), bgrColor(BlueTab)}};
    list.browse.orders = {BrowseOrder::by(t.AGE.KEYCLAVE), BrowseOrder::by(t.AGE.KEYNOMBRE)};
    const auto code = [&t](QString heading) {
        return BrowseColumn::of(std::move(heading), "@s10", t.AGE.CLAVE).sized(44);
    };
    const BrowseColumn name = BrowseColumn::of("Name", "@s50", t.AGE.NOMBRE).sized(154);
    list.browse.columns = {code("Code"), name};
    // Each turn of a tab lays the columns out again; the code's heading reads "Cpde" from then on.
    list.browse.columnsByTab = {{code("Cpde"), name}, {name, code("Code")}};
    list.form = UpdateAgenciasAutom;
    runList(std::move(list));
}

void UpdateAgenciasAutom() {
    Session& t = session();
    const std::uint8_t request = t.GlobalRequest;
    WindowSettings window = WindowSettings::form("UpdateAgenciasAutom", "Car sellers");
    window.designSize = QSize(330, 138); // wide enough for the contacts' three columns (281 units)
    FormDeclaration form{window, FormSettings::of(t.Relate.AGENCIAS)};
    form.form.codeEntryDisabledOnChange = true;
    form.form.cancel = CancelConfirmation::Silent;
    form.sheetColour = bgrColor(GreenTab);

    BrowseSettings contacts;
    contacts.spoken = QStringLiteral("Contacts");
    contacts.orders = {
        BrowseOrder::by(t.CONAG.KEYCLAVE, LocatorKind::None).rangedOn(t.AGE.CLAVE).pendingWhile([request] {
            return contactsWaitFor(request);
        })};
    contacts.columns = {BrowseColumn::of("Name", "@s40", t.CONAG.NOMBRE).sized(121).editing(),
                        BrowseColumn::of("Position", "@s30", t.CONAG.PUESTO).sized(80).editing(),
                        BrowseColumn::of("Phone", "@s20", t.CONAG.TELEFONO).sized(80).editing()};
    contacts.headerSort = false;
    contacts.editInPlace = true;

    form.tabs = {
        {"General",
         {entry("&Code:", t.AGE.CLAVE, "@s10").code(), entry("&Name:", t.AGE.NOMBRE, "@s50"),
          entry("&Address:", t.AGE.DIRECCION, "@s50"), entry("&City:", t.AGE.CIUDAD, "@s40")}},
        {"Contacts",
         {childList(
             {.table = &t.Access.CONTACAGENCIA, .browse = std::move(contacts), .rows = 5, .name = "BRW2"})},
         bgrColor(BlueTab)},
    };
    runForm(std::move(form));
}

} // namespace karvento
