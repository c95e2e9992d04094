/*
 * Draws the vehicle, driver and accident pictures with QPainter and saves them under the folder's
 * root. drawSide paints one body type in a fixed 100 × 60 box, and placeBox scales that box into a
 * pixel rectangle, mirroring it when asked, so the vehicle and accident pictures share the same
 * drawing. Each public method renders into a QImage, ends its painter, and hands the image to
 * save, which creates the folders, writes the file and returns the path relative to the root for
 * the record to store. The random choices come from the caller's Chance.
 */
#include "fleet/fleet_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <stdexcept>

namespace karvento::fleet {

namespace {

// Unpacks 0xRRGGBB into its three bytes: 0x123456 gives red 18, green 52 and blue 86.
QColor colourOf(unsigned rgb) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QColor glass() {
    return QColor(0x9f, 0xc4, 0xdc);
}

// Draws a dark tyre with a lighter hub at 45 % of its radius. It leaves the brush set to the hub
// colour, so callers set their own brush before the next shape.
void wheel(QPainter& p, double x, double y, double r) {
    p.setBrush(QColor(0x22, 0x22, 0x24));
    p.drawEllipse(QPointF(x, y), r, r);
    p.setBrush(QColor(0xb0, 0xb4, 0xb8));
    p.drawEllipse(QPointF(x, y), r * 0.45, r * 0.45);
}

void polygon(QPainter& p, std::initializer_list<QPointF> points) {
    p.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

// A vehicle seen from its side, front to the right, in a box of 100 x 60 units.
void drawSide(QPainter& p, Body body, QColor paint) {
    // The outline is a darker shade of the paint, 0.6 units wide in box coordinates, so it scales
    // with the box.
    p.setPen(QPen(paint.darker(160), 0.6));
    const QColor box(0xe9, 0xe9, 0xe6);
    // Every body puts its wheel centres at y = 45 with radius 8 or 9, so its lowest point is at 53
    // or 54.
    switch (body) {
    case Body::Sedan:
        p.setBrush(paint);
        p.drawRoundedRect(QRectF(5, 28, 90, 17), 5, 5);
        polygon(p, {{22, 29}, {34, 15}, {66, 15}, {80, 29}});
        p.setBrush(glass());
        polygon(p, {{27, 28}, {36, 18}, {49, 18}, {49, 28}});
        polygon(p, {{52, 28}, {52, 18}, {65, 18}, {74, 28}});
        wheel(p, 24, 45, 8);
        wheel(p, 76, 45, 8);
        break;
    case Body::Pickup:
        p.setBrush(paint);
        p.drawRect(QRectF(5, 29, 52, 16));
        polygon(p, {{57, 45}, {57, 15}, {78, 15}, {90, 29}, {96, 31}, {96, 45}});
        p.setBrush(glass());
        polygon(p, {{61, 28}, {61, 18}, {76, 18}, {85, 28}});
        wheel(p, 20, 45, 8);
        wheel(p, 78, 45, 8);
        break;
    case Body::Van:
        p.setBrush(paint);
        polygon(p, {{4, 45}, {4, 10}, {76, 10}, {92, 27}, {96, 31}, {96, 45}});
        p.setBrush(glass());
        polygon(p, {{78, 26}, {78, 14}, {89, 26}});
        p.drawRect(QRectF(60, 14, 14, 10));
        wheel(p, 20, 45, 8);
        wheel(p, 80, 45, 8);
        break;
    case Body::LightTruck:
    case Body::Truck: {
        // A Truck gets a taller cargo box, starting at y = 4 instead of 10, larger wheels and a
        // second rear wheel; both kinds end the box at y = 41.
        const double top = body == Body::Truck ? 4 : 10;
        p.setBrush(box);
        p.drawRect(QRectF(4, top, 64, 41 - top));
        p.setBrush(paint);
        p.drawRect(QRectF(4, 30, 64, 4)); // the company's stripe
        polygon(p, {{70, 45}, {70, 16}, {86, 16}, {96, 30}, {96, 45}});
        p.setBrush(glass());
        polygon(p, {{74, 28}, {74, 19}, {85, 19}, {91, 28}});
        wheel(p, 16, 45, body == Body::Truck ? 9 : 8);
        if (body == Body::Truck) wheel(p, 35, 45, 9);
        wheel(p, 84, 45, body == Body::Truck ? 9 : 8);
        break;
    }
    case Body::Tractor:
        p.setBrush(QColor(0x3a, 0x3a, 0x3c));
        p.drawRect(QRectF(4, 38, 52, 5)); // chassis
        p.setBrush(QColor(0x55, 0x55, 0x58));
        p.drawRect(QRectF(12, 34, 14, 4)); // fifth wheel
        p.setBrush(paint);
        p.drawRect(QRectF(36, 6, 18, 36)); // sleeper
        polygon(p, {{54, 42}, {54, 8}, {70, 8}, {74, 22}, {96, 26}, {96, 42}});
        p.setBrush(glass());
        polygon(p, {{57, 21}, {57, 11}, {68, 11}, {71, 21}});
        p.setBrush(QColor(0xc8, 0xc8, 0xcc));
        p.drawRect(QRectF(49, 2, 3, 14)); // exhaust stack
        wheel(p, 16, 45, 9);
        wheel(p, 34, 45, 9);
        wheel(p, 84, 45, 9);
        break;
    }
}

// Scales the 100 x 60 drawing box into `area` (mirrored when `facingLeft`).
void placeBox(QPainter& p, const QRectF& area, bool facingLeft = false) {
    // Translating before scaling keeps the offset in pixels. When facing left, the origin moves to
    // the area's right edge and x is negated, which mirrors the drawing inside the same rectangle.
    p.translate(area.left() + (facingLeft ? area.width() : 0), area.top());
    p.scale((facingLeft ? -1 : 1) * area.width() / 100.0, area.height() / 60.0);
}

} // namespace

// An empty directory means the current one.
PictureFolder::PictureFolder(const std::string& dataDirectory)
    : root_(dataDirectory.empty() ? "." : dataDirectory) {}

std::string PictureFolder::save(const QImage& image, const std::string& relative, const char* format) {
    const std::filesystem::path path = root_ / relative;
    // The parent folders are created first; create_directories throws on failure, while
    // QImage::save only returns false, which is turned into a runtime_error below.
    std::filesystem::create_directories(path.parent_path());
    // The quality of 82 applies to lossy formats such as JPEG; the format string picks the
    // encoder.
    if (!image.save(QString::fromStdString(path.string()), format, 82))
        throw std::runtime_error("cannot write the picture " + path.string());
    // Returns the relative path rather than root_/relative, so stored records keep working when
    // the data folder moves.
    return relative;
}

std::string PictureFolder::vehicle(const std::string& code, const VehicleModel& model, unsigned rgb) {
    // The box is 168 pixels tall for 60 units and 280 wide for 100, which is 2.8 pixels per unit
    // both ways, so the drawing keeps its shape.
    QImage image(320, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, QColor(0xcf, 0xe3, 0xf2));
    sky.setColorAt(1, QColor(0xf4, 0xf7, 0xfa));
    p.fillRect(QRect(0, 0, 320, 150), sky);
    p.fillRect(QRect(0, 150, 320, 50), QColor(0x9a, 0x9a, 0x96));
    p.fillRect(QRect(0, 150, 320, 3), QColor(0x7e, 0x7e, 0x7a));
    // The top is 150 − 53 × 2.8 = 1.6, which puts box row 53, the bottom of radius-8 wheels, on
    // the road edge at y = 150; radius-9 wheels reach 2.8 pixels below it.
    placeBox(p, QRectF(20, 150 - 53 * 2.8, 280, 168)); // the wheels on the ground
    drawSide(p, model.body, colourOf(rgb));
    p.end();
    return save(image, "fotos/unidades/" + code + ".png", "PNG");
}

// The painting order builds the face: long hair first, so that the shoulders and face cover its
// lower part; then the shoulders, neck and face; then the hair cap on top, the eyes and the mouth.
std::string PictureFolder::portrait(const std::string& code, Chance& chance) {
    constexpr unsigned backgrounds[] = {0x9cc3e6, 0xc9d8c5, 0xe6d3b3, 0xd0cde1, 0xe2e2e2};
    constexpr unsigned shirts[] = {0x2f3e4e, 0x7a1f2b, 0x1f4e79, 0x4d5d3a, 0xf0f0f0, 0x5a5a5a};
    constexpr unsigned skins[] = {0xe0b48c, 0xc99a6e, 0xa8754f, 0xf1c9a5, 0x8d5a3b};
    constexpr unsigned hairs[] = {0x3b2a1e, 0x1c1c1c, 0x6b4a2f, 0x8a8a8a, 0x4a3020};
    QImage image(180, 225, QImage::Format_RGB32);
    image.fill(colourOf(chance.pick(backgrounds)));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor hair = colourOf(chance.pick(hairs));
    const bool longHair = chance.percent(40);
    if (longHair) {
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(44, 40, 92, 130), 40, 40);
    }
    p.setBrush(colourOf(chance.pick(shirts)));
    p.drawEllipse(QRectF(20, 150, 140, 150)); // shoulders
    const QColor skin = colourOf(chance.pick(skins));
    p.setBrush(skin);
    p.drawRect(QRectF(76, 130, 28, 30));   // neck
    p.drawEllipse(QRectF(52, 45, 76, 96)); // face
    p.setBrush(hair);
    // Qt angles are in sixteenths of a degree, so 0 to 180 × 16 is the upper half of the ellipse,
    // a cap over the forehead.
    p.drawChord(QRectF(48, 36, 84, 64), 0, 180 * 16);
    p.setBrush(QColor(0x2a, 0x22, 0x1e));
    p.drawEllipse(QPointF(76, 90), 4, 3);
    p.drawEllipse(QPointF(104, 90), 4, 3);
    p.setPen(QPen(skin.darker(150), 2));
    p.setBrush(Qt::NoBrush);
    // An arc starting at 200° and spanning 140° runs along the lower side of its rectangle, drawn
    // with the darker skin pen set just above.
    p.drawArc(QRectF(78, 104, 24, 14), 200 * 16, 140 * 16);
    p.end();
    // Portraits are saved as JPEG files named after the driver's code.
    return save(image, "fotos/choferes/" + code + ".jpg", "JPG");
}

std::string PictureFolder::accident(std::int64_t accident, int number, const VehicleModel& model,
                                    unsigned rgb, Chance& chance) {
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(0x6e, 0x6f, 0x70)); // asphalt
    p.fillRect(QRect(0, 0, 320, 60), QColor(0xb9, 0xc2, 0xc8));
    p.setPen(QPen(QColor(0xe8, 0xd4, 0x5a), 4, Qt::DashLine));
    p.drawLine(0, 215, 320, 215);
    // The scale runs from 0.8 to 1.3 over a 240 × 144 base, which is 2.4 to 3.1 pixels per unit on
    // both axes.
    const double scale = 0.8 + chance.unit() * 0.5;
    const double width = 240 * scale, height = 144 * scale; // 100 x 60 units kept square
    // The box may start up to 30 pixels left of the image or run past its right edge, so part of
    // the vehicle can be cut off.
    const QRectF area(chance.between(-30, 80), 60 + chance.between(-10, 30), width, height);
    const bool facingLeft = chance.percent(50);
    // save and restore bracket the box transform, so the glass dots drawn afterwards are placed in
    // pixels.
    p.save();
    placeBox(p, area, facingLeft);
    drawSide(p, model.body, colourOf(rgb));
    // The damage: a crumpled patch near the front or the back, above the wheels, with its creases.
    const double x = chance.percent(60) ? 84 + chance.unit() * 6 : 8 + chance.unit() * 6;
    const double y = 22 + chance.unit() * 6;
    QPainterPath dent;
    dent.moveTo(x - 8, y);
    // The top edge is jagged: eight points 2 units apart, the odd ones moved up by up to 2.5 and
    // the even ones down by up to 1.5. The path then runs down the right side and back along a
    // jagged bottom edge about 10 units lower.
    for (int i = 1; i <= 8; ++i)
        dent.lineTo(x - 8 + i * 2, y + (i % 2 ? -2.5 : 1.5) * chance.unit());
    dent.lineTo(x + 9, y + 9);
    for (int i = 8; i >= 0; --i)
        dent.lineTo(x - 8 + i * 2, y + 10 + (i % 2 ? 2 : -1) * chance.unit());
    dent.closeSubpath();
    p.setPen(QPen(QColor(0x1a, 0x1a, 0x1a), 0.4));
    p.setBrush(colourOf(rgb).darker(200));
    p.drawPath(dent);
    // Five short light strokes mark creases around the dent; each end is drawn independently, so
    // the strokes point any way.
    p.setPen(QPen(QColor(0xf4, 0xf4, 0xf4, 0xc0), 0.3));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(x - 7 + chance.unit() * 14, y + chance.unit() * 10),
                   QPointF(x - 7 + chance.unit() * 14, y + chance.unit() * 10));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0xd8, 0xd8));
    // Twelve dots are scattered over the lower part of the image, around and below the lane line.
    for (int i = 0; i < 12; ++i) // broken glass on the road
        p.drawEllipse(QPointF(chance.between(20, 300), chance.between(190, 235)), 1.5, 1.5);
    p.end();
    // The accident ID is zero-padded to six digits and followed by the picture number: accident
    // 42, picture 2 gives fotos/siniestros/000042-2.jpg.
    char name[64];
    std::snprintf(name, sizeof name, "fotos/siniestros/%06lld-%d.jpg", static_cast<long long>(accident),
                  number);
    return save(image, name, "JPG");
}

} // namespace karvento::fleet
