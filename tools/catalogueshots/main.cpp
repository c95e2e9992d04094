// Pictures of the driver list and the driver form (its three tabs), the dealer form's contacts and the
// insurance policies for the documentation, taken from the running program over a generated fleet. Run under
// a virtual display:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/catalogueshots docs
#include "app/main_frame.h"
#include "dictionary/session.h"
#include "fleet/fleet_fixture.h"
#include "runtime/date.h"
#include "shots/shots.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

using namespace karvento;

namespace {

QDir out;
bool allSaved = true;

// A portrait for the first driver: drawn, so that no picture file has to be kept in the sources.
QString drawPortrait(const QDir& data) {
    QImage image(240, 300, QImage::Format_RGB32);
    image.fill(QColor(0x9c, 0xc3, 0xe6));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x3e, 0x4e));
    p.drawEllipse(QRect(30, 190, 180, 180)); // shoulders
    p.setBrush(QColor(0xe0, 0xb4, 0x8c));
    p.drawEllipse(QRect(70, 60, 100, 120)); // face
    p.setBrush(QColor(0x3b, 0x2a, 0x1e));
    p.drawChord(QRect(66, 50, 108, 80), 0, 180 * 16); // hair
    p.end();
    const QString path = data.filePath(QStringLiteral("CH0001.jpg"));
    image.save(path, "JPG");
    return path;
}

// The generated drivers carry a code, a name and an insurer; the first one gets the rest of its record.
void completeFirstDriver(const QDir& data) {
    Session t(data.path().toStdString());
    t.Access.CHOFERES.Open();
    t.CHO.clear();
    t.Access.CHOFERES.Set(t.CHO.KEYCLAVE);
    if (t.Access.CHOFERES.Next() != Level::Benign) return;
    t.Access.CHOFERES.watch();
    t.CHO.NOMBRE = "Ana Ruiz Salinas";
    t.CHO.DIRECCION = "Hidalgo 512, Centro";
    t.CHO.LICENCIA = "NL-778-2231";
    t.CHO.POLIZA = "P-100-2026";
    t.CHO.INICIO_SEGURO = dayNumber(2026, 3, 5);
    t.CHO.VENCE_SEGURO = dayNumber(2027, 3, 4);
    t.CHO.FORMA_DE_PAGO = "Quarterly";
    t.CHO.COBERTURA = "Amplia";
    t.CHO.DEDUCIBLE = *Decimal::parse("50");
    t.CHO.LIMITE_MAXIMO = *Decimal::parse("250000");
    t.CHO.PRIMA = *Decimal::parse("1234.50");
    t.CHO.FOTO = drawPortrait(data).toStdString();
    t.Access.CHOFERES.Update();
    t.Access.CHOFERES.Close();
}

QMdiSubWindow* subWindow(const QString& title) {
    for (QMdiSubWindow* sub : frameWindow()->findChild<QMdiArea*>()->subWindowList())
        if (sub->windowTitle() == title) return sub;
    return nullptr;
}

void clickIn(const QString& title, const QString& text) {
    QMdiSubWindow* window = subWindow(title);
    for (QPushButton* b : window ? window->findChildren<QPushButton*>() : QList<QPushButton*>{})
        if (b->text() == text) b->click();
}

void save(const char* name) {
    allSaved = shots::saveScreen(out, name) && allSaved;
}

void takePictures() {
    shots::steps({
        [] {
            if (!frameWindow()) return;
            frameWindow()->setGeometry(frameWindow()->screen()->geometry());
            shots::command(-5)->trigger(); // Files > Drivers
        },
        [] {
            if (QMdiSubWindow* list = subWindow(QStringLiteral("Drivers"))) list->resize(520, 420);
        },
        [] { save("drivers-list.png"); },
        [] {
            QMdiSubWindow* list = subWindow(QStringLiteral("Drivers"));
            for (QPushButton* b : list ? list->findChildren<QPushButton*>() : QList<QPushButton*>{})
                if (b->text() == QStringLiteral("&Change")) b->click();
        },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record"))) form->move(540, 10);
        },
        [] { save("driver-form-data.png"); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record")))
                form->findChild<QTabWidget*>()->setCurrentIndex(1);
        },
        [] { save("driver-form-insurance.png"); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record")))
                form->findChild<QTabWidget*>()->setCurrentIndex(2);
        },
        [] { save("driver-form-picture.png"); },
        // The first dealer's contacts, and the insurance policies.
        [] { clickIn(QStringLiteral("Change record"), QStringLiteral("&Cancel")); },
        [] { clickIn(QStringLiteral("Drivers"), QStringLiteral("&Close")); },
        [] { shots::command(-14)->trigger(); }, // Files > Car sellers
        [] { clickIn(QStringLiteral("Car sellers"), QStringLiteral("&Change")); },
        [] {
            if (QMdiSubWindow* form = subWindow(QStringLiteral("Change record")))
                form->findChild<QTabWidget*>()->setCurrentIndex(1);
        },
        [] { save("dealer-form-contacts.png"); },
        [] { clickIn(QStringLiteral("Change record"), QStringLiteral("&Cancel")); },
        [] { clickIn(QStringLiteral("Car sellers"), QStringLiteral("&Close")); },
        [] { shots::command(-37)->trigger(); }, // Views > Insurance policy
        [] { save("insurance-policies.png"); },
        [] { requestFrameClose(); },
    });
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<QDir> folder = shots::outputFolder(argc, argv);
    if (!folder) return 2;
    out = *folder;
    FleetOptions fleet;
    fleet.vehicles = 40;
    fleet.years = 1;
    fleet.fuelLoadsPerVehicleYear = 2;
    const int result = shots::runOverFleet(argv[0], fleet, completeFirstDriver, takePictures);
    return result == 0 && allSaved ? 0 : 1;
}
