/*
 * Tests of GraphChart, a chart built from GraphData series and GraphSettings, covering pies, lines
 * and their axes. The helpers make a single series: pieData sets it to Line and leaves the pie to
 * pieSettings, and twoPoints and lineSettings do the same for lines. Shown places the chart in a
 * scene and lays it out at a window's size, since the plot area, legend boxes and text boxes are
 * only measured after layout. Free functions for slice colours, swapped axes, the drawn kind,
 * wallpaper and rendering are tested apart from any chart.
 */
#include "platform/graph_chart.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QTemporaryDir>
#include <QToolTip>
#include <gtest/gtest.h>

namespace karvento {
namespace {

// Every text passed here is a valid decimal, so the parse result is dereferenced without a check.
Decimal dec(const char* text) {
    return *Decimal::parse(text);
}

// The series is set to Line; the Pie kind of pieSettings takes over, as the test of drawnKind
// shows a chart kind winning over a series kind. Nodes get x values 1, 2, 3 in order.
GraphData pieData(std::initializer_list<std::pair<const char*, const char*>> nodes) {
    GraphData data;
    data.add("Reparaciones", GraphKind::Line);
    int x = 0;
    for (const auto& [name, y] : nodes)
        data.addNode(GraphNode{dec(y), Decimal(++x), 0, QString::fromUtf8(name), 0});
    return data;
}

GraphSettings pieSettings() {
    GraphSettings s;
    s.kind = GraphKind::Pie;
    s.title.SetText("Repairs by workshop store");
    s.title.SetFontSize(16);
    return s;
}

GraphData twoPoints() {
    GraphData data;
    data.add("MPG", GraphKind::Line);
    data.addNode(GraphNode{dec("20"), Decimal(1), 0, "a", 0});
    data.addNode(GraphNode{dec("30"), Decimal(2), 0, "b", 0});
    return data;
}

GraphSettings lineSettings() {
    GraphSettings s;
    s.kind = GraphKind::Line;
    s.title.SetText("MPG");
    s.axisStyle = AxisStyle::Standard;
    s.gridY = true;
    s.xAxisName.SetText("Cargas");
    // The Y labels go through this picture; the line test expects 18.75 to become "18.75".
    s.yLabelPicture = "n6.2";
    return s;
}

// Lays the chart out at a size as a window would show it.
struct Shown {
    QGraphicsScene scene;
    GraphChart* chart;
    explicit Shown(GraphChart* c, QSize size = QSize(600, 400))
        : chart(c) {
        // The scene now holds the chart, and the chart is deleted when the scene is.
        scene.addItem(chart);
        chart->resize(size);
        // Activating the layout at once gives the chart its final geometry before a test reads any
        // position.
        chart->layout()->activate();
    }
};

QPieSeries* pieOf(QChart& chart) {
    // The first series as a pie, or nullptr when there is no series or it is not a pie.
    return chart.series().isEmpty() ? nullptr : qobject_cast<QPieSeries*>(chart.series().front());
}

TEST(GraphChart, APieHasASliceANodeNamedInTheLegend) {
    // One node each with a blank name, a positive value, zero and a negative value.
    GraphData data = pieData({{"", "5.00"}, {"T01", "120.50"}, {"T02", "0.00"}, {"T03", "-4.00"}});
    Shown shown(new GraphChart(data, pieSettings()));
    GraphChart& chart = *shown.chart;
    EXPECT_EQ(chart.kind(), GraphKind::Pie);
    EXPECT_EQ(chart.title(), "Repairs by workshop store");
    EXPECT_EQ(chart.titleFont().pointSize(), 16);
    QPieSeries* pie = pieOf(chart);
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 4);
    QStringList names;
    for (QPieSlice* slice : pie->slices())
        names << slice->label();
    EXPECT_EQ(names, (QStringList{"", "T01", "T02", "T03"})) << "the legend lists every node's name";
    EXPECT_DOUBLE_EQ(pie->slices()[1]->value(), 120.5);
    EXPECT_DOUBLE_EQ(pie->slices()[2]->value(), 0) << "a node of 0 keeps its place with no size";
    EXPECT_DOUBLE_EQ(pie->slices()[3]->value(), 0) << "a negative node draws no slice";
    // 3D slices are filled with a gradient whose first stop is the base colour (128, 0, 0)
    // lightened by 150.
    ASSERT_NE(pie->slices()[0]->brush().gradient(), nullptr) << "in 3D";
    EXPECT_EQ(pie->slices()[0]->brush().gradient()->stops().front().second, QColor(128, 0, 0).lighter(150));
    // The texts of 0.00 and -4.00 are both left off, and so are their slices' sizes.
    EXPECT_EQ(chart.shownTexts(), (std::vector<QString>{"5.00", "120.50"}))
        << "each node's value on its slice; the two slices of no size would write theirs over each other";
    EXPECT_TRUE(chart.legendBeside()) << "so the legend lists the values";
    // Beside the pie each line is the name, two spaces, then the value, so the blank name gives "
    // 5.00".
    EXPECT_EQ(chart.legendTexts(),
              (std::vector<QString>{"  5.00", "T01  120.50", "T02  0.00", "T03  -4.00"}));
    EXPECT_TRUE(chart.axes().isEmpty());

    // Slices whose texts stand apart keep the legend where the settings put it, with the names alone.
    Shown apart(new GraphChart(pieData({{"T01", "50.00"}, {"T02", "70.00"}}), pieSettings()));
    EXPECT_EQ(apart.chart->shownTexts(), (std::vector<QString>{"50.00", "70.00"}));
    EXPECT_FALSE(apart.chart->legendBeside());
    EXPECT_EQ(apart.chart->legendTexts(), (std::vector<QString>{"T01", "T02"}));
    EXPECT_TRUE(apart.chart->legend()->isVisible());
    // pieSettings leaves the legend place as it is by default, which shows at the bottom.
    EXPECT_EQ(apart.chart->legend()->alignment(), Qt::AlignBottom);
    EXPECT_TRUE(apart.chart->legend()->isBackgroundVisible()) << "the legend's box";
}

// Twenty slices, as a fleet's fuel fills by vehicle give: the legend stands beside the pie and names
// every slice with its value, whole, inside the chart and clear of the pie; no text on the pie falls
// on another.
TEST(GraphChart, APieOfTwentySlicesNamesEveryOneBesideIt) {
    GraphData data;
    data.add("Reparaciones", GraphKind::Line);
    for (int i = 1; i <= 20; ++i)
        data.addNode(GraphNode{Decimal(100 + i * 37), Decimal(i), 0,
                               QStringLiteral("V%1").arg(i, 4, 10, QLatin1Char('0')), 0});
    // A small and a large window, so the layout has to fit both.
    for (const QSize size : {QSize(560, 330), QSize(1100, 620)}) {
        Shown shown(new GraphChart(data, pieSettings()), size);
        GraphChart& chart = *shown.chart;
        ASSERT_TRUE(chart.legendBeside()) << size.width();
        // With the legend beside the pie, the built-in legend is hidden and the boxes to check
        // come from legendBoxes.
        EXPECT_FALSE(chart.legend()->isVisible());
        const std::vector<QString> texts = chart.legendTexts();
        ASSERT_EQ(texts.size(), 20u);
        const std::vector<QRectF> boxes = chart.legendBoxes();
        const QRectF whole(QPointF(0, 0), size);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const GraphNode& node = data.series().front().nodes[i];
            EXPECT_EQ(texts[i], node.name + "  " + QString::fromStdString(node.y.toString()));
            EXPECT_TRUE(whole.contains(boxes[i])) << i << " shows whole";
            EXPECT_FALSE(boxes[i].intersects(chart.plotArea())) << i << " clear of the pie";
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " over " << j;
        }
        // The legend may not take so much room that the pie is left under a third of the width.
        EXPECT_GT(chart.plotArea().width(), size.width() / 3.0) << "the pie keeps room";
        const std::vector<QRectF> onPie = chart.textBoxes();
        for (std::size_t i = 0; i < onPie.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(onPie[i].intersects(onPie[j])) << i << " over " << j;
    }
}

TEST(GraphChart, SliceColoursDifferFromOneAnother) {
    std::vector<QColor> colours;
    for (int i = 0; i < 12; ++i) {
        // Index 0 gives the base colour itself, and each of the next eleven must differ from all
        // before it.
        const QColor c = sliceColour(QColor(128, 0, 0), i);
        for (const QColor& before : colours)
            EXPECT_NE(c, before) << i;
        colours.push_back(c);
    }
    EXPECT_EQ(colours.front(), QColor(128, 0, 0));
}

TEST(GraphChart, AnEmptySeriesDrawsTheTitleAlone) {
    // A series with no nodes still gives a pie with no slices, while data with no series gives no
    // series at all, only the title.
    GraphData data = pieData({});
    Shown shown(new GraphChart(data, pieSettings()));
    QPieSeries* pie = pieOf(*shown.chart);
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->count(), 0);
    EXPECT_TRUE(shown.chart->shownTexts().empty());
    GraphData none;
    Shown nothing(new GraphChart(none, pieSettings()));
    EXPECT_TRUE(nothing.chart->series().isEmpty());
    EXPECT_EQ(nothing.chart->title(), "Repairs by workshop store");
}

TEST(GraphChart, LegendTitleAndTextsFollowTheSettings) {
    GraphData data = pieData({{"T01", "1.00"}, {"T02", "2.00"}});
    struct Case {
        LegendPlace place;
        bool visible;
        Qt::Alignment alignment;
    };
    for (const Case& c :
         {Case{LegendPlace::Top, true, Qt::AlignTop}, Case{LegendPlace::Left, true, Qt::AlignLeft},
          Case{LegendPlace::Right, true, Qt::AlignRight}, Case{LegendPlace::None, false, Qt::AlignBottom}}) {
        GraphSettings s = pieSettings();
        s.legend = c.place;
        // With legendBox off, every place shows the legend with no background.
        s.legendBox = false;
        Shown shown(new GraphChart(data, s));
        EXPECT_EQ(shown.chart->legend()->isVisible(), c.visible) << int(c.place);
        if (c.visible) {
            EXPECT_EQ(shown.chart->legend()->alignment(), c.alignment) << int(c.place);
        }
        EXPECT_FALSE(shown.chart->legend()->isBackgroundVisible());
    }
    GraphSettings s = pieSettings();
    // With the title hidden, 3D off and names on the texts, each text becomes name, one space,
    // value.
    s.title.shown = false;
    s.threeD = false;
    s.nodeLabels = true;
    s.nodeTextBackground = true;
    Shown shown(new GraphChart(data, s));
    EXPECT_TRUE(shown.chart->title().isEmpty());
    EXPECT_EQ(shown.chart->shownTexts(), (std::vector<QString>{"T01 1.00", "T02 2.00"}));
    EXPECT_TRUE(shown.chart->textBackgrounds());
    // Without 3D the slice takes the plain series colour and the chart has no drop shadow.
    EXPECT_EQ(pieOf(*shown.chart)->slices()[0]->color(), QColor(128, 0, 0)) << "the series' fill";
    EXPECT_FALSE(shown.chart->isDropShadowEnabled());
}

TEST(GraphChart, PieTextsStandOnTheirSlicesOrApartOutsideThem) {
    // Three tiny slices beside a large one put their texts close together.
    GraphData data = pieData({{"A", "1.00"}, {"B", "1.00"}, {"C", "1.00"}, {"D", "100.00"}});
    GraphSettings s = pieSettings();
    s.nodeLabels = true;
    Shown on(new GraphChart(data, s));
    const QRectF area = on.chart->plotArea();
    for (const QRectF& box : on.chart->textBoxes())
        EXPECT_TRUE(area.contains(box.center())) << "on the slice";
    // The best-place setting moves texts off their slices until no two of the four overlap.
    s.nodeTextBestPlace = true;
    Shown apart(new GraphChart(data, s));
    const std::vector<QRectF> boxes = apart.chart->textBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " over " << j;
}

TEST(GraphChart, ALineRunsThroughItsNodesInOrder) {
    GraphData data;
    data.add("MPG", GraphKind::Line);
    const char* mpg[] = {"21.30", "18.75", "24.10"};
    for (int i = 0; i < 3; ++i)
        data.addNode(GraphNode{dec(mpg[i]), Decimal(i + 1), 0, QString::number(80000 + i), 0});
    Shown shown(new GraphChart(data, lineSettings()));
    GraphChart& chart = *shown.chart;
    ASSERT_EQ(chart.series().size(), 1);
    auto* line = qobject_cast<QLineSeries*>(chart.series().front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), "MPG");
    ASSERT_EQ(line->count(), 3);
    // Each point is the node's x then its y.
    EXPECT_EQ(line->at(0), QPointF(1, 21.3));
    EXPECT_EQ(line->at(2), QPointF(3, 24.1));
    EXPECT_EQ(line->color(), QColor(128, 0, 0));
    EXPECT_TRUE(line->pointsVisible()) << "triangles at the nodes";
    EXPECT_FALSE(line->lightMarker().isNull());
    EXPECT_EQ(line->markerSize(), 9);
    EXPECT_EQ(chart.shownTexts(), (std::vector<QString>{"21.30", "18.75", "24.10"}));

    auto* x = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Vertical).value(0));
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(x->titleText(), "Cargas");
    EXPECT_TRUE(x->isTitleVisible());
    EXPECT_FALSE(y->isTitleVisible()) << "no Y name given";
    EXPECT_DOUBLE_EQ(x->min(), 1);
    EXPECT_DOUBLE_EQ(x->max(), 3);
    // With the default scale, the Y axis runs from the lowest to the highest value, 18.75 to 24.1.
    EXPECT_DOUBLE_EQ(y->min(), 18.75);
    EXPECT_DOUBLE_EQ(y->max(), 24.1);
    EXPECT_EQ(y->categoriesLabels().front(), "18.75") << "Y labels through the picture n6.2";
    EXPECT_FALSE(x->isGridLineVisible()) << "no vertical lines";
    EXPECT_TRUE(y->isGridLineVisible()) << "horizontal lines";
    EXPECT_TRUE(x->isLineVisible());
    EXPECT_EQ(y->linePenColor(), QColor(Qt::black));
    // Each value stands above its node.
    const std::vector<QRectF> boxes = chart.textBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Each text box must end above its node's position and be centred on it within one pixel.
        const QPointF at = chart.mapToPosition(line->at(i), line);
        EXPECT_LT(boxes[std::size_t(i)].bottom(), at.y()) << i;
        EXPECT_NEAR(boxes[std::size_t(i)].center().x(), at.x(), 1) << i;
    }
}

TEST(GraphChart, AxisChoicesShowAndHideAxesGridAndMarkers) {
    const GraphData data = twoPoints();
    GraphSettings s = lineSettings();
    // No axis style hides the line, the labels and, even with axisNames on, the name; grid off
    // hides the Y lines that gridY asked for.
    s.axisStyle = AxisStyle::None;
    s.grid = false;
    s.marker = NodeMarker::None;
    s.axisNames = true;
    Shown shown(new GraphChart(data, s));
    auto* x = qobject_cast<QCategoryAxis*>(shown.chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QCategoryAxis*>(shown.chart->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    EXPECT_FALSE(x->isLineVisible());
    EXPECT_FALSE(x->labelsVisible());
    EXPECT_FALSE(x->isTitleVisible()) << "no axis, no name";
    EXPECT_FALSE(y->isGridLineVisible()) << "grid off takes its lines along";
    EXPECT_FALSE(shown.chart->isPlotAreaBackgroundVisible());
    auto* line = qobject_cast<QLineSeries*>(shown.chart->series().front());
    EXPECT_FALSE(line->pointsVisible());

    s = lineSettings();
    s.scaleMinMax = false;
    // Without scaling to the data, a Long axis reaches below 0 and above 30 for values of 20 and
    // 30.
    s.axisStyle = AxisStyle::Long;
    Shown wide(new GraphChart(data, s));
    y = qobject_cast<QCategoryAxis*>(wide.chart->axes(Qt::Vertical).value(0));
    EXPECT_LT(y->min(), 0) << "takes in 0, and one interval more";
    EXPECT_GT(y->max(), 30);
}

TEST(GraphChart, SwappedAxesPutTheXValuesUpTheSide) {
    const GraphData data = twoPoints();
    GraphSettings s = lineSettings();
    s.swapAxes = true;
    EXPECT_TRUE(axesSwapped(s, GraphKind::Line));
    Shown shown(new GraphChart(data, s));
    auto* line = qobject_cast<QLineSeries*>(shown.chart->series().front());
    // Node b, x 2 and y 30, is plotted at (30, 2), and the X axis name moves to the vertical side.
    EXPECT_EQ(line->at(1), QPointF(30, 2));
    auto* side = qobject_cast<QCategoryAxis*>(shown.chart->axes(Qt::Vertical).value(0));
    EXPECT_EQ(side->titleText(), "Cargas");
    s.swapAxes = false;
    // Bar charts swap on their own unless autoSwap is off.
    EXPECT_TRUE(axesSwapped(s, GraphKind::Bar)) << "horizontal bars swap by themselves";
    s.autoSwap = false;
    EXPECT_FALSE(axesSwapped(s, GraphKind::Bar));
}

TEST(GraphChart, TheChartKindComesFromTheSeriesWhenTheChartHasNone) {
    GraphData data;
    GraphSettings s;
    s.kind = GraphKind::None;
    // With no chart kind and no series the chart draws a line; a Pie series then decides, and a
    // kind set on the chart wins over it.
    EXPECT_EQ(drawnKind(s, data), GraphKind::Line);
    data.add("x", GraphKind::Pie);
    EXPECT_EQ(drawnKind(s, data), GraphKind::Pie);
    s.kind = GraphKind::Line;
    EXPECT_EQ(drawnKind(s, data), GraphKind::Line);
    s.kind = GraphKind::Area;
    EXPECT_EQ(drawnKind(s, data), GraphKind::Area) << "drawn as a line, with axes";
}

TEST(GraphChart, WallpaperIsStretchedTiledOrCentred) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QSize size(40, 30);
    // A 10 by 10 blue picture placed four ways onto 40 by 30.
    const QImage stretched = wallpaperPicture(picture, size, WallpaperMode::Stretched);
    const QImage tiled = wallpaperPicture(picture, size, WallpaperMode::Tiled);
    const QImage centred = wallpaperPicture(picture, size, WallpaperMode::Centred);
    const QImage none = wallpaperPicture(picture, size, WallpaperMode::None);
    for (const QImage* i : {&stretched, &tiled, &centred, &none})
        EXPECT_EQ(i->size(), size);
    EXPECT_EQ(stretched.pixelColor(39, 29), QColor(Qt::blue));
    EXPECT_EQ(tiled.pixelColor(39, 29), QColor(Qt::blue));
    // Centred covers only the middle and leaves the corner white; None, and a null picture in any
    // mode, give white.
    EXPECT_EQ(centred.pixelColor(20, 15), QColor(Qt::blue));
    EXPECT_EQ(centred.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(none.pixelColor(20, 15), QColor(Qt::white));
    EXPECT_EQ(wallpaperPicture(QImage(), size, WallpaperMode::Tiled).pixelColor(5, 5), QColor(Qt::white));
}

TEST(GraphChart, AWallpaperPictureFillsTheBackground) {
    QTemporaryDir dir;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString file = dir.filePath("paper.png");
    ASSERT_TRUE(picture.save(file));
    GraphSettings s = pieSettings();
    s.wallpaperFile = file;
    s.wallpaper = WallpaperMode::Tiled;
    Shown shown(new GraphChart(pieData({{"T01", "1.00"}}), s), QSize(200, 100));
    // The background texture is made at the chart's 200 by 100, and tiling the 8 by 8 picture
    // reaches (150, 50).
    const QImage background = shown.chart->backgroundBrush().textureImage();
    ASSERT_FALSE(background.isNull());
    EXPECT_EQ(background.size(), shown.chart->size().toSize()) << "made for the chart's size";
    EXPECT_EQ(background.pixelColor(150, 50), QColor(Qt::green));
    s.wallpaper = WallpaperMode::None;
    Shown plain(new GraphChart(pieData({{"T01", "1.00"}}), s), QSize(200, 100));
    EXPECT_TRUE(plain.chart->backgroundBrush().textureImage().isNull());
}

TEST(GraphChart, ANormalisedLineShowsSharesWithTheValuesAsTheyAre) {
    GraphSettings s = lineSettings();
    s.subType = GraphSubType::Normalised;
    Shown shown(new GraphChart(twoPoints(), s));
    auto* line = qobject_cast<QLineSeries*>(shown.chart->series().front());
    // Normalised values 20 and 30 of a total 50 plot as 40 and 60, while the texts keep the raw
    // values.
    EXPECT_DOUBLE_EQ(line->at(0).y(), 40);
    EXPECT_DOUBLE_EQ(line->at(1).y(), 60);
    EXPECT_EQ(shown.chart->shownTexts(), (std::vector<QString>{"20", "30"}));
}

TEST(GraphChart, ToolTipsNameTheNodeUnderTheMouseWhenAsked) {
    GraphSettings s = pieSettings();
    s.toolTips = true;
    Shown shown(new GraphChart(pieData({{"T01", "1.00"}, {"T02", "2.50"}}), s));
    QPieSeries* pie = pieOf(*shown.chart);
    // The hover signal is emitted by hand, and the tool tip reads "name: value".
    emit pie->hovered(pie->slices()[1], true);
    EXPECT_EQ(QToolTip::text(), "T02: 2.50");
    s.toolTips = false;
    Shown quiet(new GraphChart(pieData({{"T01", "1.00"}}), s));
    emit pieOf(*quiet.chart)->hovered(pieOf(*quiet.chart)->slices()[0], true);
    // The tool tip may still hold an earlier text, so the check is only that this node's text is
    // not shown.
    EXPECT_NE(QToolTip::text(), "T01: 1.00");
}

TEST(GraphChart, RendersAtTheSizeAsked) {
    GraphData data = pieData({{"T01", "1.00"}, {"T02", "3.00"}});
    GraphChart chart(data, pieSettings());
    const QImage picture = renderChart(chart, QSize(371, 196));
    EXPECT_EQ(picture.size(), QSize(371, 196));
    // A scale of 3 multiplies both sides: 371 by 196 becomes 1113 by 588.
    const QImage fine = renderChart(chart, QSize(371, 196), 3);
    EXPECT_EQ(fine.size(), QSize(1113, 588));
    EXPECT_EQ(chart.scene(), nullptr) << "the chart is left as it was";
    // Every third pixel in each direction is sampled, and those with lightness under 200 count as
    // drawn.
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            if (picture.pixelColor(x, y).lightness() < 200) ++dark;
    EXPECT_GT(dark, 100) << "something was drawn";
}

} // namespace
} // namespace karvento
