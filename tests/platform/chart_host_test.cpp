/*
 * Tests the chart layer from value building through drawing and output. HostChart builds plain
 * chart values: bars split a pipe-joined label text into one label per value, and a pie keeps
 * every legend name but at most ten values, with its title as the footer. SlotTotals sums decimal
 * amounts into numbered slots. ChartHost owns one QChartView inside a parent widget and reuses it
 * on each draw; saveJpeg, copyToClipboard and print all fail until a chart has been drawn.
 * chartPlace, printerPaper, chartPrintPage and printChartPage lay a chart picture out on printer
 * paper.
 */
#include "platform/chart_host.h"
#include "platform/chart_page.h"
#include "support/file_size_limit.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace karvento {
namespace {

Decimal dec(const char* text) {
    // The parse result is dereferenced without a check, so only literals that parse may be passed.
    return *Decimal::parse(text);
}

// bars splits this text on '|' into twelve labels, Jan through Dec.
const QString Months = "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec";

std::vector<Decimal> twelve() {
    std::vector<Decimal> values;
    for (int month = 1; month <= 12; ++month)
        values.push_back(Decimal(month * 100) + dec("0.25"));
    return values;
}

QStringList tenCodes() {
    QStringList codes;
    for (int i = 0; i < 10; ++i)
        codes << QStringLiteral("VEHICULO%1").arg(i, 2, 10, QLatin1Char('0'));
    return codes;
}

TEST(HostChart, BarsTakeOneLabelABarFromTheLabelsText) {
    const HostChart chart = HostChart::bars(QRect(2, 2, 780, 390), Months, "Repairs 2024", twelve());
    EXPECT_EQ(chart.kind, HostChart::Kind::Bars);
    EXPECT_EQ(chart.labels.size(), 12);
    EXPECT_EQ(chart.labels.front(), "Jan");
    EXPECT_EQ(chart.labels.back(), "Dec");
    EXPECT_EQ(chart.values.size(), 12u);
    EXPECT_EQ(chart.values[11], dec("1200.25"));
    EXPECT_EQ(chart.title, "Repairs 2024");
    EXPECT_TRUE(chart.footer.isEmpty());
}

TEST(HostChart, APieKeepsEveryLegendNameWholeAndAtMostTenValues) {
    QStringList names = tenCodes();
    names << "VEHICULO10";
    // Eleven ten-character names plus ten separators make 120 characters, more than the 99
    // allowed.
    ASSERT_GT(names.join('*').size(), 99) << "longer than a legend text of 99 characters";
    // Twelve values are given, but only the first ten should survive in the pie.
    std::vector<Decimal> values(12, dec("1.50"));
    const HostChart chart =
        HostChart::pie(QRect(5, 10, 750, 370), "Accidents by vehicle 2024", names, values);
    EXPECT_EQ(chart.labels, names) << "no name cut";
    EXPECT_EQ(chart.values.size(), 10u);
    EXPECT_EQ(chart.footer, "Accidents by vehicle 2024");
    // movedTo returns a copy with a new place and leaves the labels untouched.
    EXPECT_EQ(chart.movedTo(QRect(0, 0, 100, 50)).labels, names);
    EXPECT_EQ(chart.movedTo(QRect(0, 0, 100, 50)).place, QRect(0, 0, 100, 50));
}

TEST(SlotTotals, SumsExactlyAndLeavesOutSlotsItDoesNotHave) {
    SlotTotals months(12);
    months.add(1, dec("0.10"));
    months.add(1, dec("0.20"));
    months.add(12, dec("-5.00"));
    months.add(0, dec("99")); // a record without a date: month 0
    // Slots run from 1 to 12, so the amounts given to slots 0, 13 and -1 are dropped. That is why
    // the total is 0.30 - 5.00 = -4.70.
    months.add(13, dec("99"));
    months.add(-1, dec("99"));
    EXPECT_EQ(months.values()[0], dec("0.30")) << "decimal, not floating point";
    EXPECT_EQ(months.values()[11], dec("-5.00")) << "amounts keep their sign";
    Decimal sum;
    for (const Decimal& v : months.values())
        sum += v;
    EXPECT_EQ(sum, dec("-4.70"));
    // Sums far beyond any field's width stay exact.
    SlotTotals wide(1);
    const Decimal largest = dec("9999999.99");
    // 100000 × 9999999.99 = 999999999000.00, which must come out exact and without the overflow
    // flag.
    for (int i = 0; i < 100000; ++i)
        wide.add(1, largest);
    EXPECT_EQ(wide.values()[0], dec("999999999000.00"));
    EXPECT_FALSE(wide.values()[0].isOverflow());
    months.clear();
    // clear zeroes every slot to a default Decimal and keeps the count of twelve.
    EXPECT_EQ(months.values(), std::vector<Decimal>(12));
}

// window is declared before host, so it is built first and destroyed last, and host can parent its
// view to it. The window is shown so that the view's visibility can be checked.
class ChartHostTest : public ::testing::Test {
protected:
    QWidget window;
    ChartHost host{&window};

    void SetUp() override {
        window.resize(800, 450);
        window.show();
    }
};

TEST_F(ChartHostTest, TwelveLabelledBarsAtThePlaceGiven) {
    host.draw(HostChart::bars(QRect(2, 2, 780, 390), Months, "Annual Fuel Consumption 2024", twelve()));
    QChartView* view = host.view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), &window);
    // The view's geometry is the chart's place, taken relative to the parent window.
    EXPECT_EQ(view->geometry(), QRect(2, 2, 780, 390));
    EXPECT_TRUE(view->isVisible());
    QChart* chart = view->chart();
    EXPECT_EQ(chart->title(), "Annual Fuel Consumption 2024");
    auto* bars = qobject_cast<QBarSeries*>(chart->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 1);
    ASSERT_EQ(bars->barSets()[0]->count(), 12);
    // The exact Decimal 100.25 reaches the bar set as a double.
    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(0), 100.25);
    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(11), 1200.25);
    auto* labels = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->categories(), Months.split('|'));
}

TEST_F(ChartHostTest, TwelveBarsOfNothingAreDrawnAllTheSame) {
    // Twelve default Decimals are zeros, and the chart must still get twelve bars and its title.
    host.draw(HostChart::bars(QRect(2, 2, 780, 390), Months, "Tickets 0", std::vector<Decimal>(12)));
    auto* bars = qobject_cast<QBarSeries*>(host.view()->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->barSets()[0]->count(), 12);
    EXPECT_EQ(host.view()->chart()->title(), "Tickets 0");
}

TEST_F(ChartHostTest, APieWithALegendOfEveryNameAndTheFooter) {
    QStringList names = tenCodes();
    names << "VEHICULO10";
    std::vector<Decimal> values;
    for (int i = 0; i < 10; ++i)
        values.push_back(Decimal(i * 10));
    host.draw(HostChart::pie(QRect(5, 10, 750, 370), "Accidents by vehicle 2024", names, values));
    // The static_cast relies on the host's chart being a HostChartItem, the type that carries
    // footerText.
    auto* chart = static_cast<HostChartItem*>(host.view()->chart());
    EXPECT_EQ(chart->footerText(), "Accidents by vehicle 2024");
    auto* pie = qobject_cast<QPieSeries*>(chart->series().value(0));
    ASSERT_NE(pie, nullptr);
    // There are ten values for eleven names, so the eleventh slice exists with value 0 only to
    // show its name in the legend.
    ASSERT_EQ(pie->count(), 11) << "the eleventh name stands in the legend with no slice";
    QStringList legend;
    for (QPieSlice* slice : pie->slices())
        legend << slice->label();
    EXPECT_EQ(legend, names);
    EXPECT_DOUBLE_EQ(pie->slices()[9]->value(), 90);
    EXPECT_DOUBLE_EQ(pie->slices()[10]->value(), 0);
    EXPECT_TRUE(chart->legend()->isVisible());
}

TEST_F(ChartHostTest, EachChartReplacesTheOneBefore) {
    host.draw(HostChart::bars(QRect(2, 2, 780, 390), Months, "Repairs 2023", twelve()));
    QChartView* view = host.view();
    const HostChart pie =
        HostChart::pie(QRect(5, 10, 750, 370), "Accidents by vehicle 2024", {"U1"}, {Decimal(3)});
    host.draw(pie);
    // After two draws the window still has a single QChartView, because the host reuses its view
    // instead of creating another.
    EXPECT_EQ(window.findChildren<QChartView*>().size(), 1);
    EXPECT_EQ(host.view(), view);
    EXPECT_EQ(view->geometry(), QRect(5, 10, 750, 370));
    EXPECT_EQ(view->chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QPieSeries*>(view->chart()->series().front()), nullptr);
    // Redrawing the kept pie at a new place only moves and resizes the view, and host.chart()
    // still returns the last chart drawn.
    host.draw(pie.movedTo(QRect(20, 30, 400, 200)));
    EXPECT_EQ(view->geometry(), QRect(20, 30, 400, 200)) << "moved and sized from the kept values";
    EXPECT_EQ(host.chart()->labels, QStringList{"U1"});
}

// The picture is written whole or not at all.
TEST_F(ChartHostTest, AJpegOfTheSizeAsked) {
    QTemporaryDir dir;
    host.draw(HostChart::pie(QRect(5, 10, 750, 370), "Accidents by vehicle 2024", {"U1", "U2"},
                             {Decimal(3), Decimal(5)}));
    const QString file = dir.filePath("accidents.jpg");
    ASSERT_TRUE(host.saveJpeg(file, QSize(750, 370)));
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(750, 370));
    const QString other = dir.filePath("small.jpg");
    ASSERT_TRUE(host.saveJpeg(other, QSize(300, 120)));
    EXPECT_EQ(QImageReader(other).size(), QSize(300, 120));
    // A missing folder makes the save fail, and the Written result then tests false.
    EXPECT_FALSE(host.saveJpeg(dir.filePath("no/such/folder.jpg"), QSize(750, 370)));

    // A disk that fills up while the picture is written leaves the old picture as it was, and says why.
    QFile kept(other);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray old = kept.readAll();
    kept.close();
    Written written;
    {
        // The size limit holds only inside this block, so the later reads are not bound by it. A
        // 750×370 picture is expected to exceed 4096 bytes.
        const FileSizeLimit limit(4096);
        written = host.saveJpeg(other, QSize(750, 370));
    }
    EXPECT_EQ(written.reason, QStringLiteral("File too large"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    // Only the two earlier pictures remain, with hidden files included, so a failed write leaves
    // no partial or temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"accidents.jpg", "small.jpg"}));
}

TEST_F(ChartHostTest, TheClipboardGetsTheChartAtItsSize) {
    host.draw(HostChart::bars(QRect(2, 2, 780, 390), Months, "Repairs 2024", twelve()));
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(host.copyToClipboard());
    // The clipboard image has the view's 780×390 size.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(780, 390));
}

TEST_F(ChartHostTest, NothingToWriteCopyOrPrintBeforeTheFirstChart) {
    QTemporaryDir dir;
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(host.saveJpeg(dir.filePath("none.jpg"), QSize(750, 370)));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.jpg")));
    EXPECT_FALSE(host.copyToClipboard());
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("none.pdf"));
    EXPECT_FALSE(host.print(printer));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
    // Before the first draw there is no view at all, which is why every output above fails.
    EXPECT_EQ(host.view(), nullptr);
    // A place of zero width still draws, but it yields no picture to copy.
    host.draw(HostChart::pie(QRect(5, 10, 0, 370), "Accidents 2024", {"U1"}, {Decimal(1)}));
    EXPECT_FALSE(host.copyToClipboard()) << "a chart of no width has no picture";
}

TEST_F(ChartHostTest, PrintsTheChartOnThePrinter) {
    QTemporaryDir dir;
    host.draw(HostChart::pie(QRect(5, 10, 750, 370), "Accidents by vehicle 2024", {"U1"}, {Decimal(1)}));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("chart.pdf"));
    EXPECT_TRUE(host.print(printer));
    QFile pdf(dir.filePath("chart.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A written PDF begins with the four bytes "%PDF".
    EXPECT_TRUE(pdf.read(4) == "%PDF");
}

TEST(ChartPage, TheChartStandsWithinTheMargins) {
    const QSize letter(8500, 11000);
    // Paper is measured in thousandths of an inch, so Letter is 8500 × 11000. Margins of 20 mm
    // become 787 and margins of 10 mm become 394, since 20 / 25.4 × 1000 ≈ 787.
    const ChartPlacement standard; // 20 left, 10 top, 10 right, 20 bottom millimetres
    const int left = 787, top = 394, right = 394, bottom = 787;
    // The printable area is 8500 - 787 - 394 = 7319 wide and 11000 - 394 - 787 = 9819 high.
    const QSize area(8500 - left - right, 11000 - top - bottom);
    struct Case {
        const char* what;
        QSize pixels;
        ChartPlacement placement;
        QRect place;
    };
    ChartPlacement stretched = standard;
    stretched.stretch = true;
    ChartPlacement centred = standard;
    centred.topLeft = false;
    ChartPlacement loose = stretched;
    loose.keepProportions = false;
    const Case cases[] = {
        {"at its own size", QSize(480, 192), standard, QRect(left, top, 5000, 2000)},
        {"too wide: shrunk in proportion", QSize(1464, 96), standard, QRect(left, top, area.width(), 480)},
        {"stretched in proportion", QSize(480, 192), stretched, QRect(left, top, area.width(), 2928)},
        {"stretched out of proportion", QSize(480, 192), loose, QRect(QPoint(left, top), area)},
        {"centred", QSize(480, 192), centred,
         QRect(left + (area.width() - 5000) / 2, top + (area.height() - 2000) / 2, 5000, 2000)},
        {"nothing to place", QSize(0, 192), standard, QRect()},
    };
    for (const Case& c : cases) {
        const QRect place = chartPlace(letter, c.pixels, c.placement);
        EXPECT_EQ(place.topLeft(), c.place.topLeft()) << c.what;
        // The width and height may differ by 1 to allow for rounding while scaling.
        EXPECT_NEAR(place.width(), c.place.width(), 1) << c.what;
        EXPECT_NEAR(place.height(), c.place.height(), 1) << c.what;
    }
    // On 1000 × 1000 paper the margins leave 1000 - 787 - 394 < 0 in width, so there is nowhere to
    // place the chart.
    EXPECT_EQ(chartPlace(QSize(1000, 1000), QSize(96, 96), standard), QRect())
        << "no room inside the margins";
}

TEST(ChartPage, ThePaperTurnsAsAskedAndThePrinterKeepsItsOwn) {
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Without an explicit orientation, the printer's own portrait setting decides the paper size.
    EXPECT_EQ(printerPaper(printer), QSize(8500, 11000));
    EXPECT_EQ(printerPaper(printer, PaperOrientation::Landscape), QSize(11000, 8500));
    EXPECT_EQ(printerPaper(printer, PaperOrientation::Portrait), QSize(8500, 11000));

    QTemporaryDir dir;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("turned.pdf"));
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    const ChartPrintPage page = chartPrintPage(printer, picture, QSize(300, 150), ChartPlacement(),
                                               PaperOrientation::Landscape, "chart", true);
    EXPECT_EQ(page.paper, QSize(11000, 8500));
    EXPECT_TRUE(printChartPage(printer, page));
    // The landscape turn applies only to the printed page, and the printer's own layout stays
    // portrait afterwards.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait) << "turned for that job only";
    EXPECT_TRUE(QFile::exists(dir.filePath("turned.pdf")));
    // A default ChartPrintPage has no picture, so printChartPage returns false.
    EXPECT_FALSE(printChartPage(printer, ChartPrintPage{})) << "an empty page prints nothing";
}

} // namespace
} // namespace karvento
