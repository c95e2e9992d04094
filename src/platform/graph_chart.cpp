/*
 * Draws graph data as a Qt chart and lays out the texts attached to its nodes. The chart is either
 * one pie or one line series per data series on category axes. The constructor fixes the drawn
 * kind and whether the axes are swapped, then builds the title, series, axes and legend from the
 * settings. Each later resize repaints the wallpaper and places the node texts again; for a pie it
 * also chooses between Qt's legend and a hand-made legend beside the pie. The accessors at the end
 * report what ended up visible, and renderChart paints any chart into an image.
 */
#include "platform/graph_chart.h"

#include "platform/graph_node_texts.h"
#include "platform/graph_scale.h"
#include "platform/picture_file.h"

#include <QBrush>
#include <QCategoryAxis>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace karvento {

namespace {

// Qt needs a point size above zero, so 0 or a negative size becomes 1.
QFont fontOf(const GraphFont& font) {
    QFont f(font.family);
    f.setPointSize(std::max(1, font.points));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

QBrush fillBrush(const QColor& colour, bool threeD) {
    if (!threeD) return QBrush(colour);
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, colour.lighter(150));
    gradient.setColorAt(1, colour.darker(130));
    return QBrush(gradient);
}

// The picture is an odd square of 2·radius+1 pixels, so the marker has a centre pixel: radius 3
// gives 7×7. A radius below 1 counts as 1, and None leaves the picture transparent.
QImage markerPicture(NodeMarker marker, int radius, const QColor& colour) {
    const int side = 2 * std::max(1, radius) + 1;
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    switch (marker) {
    case NodeMarker::Square:
        painter.drawRect(QRectF(0, 0, side, side));
        break;
    case NodeMarker::Circle:
        painter.drawEllipse(QRectF(0, 0, side, side));
        break;
    case NodeMarker::Triangle: {
        QPainterPath path;
        path.moveTo(side / 2.0, 0);
        path.lineTo(side, side);
        path.lineTo(0, side);
        path.closeSubpath();
        painter.drawPath(path);
        break;
    }
    case NodeMarker::None:
        break;
    }
    return picture;
}

Qt::Alignment legendAlignment(LegendPlace place) {
    switch (place) {
    case LegendPlace::Left:
        return Qt::AlignLeft;
    case LegendPlace::Right:
        return Qt::AlignRight;
    case LegendPlace::Top:
        return Qt::AlignTop;
    default:
        return Qt::AlignBottom;
    }
}

// The legend beside a pie: its font, the room around it and between its columns.
constexpr int BesidePoints = 8, SmallestBesidePoints = 6;
constexpr qreal BesidePad = 6, BesideGap = 12;

// Tooltip text is "name: value", with the name trimmed and the value in its decimal text.
QString toolTipOf(const GraphNode& node) {
    return node.name.trimmed() + QStringLiteral(": ") + QString::fromStdString(node.y.toString());
}

// Normalised series show each node as its share of the series, in per cent.
std::vector<double> heights(const GraphSeries& series, GraphSubType subType) {
    std::vector<double> ys;
    Decimal total;
    for (const GraphNode& node : series.nodes) {
        ys.push_back(plottedValue(node.y));
        total += node.y.abs();
    }
    // The total is of absolute values, so each share keeps its sign: nodes 30 and -10 give 75 and
    // -25. A zero total leaves the raw values and avoids a division by zero.
    if (subType == GraphSubType::Normalised && !total.isZero())
        for (std::size_t i = 0; i < ys.size(); ++i)
            ys[i] = plottedValue(series.nodes[i].y * Decimal(100) / total);
    return ys;
}

// Each tick value becomes a labelled category boundary, with the label drawn on the value itself.
QCategoryAxis* makeAxis(const AxisRange& range, const QString& picture) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(range.low);
    QStringList used;
    for (double tick : range.ticks) {
        const QString label = axisLabel(tick, picture);
        if (used.contains(label)) continue; // an axis cannot hold one label twice
        used << label;
        axis->append(label, tick);
    }
    axis->setRange(range.low, range.high);
    return axis;
}

} // namespace

// Values that are not finite as doubles are plotted as 0, so the chart's ranges stay finite.
double plottedValue(const Decimal& value) {
    const double d = value.toDouble();
    return std::isfinite(d) ? d : 0.0;
}

// Kind None takes the first series' own kind. If that is also None, or there are no series, the
// chart is drawn as Line.
GraphKind drawnKind(const GraphSettings& settings, const GraphData& data) {
    GraphKind kind = settings.kind;
    if (kind == GraphKind::None && !data.series().empty()) kind = data.series().front().kind;
    return kind == GraphKind::Pie ? GraphKind::Pie : (kind == GraphKind::None ? GraphKind::Line : kind);
}

// The swap setting is inverted when auto-swap is on and the kind swaps axes: swapAxes true with an
// auto-swapping kind gives false.
bool axesSwapped(const GraphSettings& settings, GraphKind kind) {
    return settings.swapAxes != (settings.autoSwap && kindSwapsAxes(kind));
}

// Slice 0 keeps the fill, and each later slice steps the hue by 137 degrees at fixed saturation
// and value. From a grey fill (hue -1, counted as 0), slice 1 gets hue 137 and slice 3 gets 411
// mod 360 = 51.
QColor sliceColour(const QColor& fill, int index) {
    if (index == 0) return fill;
    const int hue = ((fill.hsvHue() < 0 ? 0 : fill.hsvHue()) + index * 137) % 360;
    return QColor::fromHsv(hue, 190, 215);
}

// The paper is at least 1×1 and starts white, and it is answered as is when there is no picture or
// the mode is None. Centred places a larger picture at negative offsets, cropping it evenly on
// both sides.
QImage wallpaperPicture(const QImage& picture, QSize size, WallpaperMode mode) {
    QImage paper(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    paper.fill(Qt::white);
    if (picture.isNull() || mode == WallpaperMode::None) return paper;
    QPainter painter(&paper);
    switch (mode) {
    case WallpaperMode::Stretched:
        painter.drawImage(QRect(QPoint(0, 0), size), picture);
        break;
    case WallpaperMode::Tiled:
        painter.fillRect(QRect(QPoint(0, 0), size), QBrush(picture));
        break;
    case WallpaperMode::Centred:
        painter.drawImage(
            QPoint((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2), picture);
        break;
    case WallpaperMode::None:
        break;
    }
    return paper;
}

// Paints at scale times the size in pixels, while the device pixel ratio keeps the layout in the
// unscaled size: 400×300 at scale 2 gives an 800×600 image.
QImage renderChart(QChart& chart, QSize size, qreal scale) {
    size = size.expandedTo(QSize(1, 1));
    QImage picture(size * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setPos(0, 0);
    chart.resize(size);
    // Activating the layout now places the title, legend and plot area for the new size before
    // painting, instead of on a later event.
    chart.layout()->activate();
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), QRectF(QPointF(0, 0), QSizeF(size)));
    }
    scene.removeItem(&chart); // the chart stays the caller's
    return picture;
}

GraphChart::GraphChart(const GraphData& data, const GraphSettings& settings)
    : settings_(settings)
    , kind_(drawnKind(settings, data))
    , swapped_(axesSwapped(settings, kind_)) {
    setAnimationOptions(QChart::NoAnimation);
    setDropShadowEnabled(settings_.threeD);
    setBackgroundRoundness(0);
    if (settings_.wallpaper != WallpaperMode::None && !settings_.wallpaperFile.isEmpty())
        wallpaper_ = readPictureFile(settings_.wallpaperFile);
    buildTitle();
    // A pie shows one series only: the first one with nodes, or else the first one. With no series
    // at all, no pie is built.
    if (kind_ == GraphKind::Pie) {
        const auto& all = data.series();
        const auto withNodes =
            std::find_if(all.begin(), all.end(), [](const GraphSeries& s) { return !s.nodes.empty(); });
        if (withNodes != all.end())
            buildPie(*withNodes);
        else if (!all.empty())
            buildPie(all.front());
    } else {
        buildLines(data);
    }
    buildLegend();
    // Node texts are placed from the plot area, so they are placed again whenever it changes.
    connect(this, &QChart::plotAreaChanged, this, [this] { placeTexts(); });
}

void GraphChart::buildTitle() {
    if (!settings_.title.shown || settings_.title.text.isEmpty()) return;
    setTitle(settings_.title.text);
    setTitleFont(fontOf(settings_.title.font));
    setTitleBrush(settings_.title.font.colour);
}

void GraphChart::buildLegend() {
    QLegend* l = legend();
    if (settings_.legend == LegendPlace::None) {
        l->hide();
        return;
    }
    l->show();
    l->setAlignment(legendAlignment(settings_.legend));
    l->setBackgroundVisible(settings_.legendBox);
    l->setBorderColor(Qt::black);
    l->setBrush(Qt::white);
}

void GraphChart::buildPie(const GraphSeries& series) {
    auto* pie = new QPieSeries;
    pie->setName(series.name);
    for (std::size_t i = 0; i < series.nodes.size(); ++i) {
        const GraphNode& node = series.nodes[i];
        // A slice cannot be less than nothing: a negative value keeps its name and text, no slice.
        auto* slice = pie->append(node.name.trimmed(), std::max(0.0, plottedValue(node.y)));
        const QColor colour = sliceColour(series.fill, int(i));
        slice->setBrush(fillBrush(colour, settings_.threeD));
        slice->setPen(QPen(Qt::white, 1));
        slice->setLabelVisible(false);
        // These names feed the legend beside the pie, with two spaces before the value, e.g.
        // "North  12.5".
        sliceNames_.push_back(node.name.trimmed() + QStringLiteral("  ") +
                              QString::fromStdString(node.y.toString()));
        sliceColours_.push_back(colour);
    }
    pie_ = pie;
    addSeries(pie);
    // Each slice's middle angle, in degrees clockwise from the top, is kept for placing its text.
    // Values 1 and 3 give spans of 90 and 270 and middles at 45 and 225; a total of 0 gives every
    // slice the angle 0.
    double total = 0;
    for (QPieSlice* slice : pie->slices())
        total += slice->value();
    double start = 0;
    for (QPieSlice* slice : pie->slices()) {
        const double span = total > 0 ? slice->value() / total * 360.0 : 0.0;
        pieAngles_.push_back(start + span / 2);
        start += span;
    }
    if (settings_.toolTips && settings_.readOutNode) {
        std::vector<QString> tips;
        for (const GraphNode& node : series.nodes)
            tips.push_back(toolTipOf(node));
        // The tips are captured by copy, and a slice is matched to its node by its position in the
        // pie.
        connect(pie, &QPieSeries::hovered, this, [pie, tips](QPieSlice* slice, bool inside) {
            const auto index = pie->slices().indexOf(slice);
            if (inside && index >= 0 && std::size_t(index) < tips.size())
                QToolTip::showText(QCursor::pos(), tips[std::size_t(index)]);
        });
    }
    addTexts(series, pie);
}

void GraphChart::buildLines(const GraphData& data) {
    // Markers appear only for kinds that have them and a marker other than None; otherwise the
    // points are hidden.
    const bool markers = kindHasMarkers(kind_) && settings_.marker != NodeMarker::None;
    for (const GraphSeries& series : data.series()) {
        auto* line = new QLineSeries;
        line->setName(series.name);
        const std::vector<double> ys = heights(series, settings_.subType);
        for (std::size_t i = 0; i < series.nodes.size(); ++i) {
            const double x = plottedValue(series.nodes[i].x);
            // With swapped axes, the height goes on the horizontal coordinate and the X value on
            // the vertical one.
            swapped_ ? line->append(ys[i], x) : line->append(x, ys[i]);
        }
        line->setPen(QPen(series.fill, settings_.threeD ? 3 : 2));
        line->setColor(series.fill);
        if (markers) {
            line->setLightMarker(markerPicture(settings_.marker, settings_.markerRadius, series.fill));
            // The marker takes the same 2·radius+1 side as its picture.
            line->setMarkerSize(2 * settings_.markerRadius + 1);
        }
        line->setPointsVisible(markers);
        if (settings_.toolTips && settings_.readOutNode) {
            std::vector<QString> tips;
            for (const GraphNode& node : series.nodes)
                tips.push_back(toolTipOf(node));
            // The hover reports a position rather than a point index, so the tip of the point
            // nearest by squared distance is shown.
            connect(line, &QXYSeries::hovered, this, [line, tips](const QPointF& point, bool inside) {
                if (!inside || tips.empty()) return;
                std::size_t nearest = 0;
                double best = -1;
                for (int i = 0; i < line->count(); ++i) {
                    const QPointF d = line->at(i) - point;
                    const double distance = d.x() * d.x() + d.y() * d.y();
                    if (best < 0 || distance < best) {
                        best = distance;
                        nearest = std::size_t(i);
                    }
                }
                if (nearest < tips.size()) QToolTip::showText(QCursor::pos(), tips[nearest]);
            });
        }
        addSeries(line);
        addTexts(series, line);
    }
    buildAxes(data);
}

void GraphChart::buildAxes(const GraphData& data) {
    // The first node seeds both the low and high bounds, and later nodes widen them. With no nodes
    // at all, every bound stays 0.
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    bool any = false;
    for (const GraphSeries& series : data.series()) {
        const std::vector<double> ys = heights(series, settings_.subType);
        for (std::size_t i = 0; i < series.nodes.size(); ++i) {
            const double x = plottedValue(series.nodes[i].x);
            xLow = any ? std::min(xLow, x) : x;
            xHigh = any ? std::max(xHigh, x) : x;
            yLow = any ? std::min(yLow, ys[i]) : ys[i];
            yHigh = any ? std::max(yHigh, ys[i]) : ys[i];
            any = true;
        }
    }
    // The X values are places in order: their axis always runs between the first and the last, with a
    // tick at each whole place when there are few of them (the points of a line at 1, 2, 3...).
    const double span = xHigh - xLow;
    // Whole X values from a whole start that span 1 to 10 get one interval per place: X from 1 to
    // 4 gives 3 intervals. A span of 12, or a fractional one, asks for 5.
    const int xIntervals =
        span >= 1 && span <= 10 && span == std::floor(span) && xLow == std::floor(xLow) ? int(span) : 5;
    const AxisRange xRange =
        axisRange(xLow, xHigh, settings_.axisScale, true, settings_.axisStyle, xIntervals);
    const AxisRange yRange =
        axisRange(yLow, yHigh, settings_.axisScale, settings_.scaleMinMax, settings_.axisStyle);
    QCategoryAxis* xAxis = makeAxis(xRange, QString());
    QCategoryAxis* yAxis = makeAxis(yRange, settings_.yLabelPicture);
    const bool shown = settings_.axisStyle != AxisStyle::None;
    const std::pair<QCategoryAxis*, const GraphText*> named[] = {{xAxis, &settings_.xAxisName},
                                                                 {yAxis, &settings_.yAxisName}};
    for (const auto& [axis, name] : named) {
        axis->setLineVisible(shown);
        axis->setLabelsVisible(shown);
        axis->setTitleText(name->text);
        axis->setTitleFont(fontOf(name->font));
        axis->setTitleBrush(name->font.colour);
        // An axis title needs visible axes, axis names turned on, its own shown flag and a
        // non-empty text.
        axis->setTitleVisible(shown && settings_.axisNames && name->shown && !name->text.isEmpty());
    }
    yAxis->setLinePenColor(settings_.yAxisColour);
    yAxis->setLabelsColor(settings_.yAxisColour);
    xAxis->setGridLineVisible(settings_.grid && settings_.gridX);
    yAxis->setGridLineVisible(settings_.grid && settings_.gridY);
    xAxis->setMinorGridLineVisible(false);
    yAxis->setMinorGridLineVisible(false);
    // With the grid on, the plot area shows a grey frame and no fill.
    setPlotAreaBackgroundVisible(settings_.grid);
    setPlotAreaBackgroundBrush(Qt::NoBrush);
    setPlotAreaBackgroundPen(QPen(Qt::gray));
    // The X axis lies along the bottom; with the axes swapped the X values run up the left side.
    addAxis(xAxis, swapped_ ? Qt::AlignLeft : Qt::AlignBottom);
    addAxis(yAxis, swapped_ ? Qt::AlignBottom : Qt::AlignLeft);
    // Every series added so far (all the lines) is attached to both axes, which is why buildAxes
    // runs after them.
    for (QAbstractSeries* s : series()) {
        s->attachAxis(xAxis);
        s->attachAxis(yAxis);
    }
}

// Only non-empty texts get a box, and each box remembers its series and node index so it can be
// placed again later. The boxes are children of the chart at z 10, above the beside legend at 9.
void GraphChart::addTexts(const GraphSeries& series, QAbstractSeries* drawn) {
    const std::vector<QString> texts = nodeTexts(series, settings_);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty()) continue;
        NodeText t;
        t.box = new QGraphicsRectItem(this);
        t.box->setPen(settings_.nodeTextBackground ? QPen(Qt::gray) : QPen(Qt::NoPen));
        t.box->setBrush(settings_.nodeTextBackground ? QBrush(QColor(255, 255, 225)) : QBrush(Qt::NoBrush));
        t.box->setZValue(10);
        t.text = new QGraphicsSimpleTextItem(texts[i], t.box);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        t.text->setFont(font);
        t.series = drawn;
        t.node = int(i);
        texts_.push_back(t);
    }
}

// For a pie, the anchor lies along the slice's middle angle from the centre the series uses: at
// 0.65 of the radius on the slice, or at 1.15 outside it. For a line, the anchor sits above the
// node's position by the marker radius plus 8.
QPointF GraphChart::textAnchor(const NodeText& t) {
    if (auto* pie = qobject_cast<QPieSeries*>(t.series)) {
        const QRectF area = plotArea();
        const double radius = std::min(area.width(), area.height()) * pie->pieSize() / 2;
        const QPointF centre(area.left() + area.width() * pie->horizontalPosition(),
                             area.top() + area.height() * pie->verticalPosition());
        const double angle = pieAngles_[std::size_t(t.node)] * std::numbers::pi / 180;
        // On the slice, or just outside the pie where texts have more room.
        const double along = settings_.nodeTextBestPlace ? 1.15 : 0.65;
        return centre + QPointF(std::sin(angle), -std::cos(angle)) * radius * along;
    }
    auto* line = static_cast<QXYSeries*>(t.series);
    QPointF at = mapToPosition(line->at(t.node), line);
    at.ry() -= settings_.markerRadius + 8;
    return at;
}

// Boxes are sized to their text with 2 and 1 pixels of padding and centred on their anchors. With
// best placement, spreadTexts then moves them within the chart.
void GraphChart::placeTexts() {
    if (texts_.empty() || plotArea().isEmpty()) return;
    std::vector<QRectF> boxes;
    for (const NodeText& t : texts_) {
        const QRectF bounds = t.text->boundingRect().adjusted(-2, -1, 2, 1);
        QRectF box(QPointF(0, 0), bounds.size());
        box.moveCenter(textAnchor(t));
        boxes.push_back(box);
    }
    if (settings_.nodeTextBestPlace) boxes = spreadTexts(boxes, QRectF(QPointF(0, 0), size()));
    // A slice's text that would fall on another's, or outside the chart, is left to the legend.
    const QRectF chartArea(QPointF(0, 0), size());
    std::vector<QRectF> kept;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        texts_[i].box->setRect(QRectF(QPointF(0, 0), boxes[i].size()));
        texts_[i].box->setPos(boxes[i].topLeft());
        texts_[i].text->setPos(2, 1);
        bool shown = true;
        // Texts are tested in order, so of two overlapping texts the earlier one stays. Texts on
        // lines are never hidden here.
        if (pie_ && settings_.legend != LegendPlace::None) {
            shown = chartArea.contains(boxes[i]) &&
                    std::none_of(kept.begin(), kept.end(),
                                 [&](const QRectF& k) { return k.intersects(boxes[i]); });
            if (beside_ && besideBox_)
                shown = shown && !besideBox_->mapRectToParent(besideBox_->rect()).intersects(boxes[i]);
        }
        texts_[i].box->setVisible(shown);
        if (shown) kept.push_back(boxes[i]);
    }
}

// Whether the chart's own legend shows every slice's name whole where the settings put it.
bool GraphChart::legendFits() const {
    const QFontMetricsF metrics(legend()->font());
    const qreal marker = metrics.height(); // a marker's square and the room around it
    const bool across = settings_.legend == LegendPlace::Bottom || settings_.legend == LegendPlace::Top;
    qreal along = 2 * BesidePad, widest = 0;
    for (QPieSlice* slice : pie_->slices()) {
        const qreal entry = marker + metrics.horizontalAdvance(slice->label()) + 2 * BesidePad;
        // A top or bottom legend adds each entry's full width; a side legend adds a marker height
        // plus a pad per entry. With a font 12 high and 5 slices, a side legend needs 12 + 5 × 18
        // = 102.
        along += across ? entry : marker + BesidePad;
        widest = std::max(widest, entry);
    }
    if (across) return along <= size().width();
    // A side legend must also leave three lines of height free and keep its widest entry within a
    // third of the width.
    return along <= size().height() - metrics.height() * 3 && widest <= size().width() / 3;
}

// The legend beside the pie: in as many columns as its rows need, at the right (or the left when the
// settings ask for the left), the pie in the room left of it; or the chart's own legend as set.
void GraphChart::setLegendBeside(bool beside) {
    beside_ = beside;
    if (!beside) {
        if (besideBox_) besideBox_->hide();
        legend()->setVisible(settings_.legend != LegendPlace::None);
        // An empty rectangle returns the plot area to the chart's automatic layout.
        setPlotArea(QRectF());
        return;
    }
    legend()->hide();
    // The beside legend's items are made once, from the names and colours buildPie kept; later
    // calls only lay them out again.
    if (!besideBox_) {
        besideBox_ = new QGraphicsRectItem(this);
        besideBox_->setZValue(9);
        besideBox_->setBrush(Qt::white);
        for (std::size_t i = 0; i < sliceNames_.size(); ++i) {
            auto* swatch = new QGraphicsRectItem(besideBox_);
            swatch->setBrush(fillBrush(sliceColours_[i], settings_.threeD));
            swatch->setPen(QPen(Qt::gray));
            besideSwatches_.push_back(swatch);
            besideTexts_.push_back(new QGraphicsSimpleTextItem(sliceNames_[i], besideBox_));
        }
    }
    besideBox_->setPen(settings_.legendBox ? QPen(Qt::black) : QPen(Qt::NoPen));
    besideBox_->show();
    const QMarginsF margins = this->margins();
    // The legend and the pie start below the title when there is one, with a pad after it.
    const qreal top =
        margins.top() + (title().isEmpty() ? 0 : QFontMetricsF(titleFont()).height() + BesidePad);
    const qreal room = size().height() - top - margins.bottom();
    const int count = int(besideTexts_.size());
    // The largest font whose columns leave the pie two fifths of the chart's width.
    QFont font(QStringLiteral("Arial"));
    int columns = 1, rows = count;
    qreal lineHeight = 0, columnWidth = 0;
    // Tries 8, 7 and 6 points in turn and keeps the first that fits; if none fits, 6 points stays.
    // Rows are what fit in the room, columns follow from them, and then the rows are evened out:
    // 10 names with room for 7 rows take 2 columns of 5.
    for (int points = BesidePoints; points >= SmallestBesidePoints; --points) {
        font.setPointSize(points);
        const QFontMetricsF metrics(font);
        lineHeight = metrics.height() + 2;
        rows = std::max(1, int((room - 2 * BesidePad) / lineHeight));
        columns = (count + rows - 1) / std::max(1, rows);
        rows = (count + columns - 1) / columns;
        qreal widest = 0;
        for (const QString& text : sliceNames_)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        columnWidth = metrics.height() + BesidePad + widest;
        if (columns * columnWidth + (columns - 1) * BesideGap + 2 * BesidePad <= size().width() * 0.6) break;
    }
    const qreal width = columns * columnWidth + (columns - 1) * BesideGap + 2 * BesidePad;
    const qreal height = rows * lineHeight + 2 * BesidePad;
    const bool left = settings_.legend == LegendPlace::Left;
    const qreal x = left ? margins.left() : size().width() - margins.right() - width;
    besideBox_->setRect(0, 0, width, height);
    besideBox_->setPos(x, top + std::max<qreal>(0, (room - height) / 2));
    for (int i = 0; i < count; ++i) {
        // Entries fill the columns top to bottom: entry i sits in column i / rows and row i %
        // rows. Its swatch is 6 less than the line height and placed 3 down.
        const qreal cx = BesidePad + (i / rows) * (columnWidth + BesideGap);
        const qreal cy = BesidePad + (i % rows) * lineHeight;
        const qreal side = lineHeight - 6;
        besideSwatches_[std::size_t(i)]->setRect(cx, cy + 3, side, side);
        besideTexts_[std::size_t(i)]->setFont(font);
        besideTexts_[std::size_t(i)]->setPos(cx + side + BesidePad, cy + 1);
    }
    // The pie's plot area is the room on the other side of the legend, never narrower or shorter
    // than 1.
    const qreal pieLeft = left ? x + width + BesidePad : margins.left();
    const qreal pieRight = left ? size().width() - margins.right() : x - BesidePad;
    setPlotArea(QRectF(pieLeft, top, std::max<qreal>(1, pieRight - pieLeft), std::max<qreal>(1, room)));
}

// Uses Qt's legend when all the names fit in it. If a node text still had to be hidden, the legend
// moves beside the pie, where each entry also shows its value.
void GraphChart::layOutPie() {
    if (!pie_ || pie_->count() == 0 || settings_.legend == LegendPlace::None) return;
    setLegendBeside(!legendFits());
    placeTexts();
    if (beside_) return;
    const bool anyLeftOut =
        std::any_of(texts_.begin(), texts_.end(), [](const NodeText& t) { return !t.box->isVisible(); });
    if (!anyLeftOut) return;
    setLegendBeside(true); // the values left out are read in the legend
    placeTexts();
}

void GraphChart::paintWallpaper() {
    if (wallpaper_.isNull()) return;
    setBackgroundBrush(QBrush(wallpaperPicture(wallpaper_, size().toSize(), settings_.wallpaper)));
}

// Runs after Qt has laid the chart out for its new size: first the wallpaper, then either a pie's
// legend choice (which places its texts) or the line texts.
void GraphChart::resizeEvent(QGraphicsSceneResizeEvent* event) {
    QChart::resizeEvent(event);
    paintWallpaper();
    if (pie_)
        layOutPie();
    else
        placeTexts();
}

// Only visible texts are reported, in node order; textBoxes gives their rectangles in chart
// coordinates.
std::vector<QString> GraphChart::shownTexts() const {
    std::vector<QString> texts;
    for (const NodeText& t : texts_)
        if (t.box->isVisible()) texts.push_back(t.text->text());
    return texts;
}

std::vector<QRectF> GraphChart::textBoxes() const {
    std::vector<QRectF> boxes;
    for (const NodeText& t : texts_)
        if (t.box->isVisible()) boxes.push_back(QRectF(t.box->pos(), t.box->rect().size()));
    return boxes;
}

// The beside legend's texts carry values, while Qt's legend shows the slice labels, which are the
// names only. A line chart reports none.
std::vector<QString> GraphChart::legendTexts() const {
    std::vector<QString> texts;
    if (beside_) {
        for (const QGraphicsSimpleTextItem* t : besideTexts_)
            texts.push_back(t->text());
    } else if (pie_) {
        for (const QPieSlice* slice : pie_->slices())
            texts.push_back(slice->label());
    }
    return texts;
}

// Boxes of the beside legend's texts, mapped into chart coordinates. The list is empty if that
// legend was never built, but its boxes are still reported while it is hidden.
std::vector<QRectF> GraphChart::legendBoxes() const {
    std::vector<QRectF> boxes;
    for (const QGraphicsSimpleTextItem* t : besideTexts_)
        boxes.push_back(t->mapRectToItem(this, t->boundingRect()));
    return boxes;
}

// Judged from the first text's brush, which addTexts sets the same way for every text.
bool GraphChart::textBackgrounds() const {
    return !texts_.empty() && texts_.front().box->brush().style() != Qt::NoBrush;
}

} // namespace karvento
