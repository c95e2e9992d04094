#include "reports/filtro_fechas.h"

#include "common/picture_validator.h"
#include "common/window_look.h"
#include "common/window_manager.h"
#include "platform/images.h"
#include "platform/program_globals.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace karvento::reports {

namespace {

const Picture& datePicture() {
    static const Picture picture = *Picture::parse("@d6");
    return picture;
}

// An entry of a program-wide date: shows it as day/month/year and stores what is on screen.
ControlBinding dateBinding(std::int32_t& date) {
    return {[&date] { return QString::fromStdString(datePicture().format(std::int64_t(date))); },
            [&date](const QString& text) {
                if (const auto day = datePicture().parseDate(text.toStdString())) date = *day;
            }};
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
        if (dateReportExists(reportNumber_)) dateReports()[std::size_t(reportNumber_ - 1)]();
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
            edit->setValidator(new PictureValidator(datePicture(), edit));
            edit->setToolTip(tip);
            return addControl(edit, ControlKind::Entry, QRect(58, y, 64, 12));
        };
        prompt(QStringLiteral("Start:"), 22);
        start_ = entry(QStringLiteral("Fecha inicial formato: dd/mm/aaaa"), 22);
        prompt(QStringLiteral("End:"), 38);
        end_ = entry(QStringLiteral("Fecha final formato: dd/mm/aaaa"), 38);
        auto* save = new QPushButton(programIcon(QStringLiteral("Sok.ico")), QStringLiteral("Save"));
        save->setToolTip(QStringLiteral("Acepta la captura"));
        save_ = addControl(save, ControlKind::Button, QRect(45, 66, 50, 16));
        FirstField = start_;
        bind(start_, dateBinding(GLO.FECHA1));
        bind(end_, dateBinding(GLO.FECHA2));
    }

private:
    // Enter moves on from the entries as Tab does and presses "Save" (control 7) when it has the focus.
    static WindowSettings settings() {
        WindowSettings s = WindowSettings::separate("FiltroFechas", QStringLiteral("Filter report"));
        s.font = windowFont(QStringLiteral("MS Sans Serif"), 10);
        s.enter = EnterMode::Form;
        s.enterButtons = {7};
        s.designSize = QSize(140, 86);
        return s;
    }

    int reportNumber_;
    int start_ = 0;
    int end_ = 0;
    int save_ = 0;
};

} // namespace

DateReports& dateReports() {
    static DateReports reports;
    return reports;
}

bool dateReportExists(int number) {
    return number >= 1 && number <= int(dateReports().size()) && dateReports()[std::size_t(number - 1)];
}

void FiltroFechas(int reportNumber) {
    FiltroFechasWindow ThisWindow(reportNumber);
    ThisWindow.Run();
}

} // namespace karvento::reports
