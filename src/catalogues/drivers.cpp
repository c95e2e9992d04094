#include "catalogues/drivers.h"

#include "catalogues/insurers.h"
#include "common/option_group.h"
#include "common/picture_box.h"
#include "dictionary/session.h"
#include "platform/file_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace karvento {

ChoferesList::ChoferesList()
    : ListWindow(WindowSettings::list("BrowseChoferes", "Drivers"), session().Relate.CHOFERES) {}

void ChoferesList::buildControls() {
    Session& t = session();
    ListWindowLayout layout{{250, 200}, {"By code", "By name"}, {}};
    layout.view = true;
    controls = addListWindowControls(*this, layout);
    BrowseSettings s;
    controls.applyTo(s);
    s.orders = {BrowseOrder::by(t.CHO.KEYCLAVE), BrowseOrder::by(t.CHO.KEYNOMBRE)};
    s.columns = {BrowseColumn::of("Code", "@s10", t.CHO.CLAVE).sized(44),
                 BrowseColumn::of("Name", "@s40", t.CHO.NOMBRE).sized(80)};
    s.headerSort = false;
    s.popupEditItems = true;
    s.selectVisible = true;
    s.form = 1;
    BRW1 = std::make_unique<BrowseClass>(*this, t.Access.CHOFERES, std::move(s));
}

void ChoferesList::callProcedure(int number) {
    if (number == 1) UpdateChoferes();
}

ChoferesForm::ChoferesForm()
    : FormManager(WindowSettings::form("UpdateChoferes", "Drivers"), [] {
        FormSettings f = FormSettings::of(session().Relate.CHOFERES);
        f.viewWord = "View";
        f.insertWord = "New";
        f.changeWord = "Change";
        f.codeEntryDisabledOnChange = true;
        f.cancel = CancelConfirmation::AskToSave;
        f.deleteAction = DeleteConfirmation::AskNeverOpen;
        return f;
    }()) {}

void ChoferesForm::buildControls() {
    Session& t = session();
    sheet = addControl(new QTabWidget, ControlKind::Sheet, QRect(4, 4, 272, 178));
    const QRect prompt(8, 0, 62, 10);
    auto row = [&](int tab, int y, const char* text, Field& field, const char* picture, int width) {
        return addPromptedEntry(text, prompt.translated(0, y), QRect(72, y, width, 10), tab, field, picture);
    };

    dataTab = addTab(sheet, "Data");
    code = row(dataTab, 8, "&Code:", t.CHO.CLAVE, "@s10", 50);
    name = row(dataTab, 22, "&Name:", t.CHO.NOMBRE, "@s40", 160);
    address = row(dataTab, 36, "&Address:", t.CHO.DIRECCION, "@s40", 160);
    licence = row(dataTab, 50, "&License:", t.CHO.LICENCIA, "@s30", 120);
    insurer = row(dataTab, 64, "&Insurance:", t.CHO.ASEGURADORA, "@s10", 50);
    insurerLookup = addLookupButton(QRect(124, 64, 12, 10), dataTab);
    insurerName = addControl(new QLabel, ControlKind::String, QRect(140, 64, 124, 10), dataTab);
    bind(insurerName, {[&t] { return QString::fromStdString(t.ASE.NOMBRE.text()); }, {}});
    policy = row(dataTab, 78, "&Policy:", t.CHO.POLIZA, "@s20", 90);
    start = row(dataTab, 92, "&Insurance start:", t.CHO.INICIO_SEGURO, "@d6", 50);
    expiry = row(dataTab, 106, "&Insurance expire:", t.CHO.VENCE_SEGURO, "@d6", 50);

    insuranceTab = addTab(sheet, "Insurance");
    payment =
        addControl(new OptionGroup("&Payment", {"Month", "Bimonthly", "Quarterly", "Semester", "Annual"}),
                   ControlKind::Option, QRect(8, 6, 90, 80), insuranceTab);
    bindField(payment, t.CHO.FORMA_DE_PAGO);
    coverage = row(insuranceTab, 92, "&Coverage:", t.CHO.COBERTURA, "@s20", 90);
    deductible = row(insuranceTab, 106, "&Deductible:", t.CHO.DEDUCIBLE, "@n5.2", 40);
    limit = row(insuranceTab, 120, "&Limit:", t.CHO.LIMITE_MAXIMO, "@n10.2", 60);
    premium = row(insuranceTab, 134, "&Premium:", t.CHO.PRIMA, "@n10.2", 60);

    pictureTab = addTab(sheet, "Picture");
    photo = row(pictureTab, 8, "&Picture:", t.CHO.FOTO, "@s255", 170);
    photoButton = addLookupButton(QRect(246, 8, 12, 10), pictureTab);
    image = addControl(new PictureBox, ControlKind::Image, QRect(8, 24, 256, 128), pictureTab);

    ok = addControl(new QPushButton, ControlKind::Button, QRect(176, 186, 48, 14), 0, ControlRole::Ok);
    cancel =
        addControl(new QPushButton, ControlKind::Button, QRect(228, 186, 48, 14), 0, ControlRole::Cancel);
    FirstField = code;
    CodeEntry = code;
    Lookup lookup = Lookup::on(insurer, t.ASE.KEYCLAVE, 1);
    lookup.button = insurerLookup;
    addLookup(lookup);
}

void ChoferesForm::afterOpen() {
    FormManager::afterOpen();
    showPhoto();
}

void ChoferesForm::Reset(bool force) {
    FormManager::Reset(force);
    if (photo) showPhoto(); // a restored or re-read path shows its picture
}

int ChoferesForm::TakeAccepted() {
    if (event().control == photoButton) {
        choosePhoto();
        return Level::Benign;
    }
    const int level = FormManager::TakeAccepted();
    if (event().control == photo) showPhoto();
    return level;
}

void ChoferesForm::showPhoto() {
    auto* box = static_cast<PictureBox*>(widget(image));
    const QString path = QString::fromStdString(session().CHO.FOTO.text());
    if (!box || (photoShown_ && path == shownPhoto_)) return;
    photoShown_ = true;
    shownPhoto_ = path;
    box->showFile(path);
}

// A cancelled dialog keeps the path and the picture as they were.
void ChoferesForm::choosePhoto() {
    Update();
    const std::optional<QString> chosen =
        fileDialogs().openFile({QStringLiteral("Select A File"), QStringLiteral("All Files (*.*)")});
    if (!chosen) return;
    session().CHO.FOTO = chosen->toStdString();
    display(photo);
    if (!chosen->trimmed().isEmpty()) {
        showPhoto();
        widget(image)->setVisible(true);
    }
}

void ChoferesForm::callProcedure(int number) {
    if (number == 1) BrowseAseguradoras();
}

void BrowseChoferes() {
    ChoferesList window;
    window.Run();
}

void UpdateChoferes() {
    ChoferesForm window;
    window.Run();
}

} // namespace karvento
