#pragma once

#include "platform/graph_chart.h"
#include "platform/graph_menu.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QChartView;
class QScrollArea;

namespace karvento {

// Where the graph component shows its chart: fills its region but for the margins, zooms the chart inside
// it, and offers the right-click menu. The menu is popped up, never run: a choice waits in the panel and
// onChoice tells the owner, whose logical thread takes it when it next handles its events.
class GraphPanel final : public QWidget {
public:
    GraphPanel(QWidget* region, const QMargins& margins);
    ~GraphPanel() override;

    // Shows the chart (the panel owns it from now on) at the zoom, in per cent of the panel.
    void showChart(std::unique_ptr<GraphChart> chart, int zoom);
    GraphChart* chart() const;
    QChartView* view() const { return view_; }
    // The chart's size on screen, in pixels.
    QSize chartSize() const;

    // What the menu offers, asked each time it opens.
    void setMenuSource(std::function<std::vector<GraphMenuEntry>()> source) {
        menuSource_ = std::move(source);
    }
    // Opens the menu at a place on the screen; no menu when the source offers none.
    void popupMenu(const QPoint& global);
    QMenu* menu() const { return menu_; }
    std::optional<GraphChoice> takeChoice();

    std::function<void()> onChoice;
    // The mouse moved over the chart, to this place in the chart's values.
    std::function<void(const QPointF&)> onMousePosition;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyZoom();
    void addEntries(QMenu* menu, const std::vector<GraphMenuEntry>& entries);

    QScrollArea* scroll_ = nullptr;
    QChartView* view_ = nullptr;
    QPointer<QMenu> menu_;
    int zoom_ = 100;
    std::function<std::vector<GraphMenuEntry>()> menuSource_;
    std::deque<GraphChoice> choices_;
};

} // namespace karvento
