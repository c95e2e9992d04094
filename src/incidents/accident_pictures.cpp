#include "incidents/accident_pictures.h"

#include "common/declared_form.h"
#include "dictionary/session.h"

namespace karvento {

namespace {

class PictureForm : public DeclaredForm {
public:
    using DeclaredForm::DeclaredForm;

protected:
    // Whatever the request, the picture belongs to the accident the accident form holds; nothing else of
    // that accident is read or written here, so its unsaved entries stay as they are.
    int prime() override {
        Session& t = session();
        t.ISI.SINESTRO = t.SIN.ID;
        return DeclaredForm::prime();
    }
    // The user starts by choosing the file.
    void buildControls() override {
        DeclaredForm::buildControls();
        FirstField = numberNamed(QStringLiteral("?ISI:ARCHIVO:File"));
    }
};

} // namespace

void UpdateImagenSin() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpdateImagenSin", "Picture");
    window.designSize = QSize(353, 249);
    window.enter = EnterMode::Plain; // Enter never presses "...", OK or Cancel
    FormDeclaration form{window, FormSettings::of(t.Relate.IMASIN)};
    form.form.historyKey = HistoryCtrlH;
    form.form.cancel = CancelConfirmation::Abandon;
    form.form.view = ViewMode::ReadOnly;
    // The picture shows the file it was opened with and each file chosen, never a path being typed.
    form.tabs = {
        {"Data",
         {fileEntry("&File:", t.ISI.ARCHIVO, "@s255").buttonShows("..."),
          entry("&Description:", t.ISI.DESCRIPCION, "@s60"), picture(t.ISI.ARCHIVO, 16).shownWhenChosen()}}};
    PictureForm ThisWindow(std::move(form));
    ThisWindow.Run();
}

} // namespace karvento
