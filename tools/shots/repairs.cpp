// Pictures of the repair list, the repair form with its part lines, its date picker, the part-line form,
// the parts catalogue and the part categories for the documentation, taken from the running program over a
// generated fleet. Run under a virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs repairs'
#include "dictionary/session.h"
#include "shots/shots.h"

#include <QApplication>
#include <QCalendarWidget>

using namespace karvento;

namespace {

// The first repair shows at least four part lines, each of a part of the catalogue.
void fillFirstRepair(const QDir& data) {
    Session t(data.path().toStdString());
    t.Relate.REPARACIONES.Open();
    t.Relate.PIEZAS.Open();
    t.Access.REFACCIONES.Open();
    t.REP.clear();
    t.Access.REPARACIONES.Set(t.REP.KEYFOLIO);
    if (t.Access.REPARACIONES.Next() != Level::Benign) return;
    const std::int64_t folio = t.REP.FOLIO.toInt();
    int lines = 0;
    t.PIE.clear();
    t.PIE.FOLIO = folio;
    t.Access.PIEZAS.Set(t.PIE.KEYFOLIO);
    while (t.Access.PIEZAS.Next() == Level::Benign && t.PIE.FOLIO.toInt() == folio)
        ++lines;
    t.REF.clear();
    t.Access.REFACCIONES.Set(t.REF.KEYCLAVE);
    for (; lines < 4 && t.Access.REFACCIONES.Next() == Level::Benign; ++lines) {
        t.PIE.clear();
        t.PIE.FOLIO = folio;
        t.PIE.PIEZA = t.REF.CLAVE;
        t.PIE.CANTIDAD = lines + 1;
        t.PIE.PRECIO = *Decimal::parse("185.50");
        t.PIE.IMPORTE = t.PIE.CANTIDAD.decimal() * t.PIE.PRECIO.decimal();
        t.PIE.UNIDAD = t.REP.UNIDAD;
        t.PIE.FECHA = t.REP.FECHA;
        t.Access.PIEZAS.Insert(); // the repair's figures follow
    }
}

// Presses the button with that name in the child window with that title.
void pressIn(const QString& title, const QString& name) {
    if (QMdiSubWindow* window = shots::subWindow(title))
        for (QPushButton* b : window->findChildren<QPushButton*>(name))
            b->click();
}

// Cancels the newest child window with that title (a line's form over its repair's).
void cancelNewest(const QString& title) {
    QMdiSubWindow* newest = nullptr;
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList(QMdiArea::CreationOrder))
        if (sub->windowTitle() == title) newest = sub;
    for (QPushButton* b :
         newest ? newest->findChildren<QPushButton*>(QStringLiteral("?Cancel")) : QList<QPushButton*>{})
        b->click();
}

void takePictures() {
    static const QString list = QStringLiteral("Repairs"), form = QStringLiteral("Change record");
    shots::steps({
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            shots::command(-19)->trigger(); // Data entry > Repairs
        },
        [] { shots::save("repairs-list.png"); },
        [] { shots::clickIn(list, QStringLiteral("&Change")); },
        [] { shots::subWindow(form)->move(120, 20); },
        [] { shots::save("repair-form.png"); },
        [] { pressIn(form, QStringLiteral("?REP:INICIO:Calendar")); },
        [] { shots::save("repair-date-picker.png"); },
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->findChild<QCalendarWidget*>())
                    for (QPushButton* b : w->findChildren<QPushButton*>(QStringLiteral("?Cancel")))
                        b->click();
        },
        [] { pressIn(form, QStringLiteral("?Change:BRW2")); }, // the first line on its form
        [] {
            QList<QMdiSubWindow*> forms;
            for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList())
                if (sub->windowTitle() == form) forms << sub;
            if (forms.size() == 2) forms.back()->move(420, 300);
        },
        [] { shots::save("repair-line-form.png"); },
        [] { cancelNewest(form); }, // the line's form
        [] { cancelNewest(form); }, // the repair's
        [] { shots::clickIn(list, QStringLiteral("&Close")); },
        [] { shots::command(-7)->trigger(); }, // Files > Parts
        [] { shots::save("parts-list.png"); },
        [] { shots::clickIn(QStringLiteral("Parts"), QStringLiteral("&Close")); },
        [] { shots::command(-10)->trigger(); }, // Files > Repair categories
        [] { shots::save("part-categories.png"); },
        [] { shots::clickIn(QStringLiteral("Categories of repairs"), QStringLiteral("&Close")); },
        [] { requestFrameClose(); },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"repairs", shots::fleetOf(40, 2), fillFirstRepair, takePictures}};
} // namespace
