/*
 * Builds a chart from a HostChart description and shows it in a QChartView laid over a window,
 * keeping a copy of that description so the same chart can be rebuilt off-screen. HostChartItem
 * turns the description into either a bar series with a category axis and a value axis, or a pie
 * series, and keeps a footer text item at its bottom centre on every resize. ChartHost owns one
 * view, swaps its chart on each draw and remembers the last HostChart. Picture, saveJpeg,
 * copyToClipboard and print each build a fresh HostChartItem from that copy, so they need draw to
 * have run first.
 */
#include "platform/chart_host.h"

#include "platform/chart_page.h"
#include "platform/graph_chart.h"
#include "platform/picture_file.h"
#include "platform/report_printer.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QClipboard>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace karvento {

namespace {

// Used for the bars and, through sliceColour, as the base of every pie slice's colour.
const QColor BarColour(0, 0, 128);

// An axis holds each category once: a repeated label gets invisible marks to tell it apart.
QStringList distinct(const QStringList& labels, std::size_t count) {
    // Always yields exactly count labels: positions past the given list get an empty label, and a
    // label already present gets marks appended until it differs. Example: labels A, A, empty with
    // count 4 give A, A plus one mark, empty, empty plus one mark.
    QStringList out;
    for (std::size_t i = 0; i < count; ++i) {
        QString label = i < std::size_t(labels.size()) ? labels[qsizetype(i)] : QString();
        // A loop rather than one append, since the marked label may itself be taken: three A
        // labels become A, A plus one mark, A plus two marks.
        while (out.contains(label))
            label += QChar(0x200B);
        out << label;
    }
    return out;
}

} // namespace

// The footer item is always made, even for an empty footer, so footer_ is never null for
// footerText and placeFooter; it is a child of the chart and goes with it.
HostChartItem::HostChartItem(const HostChart& chart) {
    setAnimationOptions(QChart::NoAnimation);
    setBackgroundRoundness(0);
    if (!chart.title.isEmpty()) {
        setTitle(chart.title);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(12);
        font.setBold(true);
        setTitleFont(font);
    }
    footer_ = new QGraphicsSimpleTextItem(chart.footer, this);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    footer_->setFont(font);
    if (chart.kind == HostChart::Kind::Bars)
        buildBars(chart);
    else
        buildPie(chart);
    // Only a real footer widens the bottom margin, by its height plus the same 4 pixel gap
    // placeFooter leaves, so the plot area never runs under the text.
    if (!chart.footer.isEmpty()) {
        QMargins room = margins();
        room.setBottom(room.bottom() + int(footer_->boundingRect().height()) + 4);
        setMargins(room);
    }
}

QString HostChartItem::footerText() const {
    return footer_->text();
}

void HostChartItem::buildBars(const HostChart& chart) {
    auto* set = new QBarSet(chart.title);
    set->setColor(BarColour);
    // Both bounds start at zero so the value axis always includes zero. Values 3 and 7 give the
    // range 0 to 7; all zero values leave high equal to low, and the range becomes 0 to 1 so it is
    // never empty.
    double low = 0, high = 0;
    for (const Decimal& value : chart.values) {
        const double v = plottedValue(value);
        set->append(v);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    auto* series = new QBarSeries;
    series->append(set);
    addSeries(series);
    auto* labels = new QBarCategoryAxis;
    // One category per position up to the longer of values and labels, so every bar has a category
    // and extra labels still show.
    labels->append(distinct(chart.labels, std::max(chart.values.size(), std::size_t(chart.labels.size()))));
    addAxis(labels, Qt::AlignBottom);
    series->attachAxis(labels);
    auto* amounts = new QValueAxis;
    amounts->setRange(low, high > low ? high : low + 1);
    amounts->applyNiceNumbers();
    // Decided after the nice numbers have widened the range: a span of 10 or more shows whole
    // numbers, a span such as 0 to 5 shows two decimals.
    amounts->setLabelFormat(amounts->max() - amounts->min() >= 10 ? QStringLiteral("%.0f")
                                                                  : QStringLiteral("%.2f"));
    addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    // A single unnamed set needs no legend.
    legend()->hide();
}

void HostChartItem::buildPie(const HostChart& chart) {
    auto* series = new QPieSeries;
    // One slice per position up to the longer list; missing names are empty.
    const std::size_t count = std::max(chart.values.size(), std::size_t(chart.labels.size()));
    for (std::size_t i = 0; i < count; ++i) {
        const QString name = i < std::size_t(chart.labels.size()) ? chart.labels[qsizetype(i)] : QString();
        // A slice cannot be less than nothing; a name without a value shows in the legend alone.
        const double value = i < chart.values.size() ? std::max(0.0, plottedValue(chart.values[i])) : 0.0;
        QPieSlice* slice = series->append(name, value);
        slice->setBrush(sliceColour(BarColour, int(i)));
        slice->setPen(QPen(Qt::white, 1));
    }
    addSeries(series);
    legend()->setAlignment(Qt::AlignRight);
    legend()->show();
}

void HostChartItem::placeFooter() {
    const QRectF text = footer_->boundingRect();
    // Centred across the chart's current width, 4 pixels above its bottom edge.
    footer_->setPos((size().width() - text.width()) / 2, size().height() - text.height() - 4);
}

void HostChartItem::resizeEvent(QGraphicsSceneResizeEvent* event) {
    // The base class runs first so size() already reports the new size.
    QChart::resizeEvent(event);
    placeFooter();
}

ChartHost::ChartHost(QWidget* window)
    : window_(window) {}

ChartHost::~ChartHost() {
    remove();
}

void ChartHost::draw(const HostChart& chart) {
    // window_ is a QPointer, so a deleted window leaves it null and the call does nothing.
    if (!window_) return;
    // The view is made once, as a child of the window, and reused for every later chart.
    if (!view_) {
        view_ = new QChartView(window_);
        view_->setRenderHint(QPainter::Antialiasing);
        view_->setFrameShape(QFrame::NoFrame);
    }
    QChart* before = view_->chart();
    view_->setChart(new HostChartItem(chart));
    // The old chart is deleted only after the view holds the new one, so the view never points at
    // a deleted chart.
    delete before;
    // A place that is empty once normalised gets a zero size at its top left instead.
    view_->setGeometry(chart.place.normalized().isEmpty() ? QRect(chart.place.topLeft(), QSize(0, 0))
                                                          : chart.place);
    view_->raise();
    view_->show();
    // Kept so pictures and printing can rebuild the chart later.
    chart_ = chart;
}

void ChartHost::remove() {
    // view_ is a QPointer, so a view already gone with its window is not deleted twice; deleting
    // the view takes its chart with it.
    delete view_;
    // Cleared so picture, copy and print answer nothing until the next draw.
    chart_.reset();
}

QImage ChartHost::picture(QSize size) const {
    if (!chart_ || size.isEmpty()) return {};
    HostChartItem item(*chart_);
    return renderChart(item, size);
}

Written ChartHost::saveJpeg(const QString& path, QSize size) const {
    return writePictureFile(picture(size), path, "JPEG");
}

bool ChartHost::copyToClipboard() const {
    if (!chart_) return false;
    // The size of the place given to the last draw; an empty place gives a null picture and false.
    const QImage image = picture(chart_->place.size());
    if (image.isNull()) return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

bool ChartHost::print() const {
    return print(reportPrinter());
}

bool ChartHost::print(QPrinter& printer) const {
    if (!chart_ || chart_->place.size().isEmpty()) return false;
    HostChartItem item(*chart_);
    const QSize pixels = chart_->place.size();
    // Drawn PrintPictureScale times finer than the screen, while the screen size is still what
    // chartPrintPage uses to place it on paper.
    const QImage image = renderChart(item, pixels, PrintPictureScale);
    // Uses the default placement at the printer's own orientation, names the job by the footer or
    // else the title, and draws no frame.
    return printChartPage(printer,
                          chartPrintPage(printer, image, pixels, ChartPlacement(), PaperOrientation::Printer,
                                         chart_->footer.isEmpty() ? chart_->title : chart_->footer, false));
}

} // namespace karvento
