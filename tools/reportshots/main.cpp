// Pictures of the drivers' listing for the documentation: the preview as the screen shows it and the first
// page of its PDF. The listing runs as the program runs it, on a logical thread of its own. Run under a
// virtual display:
//   xvfb-run -s "-screen 0 1280x900x24" ./reportshots docs
#include "common/thread_sessions.h"
#include "dictionary/session.h"
#include "platform/fiber_dispatch.h"
#include "platform/file_dialog.h"
#include "platform/ini_file.h"
#include "platform/program_globals.h"
#include "reports/catalogue_listings.h"
#include "reports/engine/preview_window.h"
#include "runtime/date.h"
#include "runtime/logical_thread.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

using namespace karvento;
using namespace karvento::reports;

namespace {

// Writes four drivers into the CHOFERES table of a fresh data folder; each record is cleared
// before it is filled, so no field carries over from the driver before. Insurance runs from March
// 5 of the start year to March 4 of the next.
void addDrivers(const std::string& directory) {
    const struct {
        const char *code, *name, *address, *licence, *insurer, *policy;
        int startYear;
        const char *payment, *coverage, *deductible, *limit, *premium;
    } drivers[] = {
        {"C001", "Ana Ruiz Salinas", "Hidalgo 512, Centro", "NL-778-2231", "A01", "P-100-2007", 2007, "Anual",
         "Amplia", "5", "250000", "1234.50"},
        {"C002", "Luis Mora Treviño", "Av. Constitución 40", "NL-912-0045", "A02", "QN-88123", 2006,
         "Semestral", "Limitada", "10", "150000", "860"},
        {"C003", "Rosa Garza Peña", "Morelos 7, San Pedro", "NL-331-7789", "A01", "P-100-2011", 2008, "Anual",
         "Amplia", "999.99", "500000", "2450.75"},
        {"C004", "Jorge Leal Cantú", "Juárez 1020", "NL-556-1200", "A03", "HDI-5521", 2007, "Mensual",
         "Responsabilidad civil", "100", "80000", "390"},
    };
    Session t(directory);
    t.Access.CHOFERES.Open();
    for (const auto& d : drivers) {
        t.CHO.clear();
        t.CHO.CLAVE = d.code;
        t.CHO.NOMBRE = d.name;
        t.CHO.DIRECCION = d.address;
        t.CHO.LICENCIA = d.licence;
        t.CHO.ASEGURADORA = d.insurer;
        t.CHO.POLIZA = d.policy;
        t.CHO.INICIO_SEGURO = dayNumber(d.startYear, 3, 5);
        t.CHO.VENCE_SEGURO = dayNumber(d.startYear + 1, 3, 4);
        t.CHO.FORMA_DE_PAGO = d.payment;
        t.CHO.COBERTURA = d.coverage;
        t.CHO.DEDUCIBLE = *Decimal::parse(d.deductible);
        t.CHO.LIMITE_MAXIMO = *Decimal::parse(d.limit);
        t.CHO.PRIMA = *Decimal::parse(d.premium);
        t.Access.CHOFERES.Insert();
    }
    t.Access.CHOFERES.Close();
}

// The first visible top-level widget for which PreviewWindow::of finds a preview; null while the
// report has shown none.
PreviewWindow* openPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* preview = PreviewWindow::of(w); preview && w->isVisible()) return preview;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    QTemporaryDir data;
    // The drivers are written before the thread sessions are installed over the same folder.
    addDrivers(data.path().toStdString());
    installFiberDispatch();
    installThreadSessions(data.path().toStdString());
    INIMgr().init(data.filePath(QStringLiteral("Tolmarine.INI")));
    GLO.EMPRESA = "Transportes del Norte";

    bool ended = false;
    // ended turns true once ReporteChoferes returns; the poll takes that as no preview and quits
    // with result still 1.
    Scheduler::instance().start([&ended] {
        ReporteChoferes();
        ended = true;
    });

    int result = 1;
    QTimer poll;
    // Runs every 50 ms until either the report has ended or a visible preview appears; then
    // polling stops and the preview is given the screen.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ended) return app.quit(); // no preview came
        PreviewWindow* preview = openPreview();
        if (!preview) return;
        poll.stop();
        // Without a window manager nothing maximises the preview: give it the screen.
        preview->outer()->setGeometry(app.primaryScreen()->availableGeometry());
        // The 1.5 s wait gives the preview time to draw before the whole screen is grabbed.
        QTimer::singleShot(1500, [&app, &out, preview, &result, &data] {
            const bool shot =
                app.primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("report-preview.png")));
            const QString pdf = data.filePath(QStringLiteral("ReporteChoferes.PDF"));
            {
                // The answer object lives only for the saveAs call, and is gone before pdftoppm
                // reads the file.
                const FixedFileAnswer answer(pdf);
                preview->saveAs(ReportOutput::Pdf);
            }
            QProcess pdftoppm;
            // pdftoppm renders only page 1 at 96 dpi, and -singlefile writes it as
            // report-choferes.png with no page suffix.
            pdftoppm.start(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                            QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                            out.filePath(QStringLiteral("report-choferes"))});
            // Waits up to 30 s; the result is 0 only when both the screen grab and the conversion
            // succeeded.
            const bool page = pdftoppm.waitForFinished(30000) && pdftoppm.exitCode() == 0;
            result = shot && page ? 0 : 1;
            preview->outer()->close();
            app.quit();
        });
    });
    poll.start(50);
    app.exec();
    // These run after the event loop ends and before data's destructor removes the temporary
    // folder.
    Scheduler::instance().unwindAll();
    INIMgr().kill();
    return result;
}
