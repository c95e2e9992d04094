/*
 * Chart windows over a date range. Each public procedure describes one chart as a RangeChart
 * (window, tables, titles, settings and the pass that yields its nodes), and runRangeChart shows
 * it in a RangeChartWindow. The window lays out date entries bound to GLO.FECHA1 and GLO.FECHA2,
 * plus a vehicle combo bound to GLO.CLAVE1 for the MPG chart. It opens the tables in order and
 * puts a RangeGraph in its ?GRAPH region. Each Reset refreshes the graph, whose BeginRefresh runs
 * the pass again with the GLO values of that moment. The Chart button, a vehicle choice and the
 * window's opening all end in a Reset.
 */
#include "graphs/range_charts.h"

#include "common/date_entry.h"
#include "common/window_drop_combo.h"
#include "common/window_manager.h"
#include "dictionary/relation_manager.h"
#include "dictionary/session.h"
#include "graphs/chart_passes.h"
#include "platform/graph_class.h"
#include "platform/graph_panel.h"
#include "platform/program_globals.h"
#include "reports/engine/chart_preview.h"
#include "runtime/date.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace karvento::graphs {

namespace {

const QColor DarkRed(128, 0, 0);

// What one chart window of the date range draws and how.
struct RangeChart {
    WindowSettings window;
    // When true, SetOpenRelated is called on the manager before it is opened.
    std::vector<std::pair<RelationManager*, bool>> tables; // opened with their related tables, or alone
    QString title;                                         // above the chart
    QString series;
    std::function<std::vector<GraphNode>()> nodes; // the pass, read anew at each drawing
    // Runs at the end of SetDefault, so what it sets replaces the shared settings.
    std::function<void(GraphSettings&)> settings;  // beside the settings every chart of the range shares
    bool vehicleCombo = false;                     // the vehicle chosen in GLO:CLAVE1
    bool todayAtOpen = true;                       // GLO:FECHA2 becomes today once the window is open
};

// The chart object: the shared settings, then the chart's own; its series filled by the pass.
class RangeGraph final : public GraphClass {
public:
    explicit RangeGraph(const RangeChart& chart)
        : chart_(chart) {}

protected:
    void SetDefault() override {
        // Base defaults come first, then those every range chart shares, then the chart's own; in
        // that order, each can override the one before.
        GraphClass::SetDefault();
        GraphSettings& s = settings();
        GraphType(GraphKind::Pie, false);
        s.subType = GraphSubType::Plain;
        s.figure = GraphFigure::Bar;
        Title().SetText(chart_.title);
        Title().SetFontSize(16);
        s.threeD = true;
        s.zoom = 100;
        s.legend = LegendPlace::Bottom;
        s.legendBox = true;
        s.wallpaper = WallpaperMode::Tiled;
        s.axisStyle = AxisStyle::None;
        s.axisScale = AxisScale::Linear;
        s.scaleMinMax = true;
        s.grid = true;
        s.gridX = s.gridY = false;
        s.axisNames = true;
        s.yAxisColour = Qt::black;
        s.autoSwap = true;
        s.marker = NodeMarker::Triangle;
        s.nodeValues = true;
        s.nodeLabels = s.nodeMinMax = s.nodeTextBackground = s.nodeTextBestPlace = false;
        s.toolTips = false;
        s.menu = true;
        s.printing = GraphPrinting{};
        s.saveWithTypeExtension = true;
        if (chart_.settings) chart_.settings(s);
    }
    int BeginRefresh() override {
        GraphAdd(chart_.series, GraphKind::Line);
        GraphFill(DarkRed);
        // nodes() runs the pass again on each refresh, and the series is looked up again before
        // each node is added to it.
        for (const GraphNode& node : chart_.nodes()) {
            GraphSearch(chart_.series, true);
            NodeAdd(node.y, node.x, node.type, node.name, node.cluster);
        }
        return GraphClass::BeginRefresh();
    }

private:
    // Refers to RangeChartWindow's own chart_, which is declared before graph_ and so is built
    // first.
    const RangeChart& chart_;
};

// Tells the chart's thread each time its window becomes the active one: the chart is drawn anew then.
class ActivationWatch final : public QObject {
public:
    explicit ActivationWatch(WindowManager& window)
        : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) window_.post(EventKind::GainFocus);
        // The event is passed on, not consumed; the filter only adds the posted GainFocus.
        return QObject::eventFilter(watched, event);
    }

private:
    WindowManager& window_;
};

class RangeChartWindow final : public WindowManager {
public:
    explicit RangeChartWindow(RangeChart chart)
        : WindowManager(chart.window)
        , chart_(std::move(chart))
        , graph_(chart_) {}

    void Reset(bool force = false) override {
        WindowManager::Reset(force);
        graph_.Refresh(true);
    }
    int TakeEvent() override {
        // The graph sees each event before the window handles it.
        graph_.TakeEvent();
        return WindowManager::TakeEvent();
    }
    int TakeAccepted() override {
        const int level = WindowManager::TakeAccepted();
        if (event().control == chartButton_) {
            // The pass reads the dates from GLO when Reset refreshes the graph, so Update comes
            // first.
            Update();
            Reset();
        }
        return level;
    }
    int TakeWindowEvent() override {
        const int level = WindowManager::TakeWindowEvent();
        if (level != Level::Benign || event().kind != EventKind::OpenWindow) return level;
        // Drawn with the range as the window found it, then again up to today when the chart asks so.
        Reset();
        // With todayAtOpen, the end date becomes today and the graph is drawn again. The base
        // Reset is called rather than this class's, which would refresh a third time. The MPG
        // chart keeps the dates it found.
        if (chart_.todayAtOpen) {
            GLO.FECHA2 = clock().today();
            graph_.Refresh(true);
            WindowManager::Reset();
        }
        return Level::Benign;
    }
    int Kill() override {
        // The filter is taken off the outer window before the graph and the base window are
        // killed.
        if (watch_ && outer()) outer()->removeEventFilter(watch_.get());
        graph_.Kill();
        return WindowManager::Kill();
    }

protected:
    void buildControls() override {
        addControl(new QFrame, ControlKind::Region, {3, 6, 509, 214});
        // With the vehicle combo, the group has no title and is 85 high instead of 70, to hold the
        // extra row.
        addControl(new QGroupBox(chart_.vehicleCombo ? QString() : QStringLiteral("Dates:")),
                   ControlKind::Group, {10, 9, 117, chart_.vehicleCombo ? 85 : 70});
        if (chart_.vehicleCombo) {
            Session& t = session();
            prompt(QStringLiteral("&Vehicle:"), {16, 19, 30, 10});
            WindowDropComboSettings vehicles;
            vehicles.order = &t.UNI.KEYCLAVE;
            vehicles.columns = {BrowseColumn::of("Clave", "@s10", t.UNI.CLAVE).sized(35),
                                BrowseColumn::of("Descripcion", "@s40", t.UNI.DESCRIPCION).sized(160)};
            vehicles.variable = TextVariable::of(GLO.CLAVE1);
            vehicles.picture = "@s10";
            vehicles.storesAtReset = true;
            // Choosing a vehicle resets the window, which redraws the chart for that vehicle.
            vehicles.chosen = [this] { Reset(); };
            combo_ = std::make_unique<WindowDropCombo>(*this, std::move(vehicles),
                                                       QStringLiteral("GLO:CLAVE1"), QRect{48, 19, 50, 10});
            buddy(combo_->combo());
        }
        // The end date sits 16 below the start and the Chart button 34 below it: a start of 24
        // gives 40 and 58, and a start of 36 gives 52 and 70.
        const int start = chart_.vehicleCombo ? 36 : 24; // the dates move down under the vehicle
        dateRow(QStringLiteral("Start:"), GLO.FECHA1, QStringLiteral("GLO:FECHA1"), start);
        dateRow(QStringLiteral("End:"), GLO.FECHA2, QStringLiteral("GLO:FECHA2"), start + 16);
        auto* chart = new QPushButton(QStringLiteral("&Chart"));
        chart->setObjectName(QStringLiteral("?Chart"));
        chartButton_ = addControl(chart, ControlKind::Button, {42, start + 34, 47, 14});
        region_ = new QFrame;
        region_->setObjectName(QStringLiteral("?GRAPH"));
        addControl(region_, ControlKind::Region, {131, 13, 371, 196});
        addControl(new QPushButton, ControlKind::Button, {464, 223, 47, 14}, 0, ControlRole::Close);
        // Focus starts on the combo when there is one, and otherwise on the start date.
        FirstField = chart_.vehicleCombo ? combo_->number() : numberNamed(QStringLiteral("GLO:FECHA1"));
    }
    int openFiles() override {
        for (auto& [table, related] : chart_.tables) {
            if (related) table->SetOpenRelated();
            const int rc = table->Open();
            ++opened_; // counted open even when it failed: it closes again
            // The first failure stops the loop, so the tables after it are neither opened nor
            // closed.
            if (rc != Level::Benign) return rc;
        }
        return Level::Benign;
    }
    void closeFiles() override {
        // Closes the counted tables in reverse order of opening, the failed one included.
        for (; opened_ > 0; --opened_)
            chart_.tables[opened_ - 1].first->Close();
    }
    void afterOpen() override {
        // Notifications from the graph reach the window's thread as a posted Gesture event.
        graph_.setNotify([this] { post(EventKind::Gesture); });
        graph_.setPrintHook([](const ChartPrintPage& page) { reports::previewChartPage(page); });
        graph_.Init(region_, QMargins(2, 2, 2, 2));
        // The watch is kept as a member so that Kill can remove it from the outer window.
        watch_ = std::make_unique<ActivationWatch>(*this);
        outer()->installEventFilter(watch_.get());
    }

private:
    // Leaves the label in label_ for the next buddy call, so each prompt must be followed by buddy
    // before the next prompt.
    void prompt(const QString& text, QRect at) {
        label_ = new QLabel(text);
        addControl(label_, ControlKind::Prompt, at);
    }
    void buddy(QWidget* control) {
        label_->setBuddy(control);
        // The label's name follows the control's, as in "?GLO:FECHA1:Prompt". The accessible name
        // drops the ampersand and the colon, so "&Vehicle:" gives "Vehicle".
        label_->setObjectName(QStringLiteral("?") + control->objectName() + QStringLiteral(":Prompt"));
        control->setAccessibleName(label_->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    }
    void dateRow(const QString& text, std::int32_t& date, const QString& name, int y) {
        prompt(text, {17, y, 28, 10});
        auto* entry = new QLineEdit;
        entry->setObjectName(name);
        // The entry edits the GLO date through the reference passed in.
        bindDate(*this, addControl(entry, ControlKind::Entry, {48, y, 45, 10}), DateVariable::of(date));
        buddy(entry);
    }

    RangeChart chart_;
    RangeGraph graph_;
    std::unique_ptr<WindowDropCombo> combo_;
    std::unique_ptr<ActivationWatch> watch_;
    QFrame* region_ = nullptr;
    QLabel* label_ = nullptr; // the prompt waiting for the control it names
    int chartButton_ = 0;
    std::size_t opened_ = 0;
};

void runRangeChart(RangeChart chart) {
    // Every range chart gets the same separate, fixed-size window, whatever its settings held.
    chart.window.kind = WindowKind::Separate;
    chart.window.enter = EnterMode::Plain;
    chart.window.resizable = false;
    chart.window.designSize = {516, 240};
    RangeChartWindow ThisWindow(std::move(chart));
    ThisWindow.Run();
}

// A pie's slices: one per code within the date range, the slice's x its number or its code read as one.
std::function<std::vector<GraphNode>()> slices(GroupedAmounts what, bool codeAsX) {
    // Copies what and codeAsX; the dates are read from GLO each time the pass runs, not when it is
    // made.
    return [what, codeAsX] {
        std::vector<GraphNode> nodes;
        for (const GroupTotal& group : groupTotals(what, GLO.FECHA1, GLO.FECHA2)) {
            const Decimal slice(static_cast<std::int64_t>(nodes.size() + 1));
            // With codeAsX, a code "17" gives an x of 17 and a code that does not parse as a
            // number gives 0. Otherwise the slices are numbered 1, 2, 3 in key order.
            const Decimal x = codeAsX ? Decimal::parse(group.code).value_or(Decimal()) : slice;
            nodes.push_back({group.total, x, 0, QString::fromStdString(group.code), 0});
        }
        return nodes;
    };
}

// One table and no extra settings; the end date is set to today when the window opens.
RangeChart pie(const char* procedure, const QString& windowTitle, const QString& title, const QString& series,
               RelationManager& table, bool related, GroupedAmounts what, bool codeAsX) {
    RangeChart chart;
    chart.window = WindowSettings::named(procedure, windowTitle);
    chart.tables = {{&table, related}};
    chart.title = title;
    chart.series = series;
    chart.nodes = slices(what, codeAsX);
    return chart;
}

} // namespace

void GraficosReparacionTaller() {
    Session& t = session();
    runRangeChart(pie("GraficosReparacionTaller", "Repairs by workshop store", "Repairs by workshop store",
                      "Reparaciones", t.Relate.REPARACIONES, true,
                      {&t.REP.KEYTALLER, &t.REP.FECHA, &t.REP.TOTAL}, false));
}

void GraficosCargasUnidad() {
    Session& t = session();
    // Fuel amounts grouped by vehicle, each slice's x being the vehicle code read as a number.
    runRangeChart(pie("GraficosCargasUnidad", "Fuel fill bye vehicle chart", "Fuel fill by vehicle",
                      "Reparaciones", t.Relate.CARGAS, true, {&t.CAR.KEYUNIDAD, &t.CAR.FECHA, &t.CAR.IMPORTE},
                      true));
}

void GraficosCargasEstacion() {
    Session& t = session();
    // The same fuel amounts, grouped by station instead.
    runRangeChart(pie("GraficosCargasEstacion", "Fuel fill by gas station chart", "Fuel fill by stations gas",
                      "Reparaciones", t.Relate.CARGAS, true,
                      {&t.CAR.KEYESTACION, &t.CAR.FECHA, &t.CAR.IMPORTE}, true));
}

void GraficoInfraccionesUnidad() {
    Session& t = session();
    // Ticket amounts by vehicle, with the table opened without SetOpenRelated.
    runRangeChart(pie("GraficoInfraccionesUnidad", "Tickets by vehicle", "Tickets by vehicle", "Tickets",
                      t.Relate.INFRACCI, false, {&t.INF.KEYUNIDAD, &t.INF.FECHA, &t.INF.IMPORTE}, false));
}

void GraficoInfraccionesChofer() {
    Session& t = session();
    RangeChart chart =
        pie("GraficoInfraccionesChofer", "Tickets by driver", "Tickets by driver", "Infracciones",
            t.Relate.INFRACCI, false, {&t.INF.KEYCHOFER, &t.INF.FECHA, &t.INF.IMPORTE}, false);
    // Turns off the grid and the axis names after the shared defaults have set them.
    chart.settings = [](GraphSettings& s) { s.grid = s.axisNames = false; };
    runRangeChart(std::move(chart));
}

void GraficosRendimiento() {
    Session& t = session();
    RangeChart chart;
    chart.window = WindowSettings::named("GraficosRendimiento", "MPG Chart");
    chart.tables = {{&t.Relate.CARGAS, true}};
    chart.title = QStringLiteral("MPG");
    chart.series = QStringLiteral("MPG");
    chart.vehicleCombo = true;
    // The MPG chart opens with the dates as found, not with the end date moved to today.
    chart.todayAtOpen = false;
    chart.nodes = [] {
        std::vector<GraphNode> nodes;
        for (const MpgPoint& point : mpgPoints(GLO.CLAVE1.text(), GLO.FECHA1, GLO.FECHA2))
            nodes.push_back({point.mpg, Decimal(static_cast<std::int64_t>(nodes.size() + 1)), 0,
                             QString::number(point.day), 0});
        return nodes;
    };
    chart.settings = [](GraphSettings& s) {
        // Replaces the shared defaults' pie with a line chart, with a standard axis and only the y
        // grid.
        s.kind = GraphKind::Line;
        s.axisStyle = AxisStyle::Standard;
        s.gridX = false;
        s.gridY = true;
        s.axisNames = true;
        s.xAxisName.SetText(QStringLiteral("Cargas"));
        s.yLabelPicture = QStringLiteral("n6.2");
        s.marker = NodeMarker::Triangle;
        s.markerRadius = 4;
    };
    runRangeChart(std::move(chart));
}

} // namespace karvento::graphs
