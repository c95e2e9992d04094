#include "reports/filtro_fechas.h"

#include "common/window_look.h"
#include "common/window_manager.h"
#include "platform/images.h"
#include "platform/program_globals.h"
#include "reports/report_numbers.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <variant>

namespace karvento::reports {

namespace {

// An entry of a program-wide date, shown as day/month/year.
void bindDate(WindowManager& window, int control, std::int32_t& date) {
    window.bindPicture(
        control, [&date] { return PictureValue{std::int64_t{date}}; },
        [&date](const PictureValue& day) { date = static_cast<std::int32_t>(std::get<std::int64_t>(day)); },
        "@d6");
}

class FiltroFechasWindow : public WindowManager {
public:
    explicit FiltroFechasWindow(int reportNumber)
        : WindowManager(settings())
        , reportNumber_(reportNumber) {}

    int TakeAccepted() override {
        const int level = WindowManager::TakeAccepted();
        if (event().control != save_) return level;
        Update(); // the dates on screen, an entry still being edited included
        if (const NumberedReport* report = numberedReport(ReportFilter::Dates, reportNumber_)) {
            const NumberedReport run = *report; // the table may change while the report runs
            run();
        }
        return level;
    }

protected:
    void buildControls() override {
        QFont arial = windowFont(QStringLiteral("Arial"), 8);
        QFont boldArial = arial;
        boldArial.setBold(true);

        auto* panel = new QFrame;
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        addControl(panel, ControlKind::Region, QRect(4, 4, 132, 56));
        auto* group = new QGroupBox(QStringLiteral("Dates:"));
        group->setFont(boldArial);
        addControl(group, ControlKind::Group, QRect(10, 8, 120, 48));
        const auto prompt = [&](const QString& text, int y) {
            auto* label = new QLabel(text);
            label->setFont(arial);
            addControl(label, ControlKind::Prompt, QRect(18, y + 2, 36, 10));
        };
        const auto entry = [&](const QString& tip, int y) {
            auto* edit = new QLineEdit;
            edit->setToolTip(tip);
            return addControl(edit, ControlKind::Entry, QRect(58, y, 64, 12));
        };
        prompt(QStringLiteral("Start:"), 22);
        start_ = entry(QStringLiteral("Fecha inicial formato: dd/mm/aaaa"), 22);
        prompt(QStringLiteral("End:"), 38);
        end_ = entry(QStringLiteral("Fecha final formato: dd/mm/aaaa"), 38);
        auto* save = new QPushButton(programIcon(QStringLiteral("Sok.ico")), QStringLiteral("Save"));
        save->setToolTip(QStringLiteral("Acepta la captura"));
        save_ = addEnterButton(save, QRect(45, 66, 50, 16));
        FirstField = start_;
        bindDate(*this, start_, GLO.FECHA1);
        bindDate(*this, end_, GLO.FECHA2);
    }

private:
    // Enter moves on from the entries as Tab does and presses "Save" when it has the focus.
    static WindowSettings settings() {
        WindowSettings s = WindowSettings::separate("FiltroFechas", QStringLiteral("Filter report"));
        s.font = windowFont(QStringLiteral("MS Sans Serif"), 10);
        s.enter = EnterMode::Form;
        s.designSize = QSize(140, 86);
        return s;
    }

    int reportNumber_;
    int start_ = 0;
    int end_ = 0;
    int save_ = 0;
};

} // namespace

void FiltroFechas(int reportNumber) {
    FiltroFechasWindow ThisWindow(reportNumber);
    ThisWindow.Run();
}

} // namespace karvento::reports
