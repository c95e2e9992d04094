// Pictures of the charts for the documentation (the repairs per workshop as a pie, the MPG line of a
// vehicle, the monthly fuel bars of a year, the accident chart with its picker), taken from the running
// program over a generated fleet. Run under a virtual display with a window manager:
//   xvfb-run -a -s "-screen 0 1280x800x24" sh -c 'openbox & build/shots docs charts'
#include "app/main_frame.h"
#include "common/browse_box.h"
#include "dictionary/session.h"
#include "platform/program_globals.h"
#include "runtime/date.h"
#include "shots/shots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace karvento;

namespace {

std::string firstVehicle;

QWidget* separate(const QString& title) {
    return shots::shownWindow(title);
}

void pressIn(QWidget* window, const QString& text) {
    for (QPushButton* b : window ? window->findChildren<QPushButton*>() : QList<QPushButton*>{})
        if (b->text() == text) b->click();
}

void closeSeparate(const QString& title) {
    if (QWidget* w = separate(title)) w->close();
}

void takePictures() {
    static const QString pie = QStringLiteral("Repairs by workshop store"),
                         fuelPie = QStringLiteral("Fuel fill bye vehicle chart"),
                         mpg = QStringLiteral("MPG Chart"), bars = QStringLiteral("MPG"),
                         picker = QStringLiteral("Vehicles to graph"),
                         accidents = QStringLiteral("Accidents by vehicle - Annual chart");
    static const int lastYear = civilDate(karvento::clock().today())->year - 1;
    std::vector<std::function<void()>> steps{
        [] {
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            GLO.FECHA1 = dayNumber(lastYear, 1, 1);
            shots::command(-86)->trigger(); // Charts > Repairs > By workshop store
        },
        [] { shots::save("chart-repairs-by-workshop.png"); },
        [] { closeSeparate(pie); },
        [] { shots::command(-89)->trigger(); }, // Charts > Fuel fills > By vehicle: a slice a vehicle
        [] { shots::save("chart-fuel-by-vehicle.png"); },
        [] { closeSeparate(fuelPie); },
        [] {
            GLO.CLAVE1 = firstVehicle;
            GLO.FECHA1 = dayNumber(lastYear, 1, 1);
            GLO.FECHA2 = dayNumber(lastYear, 12, 31);
            shots::command(-82)->trigger(); // Charts > MPG
        },
        [] { shots::save("chart-mpg.png"); },
        [] { closeSeparate(mpg); },
        [] { shots::command(-88)->trigger(); }, // Charts > Fuel fills > Annual
        [] {
            if (auto* year = separate(bars) ? separate(bars)->findChild<QLineEdit*>("LOC:ANO") : nullptr)
                year->setText(QString::number(lastYear));
            pressIn(separate(bars), QStringLiteral("&Chart"));
        },
        [] { shots::save("chart-fuel-annual.png"); },
        [] { closeSeparate(bars); },
        [] { shots::command(-97)->trigger(); }, // Charts > Accidents > By vehicle
    };
    // The generated fleet has ten vehicles chosen already: "&Add" is off.
    steps.push_back([] { shots::keyIn(picker, QStringLiteral("BRW1"), Qt::Key_Down); });
    steps.push_back([] { shots::save("chart-accident-picker.png"); });
    steps.push_back([] { shots::clickIn(picker, QStringLiteral("&Graph")); });
    steps.push_back([] {
        if (auto* year =
                separate(accidents) ? separate(accidents)->findChild<QLineEdit*>("LOC:ANO") : nullptr)
            year->setText(QString::number(lastYear));
        pressIn(separate(accidents), QStringLiteral("&Chart"));
    });
    steps.push_back([] { shots::save("chart-accidents-by-vehicle.png"); });
    steps.push_back([] { closeSeparate(accidents); });
    steps.push_back([] { shots::clickIn(picker, QStringLiteral("&Close")); });
    steps.push_back([] { requestFrameClose(); });
    shots::steps(steps);
}

} // namespace

namespace {
const shots::RegisteredTour tour{{"charts",
                                  [] {
                                      FleetOptions fleet = shots::fleetOf(40, 3, 24);
                                      fleet.accidents = 400;
                                      return fleet;
                                  }(),
                                  [](const QDir& data) {
                                      Session t(data.path().toStdString());
                                      t.Access.UNIDADES.Open();
                                      t.UNI.clear();
                                      t.Access.UNIDADES.Set(t.UNI.KEYCLAVE);
                                      if (t.Access.UNIDADES.Next() == Level::Benign)
                                          firstVehicle = t.UNI.CLAVE.text();
                                  },
                                  takePictures}};
} // namespace
