#pragma once

#include "platform/chart_page.h"
#include "platform/graph_data.h"
#include "platform/graph_menu.h"
#include "platform/graph_settings.h"

#include <QMargins>
#include <QPointer>
#include <functional>

class QWidget;

namespace karvento {

class GraphPanel;

// The graph component: a chart drawn on a region of a window, with its right-click menu, zoom, printing
// and saving as a picture. A chart derives from it, gives its settings in SetDefault and its series in
// BeginRefresh; Refresh builds and draws them. Menu choices reach the chart's logical thread as an event
// (see setNotify); TakeEvent takes them there, so printing asks and saving waits only in that thread.
class GraphClass {
public:
    // The page to print: shown in a preview that prints it on the printer of printer setup.
    using PrintHook = std::function<void(const ChartPrintPage&)>;

    GraphClass();
    virtual ~GraphClass();
    GraphClass(const GraphClass&) = delete;
    GraphClass& operator=(const GraphClass&) = delete;

    // Binds the chart to the region, inside the margins (pixels), and applies SetDefault.
    void Init(QWidget* region, const QMargins& margins = QMargins(2, 2, 2, 2));
    // Empties the series, calls BeginRefresh, then draws (forced, or when the series changed).
    void Refresh(bool force);
    // The chart's kind; swap puts the X values up the side.
    void GraphType(GraphKind kind, bool swap);
    // Appends a series, which becomes the current one; its kind counts only when the chart has none.
    void GraphAdd(const QString& name, GraphKind kind);
    // The current series' fill; an invalid second colour keeps the one before.
    void GraphFill(const QColor& colour, const QColor& second = QColor(), int style = -1);
    // Makes the series of that name (or number, for a name of digits with digitsAsNumber) current.
    bool GraphSearch(const QString& name, bool digitsAsNumber);
    // Appends a node to the current series; false when there is none.
    bool NodeAdd(const Decimal& y, const Decimal& x, int type, const QString& name, int cluster);
    // Takes the menu choices made since the last call: changes the settings and draws again, prints or
    // saves. Must run in the chart's logical thread. Answers 0.
    int TakeEvent();
    // Releases the chart; later calls draw nothing.
    void Kill();

    GraphText& Title() { return settings_.title; }
    GraphText& XAxisName() { return settings_.xAxisName; }
    GraphText& YAxisName() { return settings_.yAxisName; }
    GraphSettings& settings() { return settings_; }
    const GraphSettings& settings() const { return settings_; }
    const GraphData& data() const { return data_; }
    GraphKind kind() const;

    // Called when a menu choice waits: the owner posts an event to the chart's thread. By default an
    // event for the current window of the thread that ran Init.
    void setNotify(std::function<void()> notify);
    // Where Print and Print best fit hand their page; without a hook (or with printing.preview off) the
    // page goes straight to the printer of printer setup.
    void setPrintHook(PrintHook hook) { printHook_ = std::move(hook); }
    // The mouse position over the chart, for a status bar ("x, y" in the chart's values).
    void setPositionReadOut(std::function<void(const QString&)> readOut);

    GraphPanel* panel() const { return panel_; }
    // The chart as drawn on screen, at that size (its size on screen when empty).
    QImage picture(QSize size = QSize(), qreal scale = 1) const;
    // The page Print (or Print best fit) makes.
    ChartPrintPage printPage(bool bestFit) const;
    // Where Save writes without asking: the name Save As chose last (in the type chosen there).
    const QString& savedName() const { return savedName_; }

protected:
    // The component's own settings; a chart calls it first in its override.
    virtual void SetDefault();
    // A chart adds its series here; answers 0.
    virtual int BeginRefresh();

private:
    void draw();
    void take(const GraphChoice& choice);
    void print(bool bestFit);
    void save(bool ask);

    GraphSettings settings_;
    GraphData data_;
    GraphData drawn_;
    bool everDrawn_ = false;
    QPointer<GraphPanel> panel_;
    std::function<void()> notify_;
    PrintHook printHook_;
    std::function<void(const QString&)> positionReadOut_;
    QString savedName_;
    const char* savedFormat_ = "PNG";
};

} // namespace karvento
