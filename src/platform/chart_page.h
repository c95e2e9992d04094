#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

class QPrinter;

namespace karvento {

// Millimetres kept free on each side of a printed chart.
struct PrintMargins {
    int left = 20;
    int top = 10;
    int right = 10;
    int bottom = 20;
};

// How a chart is put on its page.
struct ChartPlacement {
    PrintMargins margins;
    bool topLeft = true; // otherwise centred in the printable area
    bool keepProportions = true;
    bool stretch = false; // grown to the printable area even when it fits at its own size
};

enum class PaperOrientation : std::uint8_t { Printer, Portrait, Landscape };

// One printed page holding a chart. Sizes and places are in thousandths of an inch from the page's top
// left, as the report pages give theirs, so that a report preview can show the page as it stands.
struct ChartPrintPage {
    QString title;      // the print job's name
    QSize paper;        // in the orientation the page prints in
    QRect place;        // where the chart goes
    QImage picture;     // the chart as drawn
    bool frame = false; // a line around the chart
};

// Screen pixels of a chart per inch of paper.
inline constexpr int ChartPixelsPerInch = 96;
// A chart for paper is drawn this many times finer than the screen shows it.
inline constexpr double PrintPictureScale = 3;

// Where a chart of that many screen pixels goes on paper of that size: inside the margins, at its own size
// when it fits and is not to be stretched, otherwise shrunk or grown to the printable area (keeping its
// proportions when asked). An empty chart or no printable area gives an empty place.
QRect chartPlace(QSize paper, QSize pixels, const ChartPlacement& placement);

// The printer's paper in thousandths of an inch, turned as asked (Printer: as the printer has it).
QSize printerPaper(const QPrinter& printer, PaperOrientation orientation = PaperOrientation::Printer);

// The page of a chart drawn in `picture` (screen size `pixels`) on the printer's paper.
ChartPrintPage chartPrintPage(const QPrinter& printer, const QImage& picture, QSize pixels,
                              const ChartPlacement& placement, PaperOrientation orientation,
                              const QString& title, bool frame);

// Prints the page on the printer, turning the paper for this job only; answers whether it printed.
bool printChartPage(QPrinter& printer, const ChartPrintPage& page);

} // namespace karvento
