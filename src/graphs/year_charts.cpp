/*
 * Builds the annual chart windows: five entry points fill a MonthlyChart and run a
 * MonthlyChartWindow that draws twelve bars of monthly totals, and one runs AccidentChartWindow,
 * which draws a pie of accident totals by vehicle. Both derive from YearChartWindow. It sets the
 * year to today's when the window opens. When "&Chart" is accepted, it calls Update so the typed
 * year reaches year_, then calls the subclass's chart(). Each subclass creates host_ in
 * buildControls, and chart() and the menu actions draw through it afterwards. openFiles records
 * how far opening got, so closeFiles closes only what was opened.
 */
#include "graphs/year_charts.h"

#include "common/busy_cursor.h"
#include "common/window_manager.h"
#include "dictionary/relation_manager.h"
#include "dictionary/session.h"
#include "graphs/chart_passes.h"
#include "platform/chart_host.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "runtime/date.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <optional>

namespace karvento::graphs {

namespace {

// Twelve pipe-separated labels, one per bar, in the order the totals are given to HostChart::bars.
const QString MonthLabels = QStringLiteral("Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec");

// Used as the window font, which also sets the unit size that covering and DialogUnits convert
// with.
QFont arial8() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    return font;
}

// A separate window with the year typed in along its bottom edge and "&Chart" beside it; the chart drawn
// by the chart host at a place of the window. Enter moves on and never charts.
class YearChartWindow : public WindowManager {
public:
    // The settings are built by a lambda that runs at once, inside the base initialiser, so
    // procedure can still be moved into them.
    YearChartWindow(std::string procedure, const QString& caption, QSize design)
        : WindowManager([&] {
            WindowSettings s = WindowSettings::separate(std::move(procedure), caption);
            s.enter = EnterMode::Plain;
            s.font = arial8();
            s.designSize = design;
            return s;
        }()) {}

    int TakeWindowEvent() override {
        const int level = WindowManager::TakeWindowEvent();
        if (level == Level::Benign && event().kind == EventKind::OpenWindow) {
            // If today cannot be turned into a civil date, the year of a default CivilDate is used
            // instead.
            year_ = civilDate(clock().today()).value_or(CivilDate{}).year;
            // Reset shows the new year_ in the bound entry.
            WindowManager::Reset();
        }
        return level;
    }
    int TakeAccepted() override {
        const int level = WindowManager::TakeAccepted();
        if (event().control == chartButton_) {
            // Without Update, chart() would read the year from before the last edit.
            Update();
            chart();
        }
        return level;
    }

protected:
    virtual void chart() = 0;

    // "&Year:" with its entry, "&Chart" and the notice, from the left at `x`, the row's top at `y`.
    void yearRow(int x, int y) {
        auto* prompt = new QLabel(QStringLiteral("&Year:"));
        addControl(prompt, ControlKind::Prompt, {x, y + 2, 20, 10});
        auto* entry = new QLineEdit;
        entry->setObjectName(QStringLiteral("LOC:ANO"));
        const int number = addControl(entry, ControlKind::Entry, {x + 22, y + 1, 25, 10});
        bindPicture(
            number, [this] { return PictureValue{Decimal(std::int64_t{year_})}; },
            [this](const PictureValue& typed) {
                // The setter assumes the "@n4" picture always yields a Decimal alternative.
                year_ = static_cast<int>(std::get<Decimal>(typed).toInt64());
            },
            "@n4");
        prompt->setBuddy(entry);
        prompt->setObjectName(QStringLiteral("?LOC:ANO:Prompt"));
        entry->setAccessibleName(QStringLiteral("Year"));
        // Focus starts on the year entry.
        FirstField = number;
        auto* button = new QPushButton(QStringLiteral("&Chart"));
        button->setObjectName(QStringLiteral("?Chart"));
        // TakeAccepted compares the accepted control against this number.
        chartButton_ = addControl(button, ControlKind::Button, {x + 52, y, 45, 14});
        notice_ = new QLabel;
        notice_->setObjectName(QStringLiteral("LOC:AVISO"));
        // Bound with a getter only, so each refresh shows aviso_ rather than clearing the label.
        bind(addControl(notice_, ControlKind::String, {x + 102, y + 2, 80, 10}),
             {[this] { return aviso_; }, {}});
    }
    // The window units that cover so many pixels.
    QSize covering(QSize pixels) const {
        const DialogUnits units(settings().font);
        // The added unit on each axis leaves a margin so the pixels stay covered after conversion.
        return {units.unitsX(pixels.width()) + 1, units.unitsY(pixels.height()) + 1};
    }
    // The notice, shown at once: the reading that follows keeps the thread.
    void notice(const QString& text) {
        // aviso_ keeps the text so that later refreshes of the bound label show the same notice.
        aviso_ = text;
        notice_->setText(text);
        notice_->repaint();
    }

    // Read by chart() and the spin bindings' neighbours; written by the year entry's binding and
    // on opening.
    int year_ = 0;
    // Null until buildControls of a subclass runs; chart() and the actions assume it exists.
    std::unique_ptr<ChartHost> host_;

private:
    int chartButton_ = 0;
    QLabel* notice_ = nullptr;
    QString aviso_;
};

// What differs between the monthly bar charts.
struct MonthlyChart {
    std::string procedure;
    QString caption;
    // Both pointers must be non-null: chart() dereferences them.
    const Key* dateKey = nullptr;
    const Field* amount = nullptr;
    QString titlePrefix;
    RelationManager* heldOpen = nullptr; // opened with its related tables for as long as the window is
};

class MonthlyChartWindow final : public YearChartWindow {
public:
    explicit MonthlyChartWindow(MonthlyChart chart)
        : YearChartWindow(chart.procedure, chart.caption, {509, 245})
        , chart_(std::move(chart)) {}

protected:
    void buildControls() override {
        // The panel holds the chart's pixels whatever the font makes of a window unit.
        const QSize panel = covering({2 + 780 + 2, 2 + 390 + 2}).expandedTo({519, 222});
        addControl(new QFrame, ControlKind::Region, {-1, 2, panel.width(), panel.height()});
        // The year row sits 3 units below the panel, which starts at y 2.
        const int row = 2 + panel.height() + 3;
        yearRow(6, row);
        // Adding 18 units below the row's top leaves room for the 14-unit-high button.
        growDesign({panel.width() - 10, row + 18});
        host_ = std::make_unique<ChartHost>(content());
    }
    int openFiles() override {
        // Without a manager nothing opens, and opened_ stays false, so closeFiles does nothing.
        if (!chart_.heldOpen) return Level::Benign;
        chart_.heldOpen->SetOpenRelated();
        // Set before Open, so closeFiles closes the manager whenever opening was attempted,
        // whatever Open returned.
        opened_ = true;
        return chart_.heldOpen->Open();
    }
    void closeFiles() override {
        if (opened_) chart_.heldOpen->Close();
        opened_ = false;
    }
    void chart() override {
        MonthTotals months;
        {
            // Scoped to the block, so the normal cursor returns before drawing.
            const BusyCursor busy;
            notice(QStringLiteral("Please wait..."));
            months = monthTotals(*chart_.dateKey, *chart_.amount, year_);
            notice(QString());
        }
        // The rectangle starts inside the panel's 2-pixel border.
        host_->draw(HostChart::bars(QRect(2, 2, 780, 390), MonthLabels,
                                    chart_.titlePrefix + QString::number(year_),
                                    std::vector<Decimal>(months.begin(), months.end())));
    }

private:
    MonthlyChart chart_;
    bool opened_ = false;
};

void runMonthly(MonthlyChart chart) {
    MonthlyChartWindow ThisWindow(std::move(chart));
    ThisWindow.Run();
}

// The accident damage of the chosen vehicles: a pie at X, Y of W by H pixels, which the spin boxes move
// and size from the totals kept; saved as a JPEG, copied or printed from "&Actions".
class AccidentChartWindow final : public YearChartWindow {
public:
    // The choices of "&Actions"; no control has these numbers.
    static constexpr int SaveChoice = -1, CopyChoice = -2, PrintChoice = -3;

    AccidentChartWindow()
        : YearChartWindow("GraficoSiniestrosUnidad", QStringLiteral("Accidents by vehicle - Annual chart"),
                          {503, 240}) {}

    int TakeWindowEvent() override {
        const int level = YearChartWindow::TakeWindowEvent();
        if (level == Level::Benign && event().kind == EventKind::OpenWindow) {
            // Each opening restores the default place and size; Reset shows them in the spin
            // boxes.
            x_ = 5, y_ = 10, w_ = 750, h_ = 370;
            WindowManager::Reset();
        }
        return level;
    }
    int TakeAccepted() override {
        // The base class handles "&Chart" first; the remaining branches cover the menu choices and
        // the spin boxes.
        const int level = YearChartWindow::TakeAccepted();
        const int control = event().control;
        if (control == SaveChoice) {
            // Update brings the spin boxes' values into x_, y_, w_ and h_; save uses w_ and h_ for
            // the image size.
            Update();
            save();
        } else if (control == CopyChoice) {
            Update();
            host_->copyToClipboard();
        } else if (control == PrintChoice) {
            Update();
            host_->print();
        } else if (std::find(spins_.begin(), spins_.end(), control) != spins_.end() && host_->chart()) {
            // Drawn again from the totals kept, at the new place and size; before a chart there is none.
            host_->draw(host_->chart()->movedTo(place()));
        }
        return level;
    }

protected:
    void buildControls() override {
        auto* bar = new QMenuBar(content());
        bar->setNativeMenuBar(false);
        QMenu* actions = bar->addMenu(QStringLiteral("&Actions"));
        actions->setObjectName(QStringLiteral("?Actions"));
        addAction(actions, QStringLiteral("&Save"), QStringLiteral("Save chart"), SaveChoice);
        addAction(actions, QStringLiteral("Copy to cli&pboard"), QStringLiteral("Copy chart to clipboard"),
                  CopyChoice);
        addAction(actions, QStringLiteral("&Print"), QStringLiteral("Print chart"), PrintChoice);
        // Under the menu bar, room for the chart at its first place and size.
        const int top = covering({0, bar->sizeHint().height()}).height();
        // 5+750+5 by 10+370+5 pixels hold the pie at its default place (5, 10) and size (750 by
        // 370), with a margin.
        const QSize room = covering({5 + 750 + 5, 10 + 370 + 5}).expandedTo({503, 212});
        auto* area = new QWidget;
        area->setObjectName(QStringLiteral("?ChartArea"));
        addControl(area, ControlKind::Region, {0, top, room.width(), room.height()});
        // The year row and spin boxes start 4 units below the chart area.
        const int y = top + room.height() + 4;
        growDesign({room.width(), y + 18});
        yearRow(5, y);
        spin(QStringLiteral("X:"), QStringLiteral("X"), x_, 190, y);
        spin(QStringLiteral("Y:"), QStringLiteral("Y"), y_, 240, y);
        spin(QStringLiteral("Width:"), QStringLiteral("W"), w_, 290, y);
        spin(QStringLiteral("Height:"), QStringLiteral("H"), h_, 352, y);
        host_ = std::make_unique<ChartHost>(area);
        // The menu bar's width is given in pixels, converted from the area's width in units.
        bar->setGeometry(0, 0, DialogUnits(settings().font).x(room.width()), bar->sizeHint().height());
    }
    int openFiles() override {
        Session& t = session();
        t.Relate.SINIESTR.SetOpenRelated();
        // After SINIESTR is attempted opened_ is 1, and after CLAVEGRA it is 2. If SINIESTR fails,
        // the method returns with 1, and only SINIESTR is closed.
        ++opened_;
        if (const int rc = t.Relate.SINIESTR.Open(); rc != Level::Benign) return rc;
        ++opened_;
        return t.Relate.CLAVEGRA.Open();
    }
    void closeFiles() override {
        Session& t = session();
        // Closes in reverse order of opening.
        if (opened_ > 1) t.Relate.CLAVEGRA.Close();
        if (opened_ > 0) t.Relate.SINIESTR.Close();
        opened_ = 0;
    }
    void chart() override {
        // The totals come from the year in year_; the spin boxes later redraw them through
        // host_->chart().
        const AccidentTotals totals = accidentTotals(year_);
        host_->draw(HostChart::pie(place(), QStringLiteral("Accidents by vehicle ") + QString::number(year_),
                                   totals.vehicles, totals.totals));
        WindowManager::Reset(true);
    }

private:
    QRect place() const { return {x_, y_, w_, h_}; }

    void addAction(QMenu* menu, const QString& text, const QString& status, int choice) {
        QAction* action = menu->addAction(text);
        action->setStatusTip(status);
        QObject::connect(action, &QAction::triggered, content(),
                         [this, choice] { post(EventKind::Accepted, choice); });
    }
    void spin(const QString& text, const QString& name, int& variable, int x, int y) {
        auto* prompt = new QLabel(text);
        // "Width:" and "Height:" get 26 units; "X:" and "Y:" get 10. The box is placed right after
        // the prompt.
        const int promptWidth = text.size() > 3 ? 26 : 10;
        addControl(prompt, ControlKind::Prompt, {x, y + 2, promptWidth - 2, 10});
        auto* box = new QSpinBox;
        box->setObjectName(name);
        box->setRange(-999999, 9999999);
        const int number = addControl(box, ControlKind::Spin, {x + promptWidth, y + 1, 34, 11});
        // TakeAccepted redraws the chart when any of these control numbers is accepted.
        spins_.push_back(number);
        prompt->setBuddy(box);
        // The lambdas hold a reference to a member of this window, so the binding lives no longer
        // than the window.
        bind(number, {[&variable] { return QString::number(variable); },
                      [&variable](const QString& shown) { variable = shown.toInt(); }});
    }
    void save();

    int x_ = 5, y_ = 10, w_ = 750, h_ = 370;
    std::vector<int> spins_;
    int opened_ = 0;
};

// Examples: "chart" becomes "chart.jpg" and "x.JPG" is kept. "chart.png" is refused because its
// fourth-to-last character is a dot, while "report.jpeg" becomes "report.jpeg.jpg".
void AccidentChartWindow::save() {
    FileDialogRequest request{QStringLiteral("Save as"), QStringLiteral("*.jpg"),
                              QDir::current().absoluteFilePath(QStringLiteral("graficos"))};
    const std::optional<ChosenFile> chosen = fileDialogs().saveFile(request);
    // Cancelling the dialog writes nothing.
    if (!chosen) return;
    QString name = chosen->path.trimmed();
    if (name.right(4).toUpper() != QLatin1String(".JPG")) {
        if (name.size() >= 4 && name.at(name.size() - 4) == QLatin1Char('.')) {
            messageBoxes().show(
                {"", "Invalid file type: " + name.toStdString(), BoxIcon::None, ButtonOk, ButtonOk});
            return;
        }
        name += QStringLiteral(".jpg");
    }
    if (!mayWriteCompleted(QStringLiteral("Save as"), chosen->path.trimmed(), name)) return;
    // The image is saved at w_ by h_, the pie's current size; on failure the reason is reported.
    if (const Written written = host_->saveJpeg(name, QSize(w_, h_)); !written)
        tellNotWritten("Save as", QStringLiteral("chart"), name, written.reason);
}

} // namespace

void GraficoConsumoGralCombus() {
    Session& t = session();
    runMonthly({"GraficoConsumoGralCombus", QStringLiteral("MPG"), &t.CAR.KEYFECHA, &t.CAR.IMPORTE,
                QStringLiteral("Annual Fuel Consumption ")});
}

void GraficoReparacionesGral() {
    Session& t = session();
    runMonthly({"GraficoReparacionesGral", QStringLiteral("Repairs - Annual chart"), &t.REP.KEYFECHA,
                &t.REP.TOTAL, QStringLiteral("Repairs ")});
}

void GraficoInfraccionesAnual() {
    Session& t = session();
    runMonthly({"GraficoInfraccionesAnual", QStringLiteral("Tickets - Annual chart"), &t.INF.KEYFECHA,
                &t.INF.IMPORTE, QStringLiteral("Tickets ")});
}

// This is the only monthly chart whose window holds SINIESTR and its related tables open.
void GraficoSiniestrosAnual() {
    Session& t = session();
    runMonthly({"GraficoSiniestrosAnual", QStringLiteral("Accidents - Annual charts"), &t.SIN.KEYFECHA,
                &t.SIN.MONTODANOS, QStringLiteral("Accidents "), &t.Relate.SINIESTR});
}

void GraficoReparacionesUnidad() {
    Session& t = session();
    runMonthly({"GraficoReparacionesUnidad", QStringLiteral("Repairs by vehicle - Annual chart"),
                &t.REP.KEYFECHA, &t.REP.TOTAL, QStringLiteral("Reparaciones ")});
}

// Draws the pie of accident damage by vehicle for the typed year.
void GraficoSiniestrosUnidad() {
    AccidentChartWindow ThisWindow;
    ThisWindow.Run();
}

} // namespace karvento::graphs
