#pragma once

#include "platform/host_chart.h"
#include "platform/user_file.h"

#include <QChart>
#include <QChartView>
#include <QImage>
#include <QPointer>
#include <optional>

class QGraphicsSimpleTextItem;
class QPrinter;
class QWidget;

namespace karvento {

// The chart a host draws: bars over their labels with a value axis, or a pie with its legend; the title
// above and the footer below.
class HostChartItem final : public QChart {
public:
    explicit HostChartItem(const HostChart& chart);

    QString footerText() const;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void buildBars(const HostChart& chart);
    void buildPie(const HostChart& chart);
    void placeFooter();

    QGraphicsSimpleTextItem* footer_ = nullptr;
};

// Draws one chart at a time at a place in a window, each new one replacing the one before; writes it as
// a JPEG picture, copies it to the clipboard and prints it. Until a chart is drawn there is nothing to
// write, copy or print, and those calls answer false.
class ChartHost {
public:
    explicit ChartHost(QWidget* window);
    ~ChartHost();
    ChartHost(const ChartHost&) = delete;
    ChartHost& operator=(const ChartHost&) = delete;

    void draw(const HostChart& chart);
    void remove();
    const std::optional<HostChart>& chart() const { return chart_; }
    QChartView* view() const { return view_; }

    // The chart drawn at that size in pixels; null without a chart or for an empty size.
    QImage picture(QSize size) const;
    // Replaces the file only when the picture is complete.
    Written saveJpeg(const QString& path, QSize size) const;
    // The chart at its size on screen.
    bool copyToClipboard() const;
    // On the printer of printer setup (or the one given), at its size on screen as far as the page allows.
    bool print() const;
    bool print(QPrinter& printer) const;

private:
    QPointer<QWidget> window_;
    QPointer<QChartView> view_;
    std::optional<HostChart> chart_;
};

} // namespace karvento
