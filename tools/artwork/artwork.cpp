// Draws the program's icons and wallpaper into a folder:  artwork <output-folder>
// The files are shipped in resources/; run this again only to change the pictures.
#include "gif_writer.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&)>;

// Starts from a fully transparent 32×32 ARGB image, so anything the drawing leaves untouched stays
// see-through in the icon file. Antialiasing is switched on before the drawing runs, so edges get
// blended shades.
QImage paintIcon(const Draw& draw) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

// Side view of a car in the 32-unit icon box. The body path runs from the bumpers at y 21 up to a
// roof between x 13 and 22 at y 9. Two pale windows sit over it, then two dark wheels centred at x
// 9 and 24 with grey hubs. The outline uses the body colour darkened to 160%.
void car(QPainter& p, QColor body) {
    QPainterPath shape;
    shape.moveTo(2, 21);
    shape.lineTo(3, 16);
    shape.lineTo(9, 14);
    shape.lineTo(13, 9);
    shape.lineTo(22, 9);
    shape.lineTo(26, 14);
    shape.lineTo(30, 16);
    shape.lineTo(30, 21);
    shape.closeSubpath();
    p.setPen(QPen(body.darker(160), 1));
    p.setBrush(body);
    p.drawPath(shape);
    p.setBrush(QColor(200, 230, 250));
    p.drawPolygon(QPolygonF({{14, 10.5}, {17.5, 10.5}, {17.5, 14}, {11, 14}}));
    p.drawPolygon(QPolygonF({{19, 10.5}, {21.5, 10.5}, {24.5, 14}, {19, 14}}));
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(9, 21.5), 3.5, 3.5);
    p.drawEllipse(QPointF(24, 21.5), 3.5, 3.5);
    p.setBrush(QColor(190, 190, 190));
    p.drawEllipse(QPointF(9, 21.5), 1.4, 1.4);
    p.drawEllipse(QPointF(24, 21.5), 1.4, 1.4);
}

// Disc of diameter 26 inset 3 units from each edge. The radial gradient is centred up and to the
// left at (12, 10) with radius 18, running from a 150% lighter shade to the colour itself, which
// gives a highlight. Composite icons draw it before whiteStroke so the white symbol lands on top.
void roundButton(QPainter& p, QColor colour) {
    QRadialGradient g(QPointF(12, 10), 18);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(3, 3, 26, 26));
}

// The brush is cleared so that open paths such as the tick are stroked and not filled. Round caps
// and joins soften the line ends at the default width of 3.2.
void whiteStroke(QPainter& p, const QPainterPath& path, double width = 3.2) {
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Two separate diagonals: the second moveTo starts a new subpath, so the lines cross at (16, 16)
// without being joined.
QPainterPath cross() {
    QPainterPath path;
    path.moveTo(11, 11);
    path.lineTo(21, 21);
    path.moveTo(21, 11);
    path.lineTo(11, 21);
    return path;
}

// One open polyline: a short stroke down to (14, 21.5), then a long one up to the right.
QPainterPath tick() {
    QPainterPath path;
    path.moveTo(9, 16.5);
    path.lineTo(14, 21.5);
    path.lineTo(23, 11);
    return path;
}

// Centred on (16, 16) with arms of 7 units, which keeps it inside the 26-unit button disc.
QPainterPath plus() {
    QPainterPath path;
    path.moveTo(16, 9);
    path.lineTo(16, 23);
    path.moveTo(9, 16);
    path.lineTo(23, 16);
    return path;
}

// The horizontal arm of plus() alone, so the two symbols match in size.
QPainterPath minus() {
    QPainterPath path;
    path.moveTo(9, 16);
    path.lineTo(23, 16);
    return path;
}

// save() and restore() keep the translate and the 45-degree turn from reaching anything drawn
// afterwards. Coordinates are about the icon centre, so the body spans y −13 to 5, the eraser y
// −15 to −12, and the tip ends at y 12 after the turn.
void pencil(QPainter& p) {
    p.save();
    p.translate(16, 16);
    p.rotate(45);
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(250, 200, 60));
    p.drawRect(QRectF(-3, -13, 6, 18));
    p.setBrush(QColor(240, 150, 150));
    p.drawRect(QRectF(-3, -15, 6, 3));
    p.setBrush(QColor(240, 220, 180));
    p.drawPolygon(QPolygonF({{-3, 5}, {3, 5}, {0, 12}}));
    p.restore();
}

// Sheet with its top-right corner cut off 6 units in, and a triangle filling the folded corner.
// The fold colour can be changed, as the spreadsheet icon does to tint it green.
void page(QPainter& p, QColor fold = QColor(210, 210, 210)) {
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{6, 2}, {20, 2}, {26, 8}, {26, 30}, {6, 30}}));
    p.setBrush(fold);
    p.drawPolygon(QPolygonF({{20, 2}, {20, 8}, {26, 8}}));
}

// Two quadratic curves through control points above and below the centre line meet at x 3 and 29,
// giving a lid that is symmetric about y 16. The iris and pupil are drawn on top of it.
void eye(QPainter& p) {
    QPainterPath lid;
    lid.moveTo(3, 16);
    lid.quadTo(16, 4, 29, 16);
    lid.quadTo(16, 28, 3, 16);
    p.setPen(QPen(QColor(40, 60, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(lid);
    p.setBrush(QColor(50, 110, 180));
    p.drawEllipse(QPointF(16, 16), 5.5, 5.5);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16, 16), 2.3, 2.3);
}

// The handle is drawn first so that the lens covers its inner end. It is laid out in 32-unit
// coordinates; lupa() scales it to half size.
void magnifier(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(QColor(70, 70, 70), 2.2));
    p.setBrush(QColor(200, 230, 250));
    p.drawEllipse(QPointF(13, 13), 8, 8);
}

// Built once, on first call, as a function-local static. Each name is used verbatim as the output
// file name, spaces and case included. Composite entries chain helpers with the comma operator,
// which runs left to right, so later calls paint over earlier ones. For example, the page goes
// under the round button.
const std::vector<std::pair<QString, Draw>>& icons() {
    static const std::vector<std::pair<QString, Draw>> all = {
        {"AUTO.ico", [](QPainter& p) { car(p, QColor(30, 100, 190)); }},
        {"Dodge Viper.ico", [](QPainter& p) { car(p, QColor(200, 30, 30)); }},
        {"Gas Pump.ico",
         [](QPainter& p) {
             p.setPen(QPen(QColor(90, 20, 20), 1));
             p.setBrush(QColor(210, 40, 40));
             p.drawRoundedRect(QRectF(5, 4, 14, 25), 2, 2);
             p.setBrush(QColor(230, 240, 250));
             p.drawRect(QRectF(8, 7, 8, 6));
             p.setBrush(QColor(60, 60, 60));
             p.drawRect(QRectF(3, 28, 18, 3));
             p.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
             p.setBrush(Qt::NoBrush);
             QPainterPath hose;
             hose.moveTo(19, 10);
             hose.lineTo(25, 12);
             hose.lineTo(25, 24);
             hose.lineTo(28, 24);
             hose.lineTo(28, 9);
             p.drawPath(hose);
         }},
        {"PINZA.ICO",
         [](QPainter& p) {
             p.setPen(QPen(QColor(70, 80, 90), 3.5, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(9, 28), QPointF(17, 13));
             p.drawLine(QPointF(23, 28), QPointF(15, 13));
             p.setPen(QPen(QColor(120, 130, 140), 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(16, 13), QPointF(12, 3));
             p.drawLine(QPointF(16, 13), QPointF(20, 3));
             p.setPen(QPen(QColor(40, 40, 40), 1));
             p.setBrush(QColor(220, 180, 40));
             p.drawEllipse(QPointF(16, 14), 2.5, 2.5);
         }},
        {"CALENDAR.ICO",
         [](QPainter& p) {
             p.setPen(QPen(QColor(80, 80, 80), 1));
             p.setBrush(Qt::white);
             p.drawRoundedRect(QRectF(3, 5, 26, 24), 2, 2);
             p.setBrush(QColor(200, 40, 40));
             p.drawRect(QRectF(3, 5, 26, 7));
             p.setPen(QPen(QColor(150, 150, 150), 1));
             // Three rows of four day boxes, at steps of 5.5 across and 4.5 down. The last column
             // starts at 6 + 3 × 5.5 = 22.5 and ends at 26, inside the page edge at 29.
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 4; ++c)
                     p.drawRect(QRectF(6 + c * 5.5, 15 + r * 4.5, 3.5, 2.5));
             // Two binding rings, drawn last so they stick up over the red header strip.
             p.setPen(QPen(QColor(60, 60, 60), 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(10, 3), QPointF(10, 8));
             p.drawLine(QPointF(22, 3), QPointF(22, 8));
         }},
        {"SEMAFORO.ICO",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 1));
             p.setBrush(QColor(50, 50, 50));
             p.drawRoundedRect(QRectF(9, 1, 14, 30), 4, 4);
             // Red, amber and green from the top. The centres fall at y 6.5, 16 and 25.5, each
             // with radius 3.8, inside a housing that spans y 1 to 31.
             const QColor lights[] = {QColor(230, 40, 30), QColor(245, 190, 30), QColor(40, 190, 70)};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(lights[i]);
                 p.drawEllipse(QPointF(16, 6.5 + i * 9.5), 3.8, 3.8);
             }
         }},
        {"MAPA.ICO",
         [](QPainter& p) {
             p.setPen(QPen(QColor(90, 110, 70), 1));
             p.setBrush(QColor(235, 225, 170));
             p.drawPolygon(
                 QPolygonF({{2, 6}, {11, 3}, {21, 6}, {30, 3}, {30, 26}, {21, 29}, {11, 26}, {2, 29}}));
             p.setPen(QPen(QColor(120, 140, 100), 1));
             p.drawLine(QPointF(11, 3), QPointF(11, 26));
             p.drawLine(QPointF(21, 6), QPointF(21, 29));
             // Dashed route ending at (26, 9), where a pin is drawn without an outline.
             p.setPen(QPen(QColor(200, 40, 40), 1.6, Qt::DashLine, Qt::RoundCap));
             QPainterPath route;
             route.moveTo(5, 24);
             route.cubicTo(10, 12, 18, 22, 26, 9);
             p.setBrush(Qt::NoBrush);
             p.drawPath(route);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 40, 40));
             p.drawEllipse(QPointF(26, 9), 2.5, 2.5);
         }},
        {"Moving Van.ico",
         [](QPainter& p) {
             p.setPen(QPen(QColor(40, 60, 90), 1));
             p.setBrush(QColor(240, 240, 240));
             p.drawRect(QRectF(2, 8, 19, 14));
             p.setBrush(QColor(40, 120, 200));
             p.drawPolygon(QPolygonF({{21, 12}, {27, 12}, {30, 17}, {30, 22}, {21, 22}}));
             p.setBrush(QColor(200, 230, 250));
             p.drawPolygon(QPolygonF({{23, 13.5}, {26.5, 13.5}, {28.5, 17}, {23, 17}}));
             p.setBrush(QColor(40, 40, 40));
             p.drawEllipse(QPointF(8, 23), 3.2, 3.2);
             p.drawEllipse(QPointF(25, 23), 3.2, 3.2);
         }},
        {"EXP_XLS.ico",
         [](QPainter& p) {
             page(p, QColor(180, 220, 180));
             p.setPen(QPen(QColor(60, 140, 70), 1));
             // Five row rules at y 12, 15.5, 19, 22.5 and 26. The two column rules drawn next span
             // that same height.
             for (int r = 0; r < 5; ++r)
                 p.drawLine(QPointF(9, 12 + r * 3.5), QPointF(23, 12 + r * 3.5));
             p.drawLine(QPointF(14, 12), QPointF(14, 26));
             p.drawLine(QPointF(19, 12), QPointF(19, 26));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(30, 120, 60));
             // Badge in the lower left, drawn after the grid so it covers part of the page.
             p.drawRoundedRect(QRectF(1, 16, 13, 13), 2, 2);
             p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(4.5, 19.5), QPointF(10.5, 25.5));
             p.drawLine(QPointF(10.5, 19.5), QPointF(4.5, 25.5));
         }},
        {"WACancel.ico", [](QPainter& p) { roundButton(p, QColor(200, 45, 40)), whiteStroke(p, cross()); }},
        {"WAClose.ico", [](QPainter& p) { roundButton(p, QColor(120, 120, 130)), whiteStroke(p, cross()); }},
        {"Sok.ico", [](QPainter& p) { roundButton(p, QColor(40, 150, 60)), whiteStroke(p, tick()); }},
        {"WASelect.ico", [](QPainter& p) { roundButton(p, QColor(40, 110, 190)), whiteStroke(p, tick()); }},
        {"INSERT.ICO",
         [](QPainter& p) { page(p), roundButton(p, QColor(40, 150, 60)), whiteStroke(p, plus()); }},
        {"WAINSERT.ICO", [](QPainter& p) { roundButton(p, QColor(40, 150, 60)), whiteStroke(p, plus()); }},
        {"DELETE.ICO",
         [](QPainter& p) { page(p), roundButton(p, QColor(200, 45, 40)), whiteStroke(p, minus()); }},
        {"WADELETE.ICO", [](QPainter& p) { roundButton(p, QColor(200, 45, 40)), whiteStroke(p, minus()); }},
        {"EDIT.ICO", [](QPainter& p) { page(p), pencil(p); }},
        {"WAChange.ICO", [](QPainter& p) { pencil(p); }},
        {"WAView.ico", [](QPainter& p) { eye(p); }},
        {"PRINT.ICO",
         [](QPainter& p) {
             p.setPen(QPen(QColor(110, 110, 110), 1));
             p.setBrush(Qt::white);
             // Drawn before the printer body, so the body, which starts at y 12, hides the sheet's
             // bottom edge.
             p.drawRect(QRectF(9, 3, 14, 10)); // the sheet going in
             p.setPen(QPen(QColor(50, 55, 65), 1));
             p.setBrush(QColor(120, 130, 145));
             p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
             p.setBrush(QColor(90, 200, 90));
             p.drawEllipse(QPointF(25, 16), 1.3, 1.3);
             p.setPen(QPen(QColor(110, 110, 110), 1));
             p.setBrush(Qt::white);
             // Drawn after the body so it sits in front of it; its ruled lines follow.
             p.drawRect(QRectF(8, 19, 16, 10)); // the printed sheet
             p.setPen(QPen(QColor(60, 90, 160), 1));
             for (int r = 0; r < 3; ++r)
                 p.drawLine(QPointF(10.5, 22 + r * 2.5), QPointF(21.5, 22 + r * 2.5));
         }},
        {"EXIT.ICO",
         [](QPainter& p) {
             p.setPen(QPen(QColor(90, 60, 30), 1));
             p.setBrush(QColor(160, 110, 60));
             p.drawRect(QRectF(5, 3, 16, 26));
             p.setBrush(QColor(230, 200, 60));
             p.drawEllipse(QPointF(17.5, 16), 1.5, 1.5);
             // Green arrow leaving the door to the right. The shaft and both head strokes meet at
             // (29, 10).
             p.setPen(QPen(QColor(40, 150, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawLine(QPointF(19, 10), QPointF(29, 10));
             p.drawLine(QPointF(25, 6), QPointF(29, 10));
             p.drawLine(QPointF(25, 14), QPointF(29, 10));
         }},
    };
    return all;
}

// Flat colours and bands (no antialiasing) keep the wallpaper within a GIF's 256 colours.
QImage wallpaper() {
    // RGB32 has no alpha, so every pixel is opaque and maps straight into the GIF palette.
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter p(&image);
    const QColor top(214, 226, 238), bottom(176, 194, 212);
    // 96 bands of 8 pixels fill the 768 rows exactly. t runs from 0 to 1 inclusive, so the first
    // band is the top colour and the last band the bottom colour. For band 48, t = 48/95 ≈ 0.505
    // and red is 214 − 38 × 0.505 ≈ 194.8, which truncates to 194. At most 96 gradient colours
    // result.
    constexpr int bands = 96;
    for (int i = 0; i < bands; ++i) {
        const double t = i / double(bands - 1);
        const QColor c(int(top.red() + (bottom.red() - top.red()) * t),
                       int(top.green() + (bottom.green() - top.green()) * t),
                       int(top.blue() + (bottom.blue() - top.blue()) * t));
        p.fillRect(QRect(0, i * 8, 1024, 8), c);
    }
    // A road running into the distance, kept pale so lists stay readable over it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 162, 176));
    // Trapezoid from a 160-pixel-wide stretch of the horizon at y 430 (x 432 to 592) out to the
    // full width of the bottom edge.
    p.drawPolygon(QPolygonF({{432, 430}, {592, 430}, {1024, 768}, {0, 768}}));
    p.setBrush(QColor(236, 236, 226));
    // Six centre dashes. Each covers 0.08 of the road's depth and starts 0.16 after the previous
    // one. y maps t onto 430 to 768, and half maps it onto a half-width of 2 to 16 for
    // perspective. For i = 0 the dash runs from y 457 (half-width 3.1) to y 484 (half-width 4.2).
    // The last dash ends at t 0.96, short of the bottom.
    for (int i = 0; i < 6; ++i) {
        const double t0 = 0.08 + i * 0.16, t1 = t0 + 0.08;
        const auto y = [](double t) { return 430 + t * 338; };
        const auto half = [](double t) { return 2 + t * 14; };
        p.drawPolygon(QPolygonF({{512 - half(t0), y(t0)},
                                 {512 + half(t0), y(t0)},
                                 {512 + half(t1), y(t1)},
                                 {512 - half(t1), y(t1)}}));
    }
    p.setBrush(QColor(196, 208, 220));
    // A six-pixel strip from y 424 to 430 covers the road's top edge along the horizon.
    p.drawRect(QRectF(0, 424, 1024, 6));
    QFont font("Liberation Sans", 64, QFont::Bold);
    // Text without antialiasing adds only the one pen colour, which keeps the palette small.
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(QColor(190, 204, 220));
    p.drawText(QRectF(0, 240, 1024, 120), Qt::AlignCenter, "Karvento");
    return image;
}

QImage lupa() {
    QImage image(16, 16, QImage::Format_RGB32);
    // Solid background fill, because the image has no alpha and writeGif writes no transparency.
    image.fill(QColor(0xF5, 0xF5, 0xCD));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Halving the scale fits the 32-unit magnifier drawing into 16 pixels. The antialiased edges
    // add a few blended colours, which indexed() still handles.
    p.scale(0.5, 0.5);
    magnifier(p);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is built, because the platform is chosen at construction.
    // Offscreen lets the tool run without any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application is built, which removes any arguments that Qt itself
    // recognises.
    if (argc != 2) return 2;
    // Nothing here creates the folder, so it must already exist or every save fails.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const auto& [name, draw] : icons())
        ok = paintIcon(draw).save(out.filePath(name), "ICO") && ok;
    ok = writeGif(wallpaper(), out.filePath("fondo.gif")) && ok;
    ok = writeGif(lupa(), out.filePath("lupa.gif")) && ok;
    return ok ? 0 : 1;
}
