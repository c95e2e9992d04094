/*
 * Connects a chart subclass to its on-screen panel. Init makes the panel and routes its menu
 * choices to a notify callback; TakeEvent later drains them in the chart's thread. Refresh
 * rebuilds the series through the virtual BeginRefresh and redraws only when they differ from
 * those last drawn. Every drawing, picture and printed page is a fresh GraphChart built from
 * drawn_ and settings_, so a menu choice that changes only settings redraws without asking the
 * subclass for series again.
 */
#include "platform/graph_class.h"

#include "platform/file_dialog.h"
#include "platform/graph_chart.h"
#include "platform/graph_menu.h"
#include "platform/graph_panel.h"
#include "platform/picture_file.h"
#include "platform/report_printer.h"
#include "runtime/logical_thread.h"

#include <algorithm>
#include <vector>

namespace karvento {

namespace {

// The picture types Save As offers, in the order of its filter list.
struct PictureType {
    const char* filter;
    QStringList extensions; // the first is the one a name gets
    const char* format;
};

// Built on the first call; the dialog's filter index picks the entry at the same index, so this
// order must match the filter list.
const std::vector<PictureType>& pictureTypes() {
    static const std::vector<PictureType> types{
        {"PNG picture (*.png)", {QStringLiteral("png")}, "PNG"},
        {"JPEG picture (*.jpg)", {QStringLiteral("jpg"), QStringLiteral("jpeg")}, "JPEG"},
        {"Bitmap picture (*.bmp)", {QStringLiteral("bmp")}, "BMP"},
    };
    return types;
}

} // namespace

GraphClass::GraphClass() = default;

GraphClass::~GraphClass() {
    Kill();
}

void GraphClass::Init(QWidget* region, const QMargins& margins) {
    // Killing first means a second Init replaces the earlier panel instead of keeping it.
    Kill();
    panel_ = new GraphPanel(region, margins);
    const ThreadKey thread = currentThreadKey();
    // A notifier given by setNotify before Init is kept; otherwise the default posts a Gesture
    // event to the thread that ran Init, captured by value for when a choice arrives later.
    if (!notify_)
        notify_ = [thread] { Scheduler::instance().post(thread, ThreadEvent{EventKind::Gesture, 0, 0, 0}); };
    panel_->onChoice = [this] {
        if (notify_) notify_();
    };
    panel_->setMenuSource([this] { return graphMenu(settings_, kind()); });
    // The read-out handler lives on the panel, so a read-out given earlier is hooked to this new
    // panel.
    if (positionReadOut_) setPositionReadOut(positionReadOut_);
    // Called last and virtually, so a subclass override lays its settings over the defaults.
    SetDefault();
}

void GraphClass::setNotify(std::function<void()> notify) {
    notify_ = std::move(notify);
}

void GraphClass::setPositionReadOut(std::function<void(const QString&)> readOut) {
    positionReadOut_ = std::move(readOut);
    if (!panel_) return;
    panel_->onMousePosition = [this](const QPointF& at) {
        if (positionReadOut_ && settings_.readOutPosition)
            positionReadOut_(QString::number(at.x(), 'f', 2) + QStringLiteral(", ") +
                             QString::number(at.y(), 'f', 2));
    };
}

void GraphClass::SetDefault() {
    settings_ = GraphSettings();
}

int GraphClass::BeginRefresh() {
    return 0;
}

void GraphClass::Refresh(bool force) {
    // The series are rebuilt from nothing; the subclass's BeginRefresh fills data_.
    data_.clear();
    BeginRefresh();
    // The first Refresh always draws; later, unchanged series with force false leave the panel's
    // chart as it is.
    if (force || !everDrawn_ || !(data_ == drawn_)) {
        drawn_ = data_;
        everDrawn_ = true;
        draw();
    }
}

void GraphClass::draw() {
    if (panel_) panel_->showChart(std::make_unique<GraphChart>(drawn_, settings_), settings_.zoom);
}

void GraphClass::GraphType(GraphKind kind, bool swap) {
    settings_.kind = kind;
    settings_.swapAxes = swap;
}

void GraphClass::GraphAdd(const QString& name, GraphKind kind) {
    data_.add(name, kind);
}

void GraphClass::GraphFill(const QColor& colour, const QColor& second, int style) {
    GraphSeries* series = data_.current();
    // Nothing changes while no series is current, e.g. after Refresh emptied the data and before
    // GraphAdd.
    if (!series) return;
    if (colour.isValid()) series->fill = colour;
    if (second.isValid()) series->secondFill = second;
    if (style >= 0) series->fillStyle = style;
}

bool GraphClass::GraphSearch(const QString& name, bool digitsAsNumber) {
    return data_.search(name, digitsAsNumber);
}

bool GraphClass::NodeAdd(const Decimal& y, const Decimal& x, int type, const QString& name, int cluster) {
    return data_.addNode(GraphNode{y, x, type, name, cluster});
}

GraphKind GraphClass::kind() const {
    return drawnKind(settings_, data_);
}

int GraphClass::TakeEvent() {
    while (panel_) {
        const std::optional<GraphChoice> choice = panel_->takeChoice();
        if (!choice) break;
        take(*choice);
    }
    return 0;
}

void GraphClass::take(const GraphChoice& choice) {
    switch (choice.item) {
    case GraphItem::Print:
        print(false);
        break;
    case GraphItem::PrintBestFit:
        print(true);
        break;
    case GraphItem::Save:
        // Save asks for a name only until one save has succeeded.
        save(savedName_.isEmpty());
        break;
    case GraphItem::SaveAs:
        save(true);
        break;
    default:
        // The choice lasts while the window is open: the settings keep it across refreshes.
        if (applyGraphChoice(settings_, choice)) draw();
        break;
    }
}

QImage GraphClass::picture(QSize size, qreal scale) const {
    // An empty size falls back to the panel's chart size; with no panel the answer is a null
    // image.
    if (size.isEmpty()) size = panel_ ? panel_->chartSize() : QSize();
    if (size.isEmpty()) return {};
    GraphChart chart(drawn_, settings_);
    return renderChart(chart, size, scale);
}

ChartPrintPage GraphClass::printPage(bool bestFit) const {
    ChartPlacement placement = settings_.printing.placement;
    // Best fit stretches only this copy; the stored placement keeps its own.
    if (bestFit) placement.stretch = true;
    const QSize pixels = panel_ ? panel_->chartSize() : QSize();
    return chartPrintPage(reportPrinter(), picture(pixels, PrintPictureScale), pixels, placement,
                          settings_.printing.orientation, settings_.title.text, settings_.printing.frame);
}

void GraphClass::print(bool bestFit) {
    const ChartPrintPage page = printPage(bestFit);
    // A null picture, as when there is no panel, prints nothing.
    if (page.picture.isNull()) return;
    if (printHook_ && settings_.printing.preview)
        printHook_(page);
    else
        printChartPage(reportPrinter(), page);
}

void GraphClass::save(bool ask) {
    if (!panel_) return;
    QString name = savedName_;
    const char* format = savedFormat_;
    if (ask) {
        QStringList filters;
        for (const PictureType& type : pictureTypes())
            filters << QString::fromLatin1(type.filter);
        const std::optional<ChosenFile> chosen =
            fileDialogs().saveFile({QStringLiteral("Save As..."), filters.join(QStringLiteral(";;"))});
        if (!chosen) return;
        const PictureType& type =
            pictureTypes()[std::size_t(std::clamp(chosen->type, 0, int(pictureTypes().size()) - 1))];
        name =
            settings_.saveWithTypeExtension ? withTypeExtension(chosen->path, type.extensions) : chosen->path;
        format = type.format;
        if (!mayWriteCompleted(QStringLiteral("Save As..."), chosen->path, name)) return;
    }
    // Without asking, the name and format of the last successful save are reused; take comes here
    // only once such a name exists.
    if (const Written written = writePictureFile(picture(), name, format); !written) {
        tellNotWritten("Save As...", QStringLiteral("chart"), name, written.reason);
        return;
    }
    // Recorded only after a successful write, so a failed Save As leaves Save its earlier target.
    savedName_ = name;
    savedFormat_ = format;
}

void GraphClass::Kill() {
    // panel_ is a QPointer, so a panel already destroyed with its region reads null and the delete
    // does nothing.
    delete panel_;
    panel_ = nullptr;
}

} // namespace karvento
