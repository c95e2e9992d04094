// Pictures of the vehicle list (each of its tabs), of the vehicle form (each of its tabs) and of the
// fuel-load list and form for the documentation, taken from the running program over a generated fleet. Run
// under a virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs vehicles'
#include "app/main_frame.h"
#include "dictionary/session.h"
#include "shots/shots.h"

#include <QLineEdit>
#include <string>

using namespace karvento;

namespace {

QString shownVehicle; // the vehicle the pictures show

// The first vehicle with a picture, a dealer and fuel loads, repairs and services of its own.
QString vehicleToShow(const QDir& data) {
    Session t(data.path().toStdString());
    for (FileManager* f : {&t.Access.UNIDADES, &t.Access.CARGAS, &t.Access.REPARACIONES, &t.Access.SERVICIOS})
        f->Open();
    auto has = [](FileManager& table, Field& vehicle, const Key& key, const Field& code) {
        vehicle = code;
        return table.Fetch(key) == Level::Benign;
    };
    t.UNI.clear();
    t.Access.UNIDADES.Set(t.UNI.KEYCLAVE);
    while (t.Access.UNIDADES.Next() == Level::Benign) {
        if (t.UNI.FOTO.isBlank() || t.UNI.AGENCIA.isBlank()) continue;
        if (has(t.Access.CARGAS, t.CAR.UNIDAD, t.CAR.KEYUNIDAD, t.UNI.CLAVE) &&
            has(t.Access.REPARACIONES, t.REP.UNIDAD, t.REP.KEYUNIDAD, t.UNI.CLAVE) &&
            has(t.Access.SERVICIOS, t.SER.UNIDAD, t.SER.KEYUNIDAD, t.UNI.CLAVE))
            return QString::fromStdString(t.UNI.CLAVE.text());
    }
    return {};
}

void takePictures() {
    static const QString list = QStringLiteral("Vehicles"), form = QStringLiteral("Change record"),
                         fuel = QStringLiteral("Fuel fill");
    shots::steps({
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            shots::command(-2)->trigger(); // Files > Vehicles
        },
        [] {
            // The locator's entry takes the vehicle's code, as a user types it.
            auto* locator = shots::subWindow(list)->findChild<QLineEdit*>(QStringLiteral("?Locator"));
            locator->setFocus();
            locator->setText(shownVehicle);
            locator->setModified(true);
            emit locator->editingFinished();
        },
        [] { shots::save("vehicles-list.png"); },
        [] { shots::showTab(list, 1); },
        [] { shots::save("vehicles-list-fuel.png"); },
        [] { shots::showTab(list, 2); },
        [] { shots::save("vehicles-list-repairs.png"); },
        [] { shots::showTab(list, 3); },
        [] { shots::save("vehicles-list-services.png"); },
        [] { shots::showTab(list, 0); },
        [] { shots::clickIn(list, QStringLiteral("&Change")); },
        [] { shots::subWindow(form)->move(150, 30); },
        [] { shots::save("vehicle-form-data.png"); },
        [] { shots::showTab(form, 1); },
        [] { shots::save("vehicle-form-insurance.png"); },
        [] { shots::showTab(form, 2); },
        [] { shots::save("vehicle-form-coverage.png"); },
        [] { shots::showTab(form, 3); },
        [] { shots::save("vehicle-form-notes.png"); },
        [] { shots::clickIn(form, QStringLiteral("&Cancel")); },
        [] { shots::clickIn(list, QStringLiteral("&Close")); },
        [] { shots::command(-18)->trigger(); }, // Data entry > Gas filling
        [] { shots::keyInList(fuel, Qt::Key_PageDown); },
        [] { shots::keyInList(fuel, Qt::Key_Down); },
        [] { shots::save("fuel-loads-list.png"); },
        [] { shots::clickIn(fuel, QStringLiteral("&Change")); },
        [] { shots::subWindow(form)->move(200, 40); },
        [] { shots::save("fuel-load-form.png"); },
        [] { shots::clickIn(form, QStringLiteral("&Cancel")); },
        [] { shots::clickIn(fuel, QStringLiteral("&Close")); },
        [] { requestFrameClose(); },
    });
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"vehicles", shots::pictureFleet(),
                                  [](const QDir& data) { shownVehicle = vehicleToShow(data); },
                                  takePictures}};
} // namespace
