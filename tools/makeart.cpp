// makeart: paints every picture resource of the editor.
//
// Usage: makeart <outdir>
//        makeart --icons <outdir> <icon name>   (the desktop's icon theme)
//
// Every picture is drawn here with QPainter so that the artwork is our own and
// can be regenerated at any time. Run it without a display server:
//     QT_QPA_PLATFORM=offscreen makeart resources
//
// Coordinates of the small icons are given on the icon's own design grid
// (64 x 64, or 48 x 48 for the save icon); the larger pictures derive their
// layout from the named constants next to their function.

#include "config/brandcolor.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QConicalGradient>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStringList>
#include <QSvgGenerator>
#include <QTextStream>
#include <QVector>
#include <QtEndian>
#include <QtMath>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Shared look

// The editor's window colour and highlight colour (Fusion dark palette).
const QColor kWindowColour(53, 53, 53);
// Used for the display's title bar, the logo rule, the splash and the send arrow, so a change of
// the brand colour reaches them on the next run.
const QColor kHighlight = Brand::kBlue;
const QColor kHighlightLight(110, 180, 245);
// The green pair colours the arrows of the get and firmware icons; the light one also starts the
// shading of the "add" badge.
const QColor kGetGreen(76, 175, 80);
const QColor kGetGreenLight(140, 215, 140);
const QColor kLabelInk(222, 222, 222);

// Qt substitutes another family when this one is not installed. Text is placed by measured widths,
// so it stays centred, but the pictures then look different.
const QString kSansFamily = QStringLiteral("DejaVu Sans");
const QString kCondensedFamily = QStringLiteral("DejaVu Sans Condensed");

// Size of the toolbar icons and their design grid.
constexpr int kIconSize = 64;
constexpr int kSaveIconSize = 48;

// JPEG quality of the brushed-metal texture.
constexpr int kJpegQuality = 92;

// Sizes are pixels, not points, so the result does not depend on the screen's resolution. They are
// rounded to whole pixels: the logo's 9.5 becomes 10. Without hinting, widths measured at one size
// still hold when the painter is scaled.
QFont makeFont(const QString &family, qreal pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font(family);
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// A new QImage holds undefined pixels, hence the fill. In the formats with alpha it gives a clear
// ground; in Format_RGB32, which has no alpha, it gives black, which the facade and the splash
// then paint over completely.
QImage blankImage(int width, int height,
                  QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(width, height, format);
    image.fill(Qt::transparent);
    return image;
}

// Render hints belong to the painter, so each new painter needs this call before drawing. The
// smooth transform matters where an image is scaled, as when the splash shrinks the front panel.
void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Point on a circle; the angle is in degrees, 0 pointing up, clockwise positive
// (the way a knob's pointer is read).
QPointF polar(const QPointF &centre, qreal radius, qreal angleDegrees)
{
    // The y axis points down, hence the minus: for radius 10, angle 0 gives a point 10 above the
    // centre and angle 90 a point 10 to its right.
    const qreal radians = qDegreesToRadians(angleDegrees);
    return {centre.x() + radius * qSin(radians), centre.y() - radius * qCos(radians)};
}

// Text drawn centred on a point, with an optional dark drop shadow that keeps
// light lettering readable when the picture is scaled down.
void drawCentredText(QPainter &painter, const QPointF &centre, const QString &text,
                     const QFont &font, const QColor &colour, bool shadow = false)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    // drawText() wants the baseline, not the centre. With an ascent of 10 and a descent of 2 the
    // baseline lies 4 below the centre, so the text reaches 6 up and 6 down from it.
    const QPointF baseline(centre.x() - width / 2.0,
                           centre.y() + (metrics.ascent() - metrics.descent()) / 2.0);
    // Font and pen stay changed after the call, because nothing here saves the painter's state. A
    // caller that draws on has to set its own.
    painter.setFont(font);
    if (shadow) {
        constexpr qreal kShadowOffset = 1.0;
        painter.setPen(QColor(0, 0, 0, 170));
        painter.drawText(baseline + QPointF(0, kShadowOffset), text);
    }
    painter.setPen(colour);
    painter.drawText(baseline, text);
}

// ---------------------------------------------------------------------------
// Brushed metal: every row is an independent random streak pattern, smoothed
// along x with wrap-around so that the texture tiles without a seam.

QImage brushedMetal(int width, int height, int base, int rowSpread, int grainSpread, int sparkle,
                    quint32 seed)
{
    // The mean is taken over 2 * 12 + 1 = 25 neighbouring values.
    constexpr int kStreakRadius = 12; // horizontal smoothing of the grain

    // The same seed and size give the same texture again. The numbers are drawn in a fixed order,
    // for each row its base, then its grain, then the sparkle per pixel, so moving one of these
    // draws changes the whole picture.
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    std::vector<int> raw(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        // bounded() excludes its upper limit, so the + 1 makes the range symmetric: a spread of 6
        // gives -6 to 6.
        const int rowBase = base + random.bounded(-rowSpread, rowSpread + 1);
        for (int &value : raw)
            value = random.bounded(-grainSpread, grainSpread + 1);
        // Format_RGB32 keeps one QRgb per pixel, which is what allows a row to be written through
        // this pointer.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            // Adding the width before the modulo keeps the index from going negative: at x = 0 and
            // k = -12 in a 256 wide image the value comes from column 244. The width must
            // therefore be at least the streak radius.
            for (int k = -kStreakRadius; k <= kStreakRadius; ++k)
                sum += raw[static_cast<size_t>((x + k + width) % width)];
            // Averaging flattens the grain, so the next lines weigh it by three against the
            // single-pixel sparkle.
            const int streak = sum / (2 * kStreakRadius + 1);
            const int fine = random.bounded(-sparkle, sparkle + 1);
            // The clamp matters for strong spreads. The brushed texture's settings allow at most
            // 92 plus or minus 6 + 30 + 3, that is 53 to 131, and stay clear of both ends.
            const int grey = qBound(0, rowBase + streak * 3 + fine, 255);
            // A faint cool cast makes the metal look less flat.
            line[x] = qRgb(grey, grey, qMin(255, grey + 3));
        }
    }
    return image;
}

// ---------------------------------------------------------------------------
// Front-panel parts

// A black knob with a machined aluminium cap, a knurled skirt and a white
// pointer, surrounded by a printed scale.
void drawKnob(QPainter &painter, const QPointF &centre, qreal radius, qreal pointerAngle)
{
    // The scale covers 270 degrees and leaves a gap at the bottom. Pointer angles passed in should
    // lie between these two ends to point at the scale.
    constexpr qreal kScaleStart = -135.0;
    constexpr qreal kScaleEnd = 135.0;
    // Eleven ticks lie 27 degrees apart. The count is odd so that the tick in the middle, number
    // 5, falls at 0 degrees, straight up, and can be drawn as a major one.
    constexpr int kScaleTicks = 11;
    constexpr int kKnurls = 40;
    constexpr qreal kCapRatio = 0.66;

    painter.save();

    // Printed scale around the knob.
    for (int i = 0; i < kScaleTicks; ++i) {
        const qreal angle = kScaleStart + (kScaleEnd - kScaleStart) * i / (kScaleTicks - 1);
        const bool major = (i == 0 || i == kScaleTicks - 1 || i == kScaleTicks / 2);
        painter.setPen(QPen(QColor(200, 200, 200, major ? 230 : 150), major ? 1.6 : 1.1,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(polar(centre, radius + 3.0, angle),
                         polar(centre, radius + (major ? 8.0 : 6.0), angle));
    }

    // Soft shadow under the knob.
    QRadialGradient shadow(centre + QPointF(0, radius * 0.18), radius * 1.22);
    // Up to three quarters of the gradient the shadow keeps one strength, which is mostly hidden
    // by the knob; the fade to nothing happens outside. The ellipse has the gradient's own radius,
    // so no edge shows.
    shadow.setColorAt(0.75, QColor(0, 0, 0, 150));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(0, radius * 0.18), radius * 1.22, radius * 1.22);

    // Skirt.
    QRadialGradient skirt(centre - QPointF(radius * 0.3, radius * 0.4), radius * 1.5);
    skirt.setColorAt(0.0, QColor(72, 72, 74));
    skirt.setColorAt(0.6, QColor(30, 30, 32));
    skirt.setColorAt(1.0, QColor(12, 12, 13));
    painter.setBrush(skirt);
    painter.setPen(QPen(QColor(0, 0, 0), 1.0));
    painter.drawEllipse(centre, radius, radius);

    // Knurling on the skirt.
    painter.setPen(QPen(QColor(95, 95, 98, 120), 1.0));
    // Forty strokes, 9 degrees apart. They run from 0.80 to 0.97 of the radius and so stay between
    // the cap's edge at 0.66 and the skirt's rim.
    for (int i = 0; i < kKnurls; ++i) {
        const qreal angle = 360.0 * i / kKnurls;
        painter.drawLine(polar(centre, radius * 0.80, angle), polar(centre, radius * 0.97, angle));
    }

    // Machined cap: a conical gradient gives the spun-aluminium sheen.
    const qreal cap = radius * kCapRatio;
    // The first and last stop have the same colour; otherwise a hard line would show where the
    // gradient closes, at 45 degrees.
    QConicalGradient spun(centre, 45.0);
    spun.setColorAt(0.00, QColor(235, 236, 238));
    spun.setColorAt(0.12, QColor(150, 152, 156));
    spun.setColorAt(0.25, QColor(215, 217, 220));
    spun.setColorAt(0.38, QColor(120, 122, 126));
    spun.setColorAt(0.50, QColor(228, 229, 232));
    spun.setColorAt(0.62, QColor(140, 142, 146));
    spun.setColorAt(0.75, QColor(210, 212, 215));
    spun.setColorAt(0.88, QColor(125, 127, 131));
    spun.setColorAt(1.00, QColor(235, 236, 238));
    painter.setBrush(spun);
    painter.setPen(QPen(QColor(40, 40, 42), 1.2));
    painter.drawEllipse(centre, cap, cap);

    // Pointer line, running over skirt and cap.
    painter.setPen(QPen(QColor(20, 20, 20), 4.2, Qt::SolidLine, Qt::RoundCap));
    // The same line is drawn twice, dark and 4.2 wide, then white and 2.2 wide. What remains of
    // the first is a rim of 1 unit, which keeps the white visible on the bright cap.
    painter.drawLine(polar(centre, radius * 0.30, pointerAngle),
                     polar(centre, radius * 0.93, pointerAngle));
    painter.setPen(QPen(QColor(255, 255, 255), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(polar(centre, radius * 0.30, pointerAngle),
                     polar(centre, radius * 0.93, pointerAngle));

    painter.restore();
}

// A chrome push switch held by a hexagonal nut.
void drawSwitch(QPainter &painter, const QPointF &centre, qreal radius)
{
    // Corners at 30, 90, 150 degrees and so on give the nut flat sides at top and bottom and
    // points at left and right.
    constexpr int kNutSides = 6;
    painter.save();

    // Made like the knob's shadow: even under the part, fading outside it, and shifted down as if
    // lit from above.
    QRadialGradient shadow(centre + QPointF(0, radius * 0.15), radius * 1.25);
    shadow.setColorAt(0.7, QColor(0, 0, 0, 140));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(centre + QPointF(0, radius * 0.15), radius * 1.25, radius * 1.25);

    QPolygonF nut;
    for (int i = 0; i < kNutSides; ++i)
        nut << polar(centre, radius, 30.0 + 360.0 * i / kNutSides);
    QLinearGradient nutShade(centre - QPointF(0, radius), centre + QPointF(0, radius));
    nutShade.setColorAt(0.0, QColor(200, 202, 206));
    nutShade.setColorAt(0.5, QColor(130, 132, 136));
    nutShade.setColorAt(1.0, QColor(80, 82, 86));
    painter.setBrush(nutShade);
    painter.setPen(QPen(QColor(25, 25, 25), 1.0));
    painter.drawPolygon(nut);

    // Plunger: a chrome dome.
    const qreal dome = radius * 0.68;
    // The shade darkens up to 0.7 and then turns lighter again; this lighter rim is what makes the
    // dome look like metal and not like a plain ball.
    QRadialGradient chrome(centre - QPointF(dome * 0.35, dome * 0.45), dome * 1.4);
    chrome.setColorAt(0.0, QColor(255, 255, 255));
    chrome.setColorAt(0.35, QColor(190, 193, 198));
    chrome.setColorAt(0.7, QColor(95, 98, 104));
    chrome.setColorAt(1.0, QColor(165, 168, 172));
    painter.setBrush(chrome);
    painter.setPen(QPen(QColor(30, 30, 30), 1.0));
    painter.drawEllipse(centre, dome, dome);

    painter.restore();
}

// A small round status light.
void drawLed(QPainter &painter, const QPointF &centre, qreal radius, const QColor &colour, bool lit)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // The glow comes before the body, which then covers its bright middle. It reaches 3.2 times
    // the light's radius, about 10 units for the facade's lights, so neighbours need that much
    // room.
    if (lit) {
        QRadialGradient glow(centre, radius * 3.2);
        QColor halo = colour;
        halo.setAlpha(110);
        glow.setColorAt(0.0, halo);
        halo.setAlpha(0);
        glow.setColorAt(1.0, halo);
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius * 3.2, radius * 3.2);
    }
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    // An unlit light keeps its hue: darker(200) halves the brightness and darker(500) leaves a
    // fifth of it.
    body.setColorAt(0.0, lit ? QColor(255, 255, 255) : colour.darker(200));
    body.setColorAt(0.45, lit ? colour.lighter(130) : colour.darker(320));
    body.setColorAt(1.0, lit ? colour : colour.darker(500));
    painter.setBrush(body);
    painter.setPen(QPen(QColor(10, 10, 10), 0.8));
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

// The colour TFT: a black bezel around a screen that shows the current page
// and the parameter names of the eight knobs, each in its own colour with a
// small value bar.
void drawDisplay(QPainter &painter, const QRectF &bezelRect)
{
    constexpr qreal kBezelRadius = 4.0;
    constexpr qreal kBezelWidth = 6.0;
    constexpr qreal kTitleHeight = 17.0;
    constexpr qreal kCellPadding = 4.0;
    constexpr int kColumns = 2;
    constexpr int kRows = 4;

    // value is the filled part of the bar, from 0 to 1; more than 1 would run over the end of the
    // track.
    struct Entry
    {
        const char *name;
        QColor colour;
        qreal value;
    };
    // The entries fill the grid row by row, so GAIN and BASS share the top row and MASTER and
    // LEVEL the bottom one.
    const std::array<Entry, kColumns *kRows> entries = {{
        {"GAIN", QColor(255, 200, 40), 0.62},
        {"BASS", QColor(90, 220, 90), 0.48},
        {"MID", QColor(60, 200, 255), 0.55},
        {"TREBLE", QColor(255, 110, 200), 0.70},
        {"PRES", QColor(255, 140, 50), 0.40},
        {"DEPTH", QColor(170, 130, 255), 0.33},
        {"MASTER", QColor(255, 90, 80), 0.80},
        {"LEVEL", QColor(230, 230, 230), 0.66},
    }};

    painter.save();
    painter.setPen(QPen(QColor(95, 95, 95), 1.0));
    painter.setBrush(QColor(8, 8, 9));
    painter.drawRoundedRect(bezelRect, kBezelRadius, kBezelRadius);

    // The facade's bezel of 166 x 108 leaves a screen of 154 x 96.
    const QRectF screen = bezelRect.adjusted(kBezelWidth, kBezelWidth, -kBezelWidth, -kBezelWidth);
    QLinearGradient glass(screen.topLeft(), screen.bottomLeft());
    glass.setColorAt(0.0, QColor(14, 22, 40));
    glass.setColorAt(1.0, QColor(4, 7, 14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    painter.drawRect(screen);

    // Title bar with the page name.
    const QRectF title(screen.left(), screen.top(), screen.width(), kTitleHeight);
    painter.setBrush(kHighlight);
    painter.drawRect(title);
    drawCentredText(painter, title.center(), QStringLiteral("PAGE 1  CLEAN"),
                    makeFont(kCondensedFamily, 11, QFont::Bold), Qt::white);

    // On that screen a cell is 77 wide and (96 - 17) / 4 = 19.75 high. A taller title or more rows
    // squeeze the name against its bar.
    const qreal cellWidth = screen.width() / kColumns;
    const qreal cellHeight = (screen.height() - kTitleHeight) / kRows;
    const QFont nameFont = makeFont(kCondensedFamily, 10, QFont::Bold);
    const QFontMetricsF metrics(nameFont);
    // Set after the title, since drawCentredText() left its own font on the painter.
    painter.setFont(nameFont);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const Entry &entry = entries[static_cast<size_t>(i)];
        // Entry 5, for example, lands in column 1, row 2.
        const int column = i % kColumns;
        const int row = i / kColumns;
        const QRectF cell(screen.left() + column * cellWidth,
                          screen.top() + kTitleHeight + row * cellHeight, cellWidth, cellHeight);
        painter.setPen(entry.colour);
        painter.drawText(QPointF(cell.left() + kCellPadding, cell.top() + metrics.ascent() + 1.0),
                         QString::fromLatin1(entry.name));
        // Value bar.
        const QRectF track(cell.left() + kCellPadding, cell.bottom() - 5.0,
                           cellWidth - 2 * kCellPadding, 2.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 40));
        painter.drawRect(track);
        painter.setBrush(entry.colour);
        // A track is 77 - 8 = 69 wide in the facade, so 0.62 fills about 43 of it.
        painter.drawRect(
            QRectF(track.topLeft(), QSizeF(track.width() * entry.value, track.height())));
    }

    // Reflection on the glass.
    QLinearGradient reflection(screen.topLeft(), screen.bottomRight());
    // The jump between 0.45 and 0.46 makes the sharp diagonal edge of the reflection; stops
    // further apart would blur it.
    reflection.setColorAt(0.0, QColor(255, 255, 255, 38));
    reflection.setColorAt(0.45, QColor(255, 255, 255, 8));
    reflection.setColorAt(0.46, QColor(255, 255, 255, 0));
    // No outline appears because the last value bar left the pen switched off.
    painter.setBrush(reflection);
    painter.drawRect(screen);
    painter.restore();
}

// A rack ear: the plate's end with two slotted mounting holes.
void drawRackEar(QPainter &painter, const QRectF &ear, bool leftSide)
{
    constexpr qreal kSlotWidth = 22.0;
    constexpr qreal kSlotHeight = 10.0;
    constexpr qreal kSlotInset = 24.0; // from the plate's top and bottom edges

    painter.save();
    // The ear is a touch darker than the panel and separated by a fold line.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    painter.drawRect(ear);
    // The fold lies on the ear's inner side, and its bright line is shifted 1.5 towards the panel
    // on either side of the plate, which is why the sign depends on leftSide.
    const qreal foldX = leftSide ? ear.right() : ear.left();
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1.5));
    painter.drawLine(QPointF(foldX, ear.top()), QPointF(foldX, ear.bottom()));
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
    painter.drawLine(QPointF(foldX + (leftSide ? 1.5 : -1.5), ear.top()),
                     QPointF(foldX + (leftSide ? 1.5 : -1.5), ear.bottom()));

    // On the 160 high facade the slots are centred at 24 and 136.
    for (const qreal y : {ear.top() + kSlotInset, ear.bottom() - kSlotInset}) {
        const QRectF slot(ear.center().x() - kSlotWidth / 2, y - kSlotHeight / 2, kSlotWidth,
                          kSlotHeight);
        // Bright lower lip, dark hole.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 50));
        // The lip is the slot's own shape moved down by 1. The hole painted next covers it except
        // for a thin edge at the bottom.
        painter.drawRoundedRect(slot.translated(0, 1.0), kSlotHeight / 2, kSlotHeight / 2);
        QLinearGradient hole(slot.topLeft(), slot.bottomLeft());
        hole.setColorAt(0.0, QColor(0, 0, 0));
        hole.setColorAt(1.0, QColor(28, 28, 30));
        painter.setBrush(hole);
        // A corner radius of half the height turns both ends into half circles.
        painter.drawRoundedRect(slot, kSlotHeight / 2, kSlotHeight / 2);
        // The rack rail's screw visible through the slot.
        QRadialGradient screw(slot.center() - QPointF(1.5, 1.5), kSlotHeight * 0.6);
        screw.setColorAt(0.0, QColor(170, 170, 172));
        screw.setColorAt(1.0, QColor(60, 60, 62));
        painter.setBrush(screw);
        // The screw's radius is 4.2, a little under half the slot's height of 10, so it does not
        // touch the edges.
        painter.drawEllipse(slot.center(), kSlotHeight * 0.42, kSlotHeight * 0.42);
        painter.setPen(QPen(QColor(30, 30, 30), 1.2));
        painter.drawLine(slot.center() - QPointF(2.5, 0), slot.center() + QPointF(2.5, 0));
    }
    painter.restore();
}

// The product name printed on the panel, with a blue rule and a sub-title.
void drawLogo(QPainter &painter, const QRectF &area)
{
    constexpr qreal kNameSize = 36.0;
    constexpr qreal kSubtitleSize = 9.5;
    constexpr qreal kLetterSpacing = 2.0;
    constexpr qreal kRuleHeight = 3.0;

    painter.save();
    QFont nameFont = makeFont(kSansFamily, kNameSize, QFont::Black);
    // The spacing has to be set before the font is measured, because the metrics and the path both
    // include it.
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, kLetterSpacing);
    const QFontMetricsF metrics(nameFont);
    const QString name = QStringLiteral("TALOX");
    // The advance counts a gap after the last letter as well. Taking that one off makes the rule
    // end with the lettering and keeps the name centred.
    const qreal nameWidth = metrics.horizontalAdvance(name) - kLetterSpacing;
    const qreal left = area.center().x() - nameWidth / 2.0;
    const qreal baseline = area.center().y() + 4.0;

    // A path can be filled with a gradient and moved for the shadow, using the same outlines for
    // both.
    QPainterPath letters;
    letters.addText(QPointF(left, baseline), nameFont, name);
    // Gradient points are in painter coordinates, not relative to the text, so they have to follow
    // the baseline.
    QLinearGradient silver(0, baseline - metrics.ascent(), 0, baseline);
    silver.setColorAt(0.0, QColor(250, 250, 252));
    silver.setColorAt(0.55, QColor(205, 208, 212));
    silver.setColorAt(1.0, QColor(150, 153, 158));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 160));
    painter.drawPath(letters.translated(0, 1.5));
    painter.setBrush(silver);
    painter.drawPath(letters);

    // Everything below hangs on the baseline. In the facade it lies at 84, the rule covers 90 to
    // 93 and the sub-title is centred at 103.
    const QRectF rule(left, baseline + 6.0, nameWidth, kRuleHeight);
    painter.setBrush(kHighlight);
    painter.drawRect(rule);

    QFont subtitle = makeFont(kSansFamily, kSubtitleSize, QFont::Bold);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    drawCentredText(painter, QPointF(area.center().x(), rule.bottom() + 10.0),
                    QStringLiteral("MIDI CONTROLLER"), subtitle, QColor(190, 190, 190));
    painter.restore();
}

// A shallow engraved groove separating two sections of the panel.
void drawGroove(QPainter &painter, qreal x, qreal top, qreal bottom)
{
    painter.save();
    // A dark line with a bright one right beside it reads as an edge catching light; the pair
    // takes 2 units in width.
    painter.setPen(QPen(QColor(0, 0, 0, 140), 1.0));
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    painter.setPen(QPen(QColor(255, 255, 255, 35), 1.0));
    painter.drawLine(QPointF(x + 1.0, top), QPointF(x + 1.0, bottom));
    painter.restore();
}

// ---------------------------------------------------------------------------
// facade.png: the controller's front panel

// The drawing's own units; the picture is drawn kFacadeScale times larger:
// twice the pixels of the largest the pages show it (750 x 100), so that it
// stays sharp on screens at 200 %.
constexpr int kFacadeWidth = 1200;
constexpr int kFacadeHeight = 160;
constexpr qreal kFacadeScale = 1.25;
// From left to right the layout runs: ear to 46, logo 52 to 196, display 206 to 372, knob centres
// 418 to 880, switch centres 952 to 1120, right ear from 1154. A part that grows or moves has to
// be checked against its neighbours, as nothing here does that.
constexpr qreal kEarWidth = 46.0;
constexpr qreal kLogoLeft = 52.0;
constexpr qreal kLogoRight = 196.0;
constexpr qreal kDisplayLeft = 206.0;
constexpr qreal kDisplayWidth = 166.0;
constexpr qreal kDisplayTop = 26.0;
constexpr qreal kDisplayHeight = 108.0;
// These counts fix the sizes of the angle and light arrays in makeFacade(), where the label lists
// must have the same length.
constexpr int kKnobCount = 8;
constexpr int kSwitchCount = 4;
constexpr qreal kKnobFirstX = 418.0;
constexpr qreal kKnobSpacing = 66.0;
// The printed scale reaches 8 units beyond the radius, so a knob takes up to 60 of the 66 units of
// spacing.
constexpr qreal kKnobRadius = 22.0;
constexpr qreal kControlY = 68.0; // centre line of knobs and switches
constexpr qreal kLabelY = 119.0; // centre line of the printed labels
constexpr qreal kSwitchFirstX = 952.0;
constexpr qreal kSwitchSpacing = 56.0;
constexpr qreal kSwitchRadius = 19.0;
// The switches reach up to 68 - 19 = 49, which leaves the lights at 28 free above them.
constexpr qreal kLedY = 28.0;
constexpr qreal kLedRadius = 3.2;
constexpr qreal kLabelSize = 13.0;
constexpr quint32 kPanelGrainSeed = 0x7a10c5;

// Draws the panel in its own units of 1200 x 160 and lets the painter's scale turn them into
// pixels, so positions and line widths grow together. main() calls it with 1.25 for the picture of
// its own and with 1.0 for the splash.
QImage makeFacade(qreal scale)
{
    const QStringList knobLabels
        = {"DRIVE", "BASS", "MID", "TREB", "PRES", "DEPTH", "M.V", "LEVEL"};
    const std::array<qreal, kKnobCount> knobAngles = {{60, -20, 10, 35, -45, -90, 90, 20}};
    const QStringList switchLabels = {"1", "2", "3", "4"};
    // The loops below run over the labels and use the same index for angles and lights, so a
    // longer label list would read past those arrays. The assertion is compiled out of release
    // builds.
    Q_ASSERT(knobLabels.size() == kKnobCount && switchLabels.size() == kSwitchCount);
    const std::array<bool, kSwitchCount> ledLit = {{true, false, true, false}};

    const int pixelWidth = qRound(kFacadeWidth * scale);
    const int pixelHeight = qRound(kFacadeHeight * scale);
    QImage image = blankImage(pixelWidth, pixelHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    prepare(painter);
    // From here on coordinates are panel units: at 1.25 a knob radius of 22 covers 27.5 pixels.
    painter.scale(scale, scale);
    const QRectF plate(0, 0, kFacadeWidth, kFacadeHeight);

    // Brushed plate, lit from above.
    constexpr int kPanelGrey = 58;
    constexpr int kPanelRowSpread = 2;
    constexpr int kPanelGrainSpread = 5;
    constexpr int kPanelSparkle = 1; // low, so that the PNG stays small
    // The metal is made at the final pixel size, so one grain falls on one pixel and is not
    // blurred by scaling. The grain differs between the two scales, since the width decides how
    // many random numbers a row takes.
    painter.drawImage(plate,
                      brushedMetal(pixelWidth, pixelHeight, kPanelGrey, kPanelRowSpread,
                                   kPanelGrainSpread, kPanelSparkle, kPanelGrainSeed));
    // Laid over the metal but before the parts, so it shades the plate and not the knobs and
    // lettering.
    QLinearGradient light(plate.topLeft(), plate.bottomLeft());
    light.setColorAt(0.0, QColor(255, 255, 255, 30));
    light.setColorAt(0.45, QColor(255, 255, 255, 0));
    light.setColorAt(1.0, QColor(0, 0, 0, 70));
    painter.fillRect(plate, light);

    drawRackEar(painter, QRectF(0, 0, kEarWidth, kFacadeHeight), true);
    drawRackEar(painter, QRectF(kFacadeWidth - kEarWidth, 0, kEarWidth, kFacadeHeight), false);

    // Bevelled edges of the plate.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
    // A line is painted half to each side of its coordinate. At 0.5 a width of 1 covers exactly
    // the first unit; the dark line below, 2 wide at 159, covers the last two.
    painter.drawLine(QPointF(0, 0.5), QPointF(kFacadeWidth, 0.5));
    painter.setPen(QPen(QColor(0, 0, 0, 200), 2.0));
    painter.drawLine(QPointF(0, kFacadeHeight - 1.0), QPointF(kFacadeWidth, kFacadeHeight - 1.0));

    drawLogo(painter, QRectF(kLogoLeft, 0, kLogoRight - kLogoLeft, kFacadeHeight));
    drawDisplay(painter, QRectF(kDisplayLeft, kDisplayTop, kDisplayWidth, kDisplayHeight));

    constexpr qreal kGrooveInset = 18.0;
    // The grooves fall at 418 - 33 = 385, between display and first knob, and at 952 - 42 = 910,
    // between last knob and first switch.
    const qreal knobsLeft = kKnobFirstX - kKnobSpacing / 2.0;
    const qreal switchesLeft = kSwitchFirstX - kSwitchSpacing * 0.75;
    drawGroove(painter, knobsLeft, kGrooveInset, kFacadeHeight - kGrooveInset);
    drawGroove(painter, switchesLeft, kGrooveInset, kFacadeHeight - kGrooveInset);

    const QFont labelFont = makeFont(kSansFamily, kLabelSize, QFont::Bold);
    for (int i = 0; i < knobLabels.size(); ++i) {
        const QPointF centre(kKnobFirstX + i * kKnobSpacing, kControlY);
        // Angle and label belong together by index, so DRIVE points to 60 degrees and M.V to 90.
        drawKnob(painter, centre, kKnobRadius, knobAngles[static_cast<size_t>(i)]);
        drawCentredText(painter, QPointF(centre.x(), kLabelY), knobLabels[i], labelFont, kLabelInk,
                        true);
    }
    for (int i = 0; i < switchLabels.size(); ++i) {
        const QPointF centre(kSwitchFirstX + i * kSwitchSpacing, kControlY);
        // Drawn before the switch, so a wide glow would end up behind the nut and not over it.
        drawLed(painter, QPointF(centre.x(), kLedY), kLedRadius, kHighlightLight,
                ledLit[static_cast<size_t>(i)]);
        drawSwitch(painter, centre, kSwitchRadius);
        drawCentredText(painter, QPointF(centre.x(), kLabelY), switchLabels[i], labelFont,
                        kLabelInk, true);
    }
    return image;
}

// ---------------------------------------------------------------------------
// splash.png: a large stylised knob and the editor's name on a dark ground

constexpr int kSplashWidth = 500;
// The bottom 32 rows of the height belong to the status band; the panel picture is placed upwards
// from there.
constexpr int kSplashHeight = 300;
constexpr int kSplashStatusBand = 32; // kept plain for the start-up messages
constexpr qreal kSplashKnobRadius = 62.0;

// Accepts a panel picture of any size, because it is scaled to the splash with its proportions
// kept. The parts are placed to fit around it: the arc ends at 190 and the panel begins at 195.6.
QImage makeSplash(const QImage &facade)
{
    QImage image = blankImage(kSplashWidth, kSplashHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    prepare(painter);
    const QRectF area(0, 0, kSplashWidth, kSplashHeight);

    QRadialGradient ground(QPointF(kSplashWidth * 0.35, kSplashHeight * 0.35), kSplashWidth * 0.8);
    ground.setColorAt(0.0, QColor(62, 62, 64));
    ground.setColorAt(0.6, QColor(36, 36, 38));
    ground.setColorAt(1.0, QColor(20, 20, 21));
    painter.fillRect(area, ground);

    // Stylised knob with a blue value arc.
    const QPointF knobCentre(118.0, 112.0);
    constexpr qreal kArcGap = 13.0;
    constexpr qreal kArcWidth = 6.0;
    constexpr qreal kArcStart = -135.0;
    constexpr qreal kArcValue = 75.0;
    // 62 + 13 = 75. With its width of 6 the arc starts at 72, just outside the knob's printed
    // scale, which ends at 70.
    const qreal arcRadius = kSplashKnobRadius + kArcGap;
    const QRectF arcBox(knobCentre.x() - arcRadius, knobCentre.y() - arcRadius, 2 * arcRadius,
                        2 * arcRadius);
    // QPainter arcs start at 3 o'clock and run anticlockwise, in 1/16 degree.
    const auto qtAngle = [](qreal knobAngle) { return qRound((90.0 - knobAngle) * 16.0); };
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 30), kArcWidth, Qt::SolidLine, Qt::RoundCap));
    // The start of -135 becomes (90 + 135) * 16 = 3600, that is 225 degrees, at the lower left.
    // The span is negative because the arc has to run clockwise.
    painter.drawArc(arcBox, qtAngle(kArcStart), -qRound(270.0 * 16.0));
    painter.setPen(QPen(kHighlight, kArcWidth, Qt::SolidLine, Qt::RoundCap));
    // Covers 75 + 135 = 210 degrees. The knob gets the same kArcValue as its pointer angle, so the
    // blue part ends where the pointer shows.
    painter.drawArc(arcBox, qtAngle(kArcStart), -qRound((kArcValue - kArcStart) * 16.0));
    drawKnob(painter, knobCentre, kSplashKnobRadius, kArcValue);

    // The editor's name.
    constexpr qreal kTitleLeft = 222.0;
    constexpr qreal kTitleBaseline = 118.0;
    const QFont titleFont = makeFont(kSansFamily, 46, QFont::Black);
    const QFontMetricsF titleMetrics(titleFont);
    // The name is made of two paths so that its halves can have different gradients. The second
    // starts where the measured width of the first ends, which makes them read as one word.
    QPainterPath taloxPath;
    taloxPath.addText(QPointF(kTitleLeft, kTitleBaseline), titleFont, QStringLiteral("TALOX"));
    QPainterPath editPath;
    editPath.addText(QPointF(kTitleLeft + titleMetrics.horizontalAdvance(QStringLiteral("TALOX")),
                             kTitleBaseline),
                     titleFont, QStringLiteral("Edit"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 150));
    // Both shadows go down before either half is filled, so the shadow of one cannot darken the
    // other.
    painter.drawPath(taloxPath.translated(0, 2));
    painter.drawPath(editPath.translated(0, 2));
    QLinearGradient silver(0, kTitleBaseline - titleMetrics.ascent(), 0, kTitleBaseline);
    silver.setColorAt(0.0, QColor(255, 255, 255));
    silver.setColorAt(1.0, QColor(175, 178, 184));
    painter.setBrush(silver);
    painter.drawPath(taloxPath);
    QLinearGradient blue(0, kTitleBaseline - titleMetrics.ascent(), 0, kTitleBaseline);
    blue.setColorAt(0.0, kHighlightLight);
    blue.setColorAt(1.0, kHighlight);
    painter.setBrush(blue);
    painter.drawPath(editPath);

    QFont tagline = makeFont(kSansFamily, 12, QFont::Normal);
    tagline.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    // drawText() uses the painter's current font and pen, unlike the title's paths, which are
    // filled with the brush.
    painter.setFont(tagline);
    painter.setPen(QColor(200, 200, 200));
    painter.drawText(QPointF(kTitleLeft + 2.0, kTitleBaseline + 26.0),
                     QStringLiteral("Configuration editor"));
    painter.setPen(QColor(150, 150, 150));
    painter.drawText(QPointF(kTitleLeft + 2.0, kTitleBaseline + 44.0),
                     QStringLiteral("for the TALOX MIDI controller"));

    // The front panel along the lower part, above the plain status band.
    constexpr qreal kFacadeMargin = 16.0;
    constexpr qreal kFacadeGap = 10.0;
    const qreal facadeWidth = kSplashWidth - 2 * kFacadeMargin;
    // For the panel of 1200 x 160 this gives 468 * 160 / 1200 = 62.4.
    const qreal facadeHeight = facadeWidth * facade.height() / facade.width();
    const QRectF facadeRect(kFacadeMargin,
                            kSplashHeight - kSplashStatusBand - kFacadeGap - facadeHeight,
                            facadeWidth, facadeHeight);
    // Only the lowest 3 units of this rectangle remain visible as a shadow, since the panel is
    // painted over the rest.
    painter.fillRect(facadeRect.translated(0, 3), QColor(0, 0, 0, 110));
    painter.drawImage(facadeRect, facade);

    // Plain band for the status text, separated by a thin blue line.
    const QRectF band(0, kSplashHeight - kSplashStatusBand, kSplashWidth, kSplashStatusBand);
    painter.fillRect(band, QColor(22, 22, 23));
    // The blue line takes the first row of the band itself, so the height left for messages is 31.
    painter.fillRect(QRectF(band.topLeft(), QSizeF(band.width(), 1.0)),
                     QColor(kHighlight.red(), kHighlight.green(), kHighlight.blue(), 160));
    return image;
}

// ---------------------------------------------------------------------------
// check.png: the white tick of the check boxes, outlined in dark blue so
// that it also shows on white paper (the PDF report prints it)

constexpr int kCheckSize = 20;

// Strokes one path twice: the wider dark stroke shows 1 unit on each side of the white one. With
// half the outline's width added, the tick spans 2.1 to 17.9 across and so stays within the 20
// pixels.
QImage makeCheck()
{
    constexpr qreal kStroke = 2.8;
    constexpr qreal kOutlineStroke = 4.8;
    const QColor outline(16, 40, 72);
    QImage image = blankImage(kCheckSize, kCheckSize);
    QPainter painter(&image);
    prepare(painter);
    QPainterPath tick;
    tick.moveTo(4.5, 10.5);
    tick.lineTo(8.5, 14.5);
    tick.lineTo(15.5, 5.5);
    painter.setPen(QPen(outline, kOutlineStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
    painter.setPen(QPen(Qt::white, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
    return image;
}

// ---------------------------------------------------------------------------
// brushed.jpg: tileable brushed-metal texture for the grid's separator rows

constexpr int kBrushedWidth = 256;
constexpr int kBrushedHeight = 32;
constexpr int kBrushedGrey = 92;
constexpr int kBrushedRowSpread = 6;
constexpr int kBrushedGrainSpread = 10;
constexpr int kBrushedSparkle = 3;
constexpr quint32 kBrushedSeed = 0xb2a5ed;

// Rows are independent of each other, so the last row joins the first like any two neighbours and
// the texture repeats downwards as well as sideways.
QImage makeBrushed()
{
    return brushedMetal(kBrushedWidth, kBrushedHeight, kBrushedGrey, kBrushedRowSpread,
                        kBrushedGrainSpread, kBrushedSparkle, kBrushedSeed);
}

// ---------------------------------------------------------------------------
// Toolbar icons (64 x 64 design grid)

// The controller unit seen from above-front: a rack box whose top, front and
// side faces are shaded differently, with its display and rows of knobs on
// the front. `front` is the front face; the box recedes by `depth` towards the
// upper right.
void drawUnitSymbol(QPainter &painter, const QRectF &front, qreal depth, int knobRows)
{
    // Below 1, so the box recedes a little less upwards than sideways: a depth of 10 moves the
    // back edges by 10 to the right and 9 up.
    constexpr qreal kRecedeRatio = 0.9; // vertical part of the depth offset
    constexpr qreal kMargin = 0.18; // display inset, relative to front height
    constexpr qreal kDisplayAspect = 0.85; // display width over height
    constexpr int kKnobsPerRow = 4;
    constexpr qreal kKnobFill = 0.40; // knob radius, relative to the knob pitch

    // The callers have to leave this room above and to the right of the front face, as nothing is
    // clipped or fitted here.
    const QPointF back(depth, -depth * kRecedeRatio);
    const QPolygonF top(
        {front.topLeft(), front.topLeft() + back, front.topRight() + back, front.topRight()});
    const QPolygonF side({front.topRight(), front.topRight() + back, front.bottomRight() + back,
                          front.bottomRight()});

    painter.save();
    painter.setPen(QPen(QColor(20, 20, 22), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    QLinearGradient topShade(0, front.top() + back.y(), 0, front.top());
    topShade.setColorAt(0.0, QColor(196, 200, 206));
    topShade.setColorAt(1.0, QColor(150, 155, 162));
    painter.setBrush(topShade);
    // Top and side share their edges with the front, which is painted last and so gives those
    // edges a clean line.
    painter.drawPolygon(top);

    painter.setBrush(QColor(70, 73, 78));
    painter.drawPolygon(side);

    QLinearGradient frontShade(front.topLeft(), front.bottomLeft());
    frontShade.setColorAt(0.0, QColor(122, 126, 132));
    frontShade.setColorAt(1.0, QColor(86, 90, 96));
    painter.setBrush(frontShade);
    painter.drawRect(front);

    // Display with two lines of text.
    const qreal margin = front.height() * kMargin;
    const qreal displayHeight = front.height() - 2 * margin;
    const QRectF display(front.left() + margin, front.top() + margin,
                         displayHeight * kDisplayAspect, displayHeight);
    painter.setPen(QPen(QColor(15, 15, 15), 1.0));
    painter.setBrush(kHighlight);
    painter.drawRect(display);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 160));
    // The text lines are plain bars measured in parts of the display, which keeps them in place
    // for both box shapes in use.
    const qreal textHeight = displayHeight * 0.13;
    painter.drawRect(QRectF(display.left() + display.width() * 0.18,
                            display.top() + displayHeight * 0.2, display.width() * 0.64,
                            textHeight));
    painter.drawRect(QRectF(display.left() + display.width() * 0.18,
                            display.top() + displayHeight * 0.46, display.width() * 0.45,
                            textHeight));

    // Knobs, spread over the rest of the front.
    const QRectF knobArea(display.right() + margin * 0.5, display.top(),
                          front.right() - margin * 0.5 - display.right() - margin * 0.5,
                          display.height());
    // In the toolbar unit four knobs share about 27 units, a pitch of 6.75.
    const qreal pitch = knobArea.width() / kKnobsPerRow;
    const qreal rowPitch = knobArea.height() / knobRows;
    // The smaller pitch decides, so knobs stay round and apart in both directions. At 0.40 two
    // neighbours leave a fifth of the pitch free; from 0.5 on they would touch. The toolbar unit
    // gets a radius of 2.7.
    const qreal knobRadius = qMin(pitch, rowPitch) * kKnobFill;
    painter.setPen(QPen(QColor(15, 15, 15), 0.9));
    painter.setBrush(QColor(235, 236, 238));
    for (int row = 0; row < knobRows; ++row) {
        for (int i = 0; i < kKnobsPerRow; ++i)
            painter.drawEllipse(QPointF(knobArea.left() + pitch * (i + 0.5),
                                        knobArea.top() + rowPitch * (row + 0.5)),
                                knobRadius, knobRadius);
    }
    painter.restore();
}

// The unit as it appears under the toolbar arrows.
void drawToolbarUnit(QPainter &painter)
{
    // With its depth the box fills 4 to 60 across and 27 to 57 down. The send and get arrows rely
    // on the top face lying between 27 and 36.
    drawUnitSymbol(painter, QRectF(4, 36, 46, 21), 10, 1);
}

// A bold vertical arrow from tail to tip, with a dark rim so that it stays
// visible on both light and dark parts of the icon.
void drawArrow(QPainter &painter, const QPointF &tail, const QPointF &tip, qreal shaftWidth,
               qreal headWidth, qreal headLength, const QColor &light, const QColor &dark)
{
    // The y axis points down, so a tip with the smaller y means an upward arrow.
    const qreal direction = tip.y() < tail.y() ? -1.0 : 1.0;
    // The head starts here. For a tip at 33 and a tail at 2 the neck is at 19; with the two
    // swapped it is at 16.
    const qreal neckY = tip.y() - direction * headLength;
    QPainterPath arrow;
    // The outline runs up one side of the shaft, round the head and back. Shaft edges come from
    // the tail's x and head edges from the tip's, so both points need the same x for a straight
    // arrow.
    arrow.moveTo(tail.x() - shaftWidth / 2, tail.y());
    arrow.lineTo(tail.x() - shaftWidth / 2, neckY);
    arrow.lineTo(tip.x() - headWidth / 2, neckY);
    arrow.lineTo(tip);
    arrow.lineTo(tip.x() + headWidth / 2, neckY);
    arrow.lineTo(tail.x() + shaftWidth / 2, neckY);
    arrow.lineTo(tail.x() + shaftWidth / 2, tail.y());
    arrow.closeSubpath();

    painter.save();
    // Spans the width of the head, so the narrower shaft shows just the middle part of the
    // shading.
    QLinearGradient shade(tail.x() - headWidth / 2, 0, tail.x() + headWidth / 2, 0);
    shade.setColorAt(0.0, light);
    shade.setColorAt(1.0, dark);
    painter.setBrush(shade);
    painter.setPen(QPen(QColor(10, 20, 35), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(arrow);
    painter.restore();
}

// The unit is painted first and the arrow over it. At x = 32 the tip's y of 33 lies on the top
// face, which makes the arrow look as if it landed there.
QImage makeSendIcon()
{
    QImage image = blankImage(kIconSize, kIconSize);
    QPainter painter(&image);
    prepare(painter);
    drawToolbarUnit(painter);
    // The arrow comes down and ends on the unit's top face.
    drawArrow(painter, QPointF(32, 2), QPointF(32, 33), 10, 24, 14, kHighlightLight, kHighlight);
    return image;
}

// Uses the same two points as the send icon, swapped, and the green colours; both differences tell
// the buttons apart.
QImage makeGetIcon()
{
    QImage image = blankImage(kIconSize, kIconSize);
    QPainter painter(&image);
    prepare(painter);
    drawToolbarUnit(painter);
    // The arrow leaves the unit's top face and points away from it.
    drawArrow(painter, QPointF(32, 33), QPointF(32, 2), 10, 24, 14, kGetGreenLight, kGetGreen);
    return image;
}

// main() writes this one picture as PNG and as GIF. In the GIF soft edges are blended over the
// window colour, so clear outlines matter more here than fine transparency.
QImage makeFirmwareIcon()
{
    constexpr int kPinsPerSide = 4;
    constexpr qreal kPinPitch = 8.0;
    constexpr qreal kPinWidth = 4.0;
    constexpr qreal kPinLength = 7.0;
    const QRectF body(14, 14, 36, 36);

    QImage image = blankImage(kIconSize, kIconSize);
    QPainter painter(&image);
    prepare(painter);

    // Pins on all four sides.
    painter.setPen(QPen(QColor(30, 30, 30), 0.8));
    painter.setBrush(QColor(196, 200, 206));
    // 32 - 8 * 3 / 2 = 20, which puts the pins at 20, 28, 36 and 44. The body is a square around
    // (32, 32), so the same value serves as x for the upper and lower pins and as y for the side
    // ones.
    const qreal firstPin = body.center().x() - kPinPitch * (kPinsPerSide - 1) / 2.0;
    for (int i = 0; i < kPinsPerSide; ++i) {
        const qreal c = firstPin + i * kPinPitch;
        // Pins are 1 longer than they show and reach under the body. The body, painted afterwards,
        // hides those ends, so no gap can open between them.
        painter.drawRect(
            QRectF(c - kPinWidth / 2, body.top() - kPinLength, kPinWidth, kPinLength + 1));
        painter.drawRect(QRectF(c - kPinWidth / 2, body.bottom() - 1, kPinWidth, kPinLength + 1));
        painter.drawRect(
            QRectF(body.left() - kPinLength, c - kPinWidth / 2, kPinLength + 1, kPinWidth));
        painter.drawRect(QRectF(body.right() - 1, c - kPinWidth / 2, kPinLength + 1, kPinWidth));
    }

    // Package.
    QLinearGradient package(body.topLeft(), body.bottomRight());
    package.setColorAt(0.0, QColor(72, 77, 84));
    package.setColorAt(1.0, QColor(28, 31, 35));
    painter.setBrush(package);
    painter.setPen(QPen(QColor(150, 156, 165), 1.2));
    painter.drawRoundedRect(body, 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QPointF(body.left() + 5, body.top() + 5), 2, 2);

    // From 47 to 15 the arrow stays inside the body, which spans 14 to 50.
    drawArrow(painter, QPointF(32, 47), QPointF(32, 15), 9, 24, 14, kGetGreenLight, kGetGreen);
    return image;
}

// A sheet of paper with its top-right corner folded over.
void drawPage(QPainter &painter, const QRectF &page, qreal fold)
{
    // The corner is left out of the outline, so the ground shows through there; dogEar then fills
    // the triangle on the inner side of the cut. fold has to be smaller than the page's width and
    // height.
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - fold, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();

    painter.save();
    QLinearGradient paper(page.topLeft(), page.bottomRight());
    paper.setColorAt(0.0, QColor(255, 255, 255));
    paper.setColorAt(1.0, QColor(218, 223, 230));
    painter.setBrush(paper);
    painter.setPen(QPen(QColor(110, 118, 128), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(sheet);

    QPainterPath dogEar;
    dogEar.moveTo(page.right() - fold, page.top());
    dogEar.lineTo(page.right() - fold, page.top() + fold);
    dogEar.lineTo(page.right(), page.top() + fold);
    dogEar.closeSubpath();
    painter.setBrush(QColor(188, 196, 206));
    painter.drawPath(dogEar);
    painter.restore();
}

// The badge goes over the page's lower right corner. Its circle reaches 59 across and 60 down,
// which with half of its rim still fits the 64 grid.
QImage makeNewDocumentIcon()
{
    QImage image = blankImage(kIconSize, kIconSize);
    QPainter painter(&image);
    prepare(painter);
    drawPage(painter, QRectF(10, 4, 40, 54), 13);

    // Small green "add" badge.
    const QPointF badge(47, 48);
    constexpr qreal kBadgeRadius = 12.0;
    constexpr qreal kBarHalf = 6.5;
    QRadialGradient green(badge - QPointF(4, 4), kBadgeRadius * 1.6);
    green.setColorAt(0.0, kGetGreenLight);
    green.setColorAt(1.0, QColor(46, 125, 50));
    painter.setBrush(green);
    painter.setPen(QPen(QColor(20, 60, 25), 1.4));
    painter.drawEllipse(badge, kBadgeRadius, kBadgeRadius);
    painter.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
    // Round caps add half the pen's width, so a bar reaches 6.5 + 1.8 = 8.3 from the middle,
    // inside the radius of 12.
    painter.drawLine(badge - QPointF(kBarHalf, 0), badge + QPointF(kBarHalf, 0));
    painter.drawLine(badge - QPointF(0, kBarHalf), badge + QPointF(0, kBarHalf));
    return image;
}

// Painted from back to front: folder back, sheet, flap. The flap hides the lower part of the
// sheet, and its top edge at 26 leaves about 6 units of the paper showing above it.
QImage makeOpenFolderIcon()
{
    QImage image = blankImage(kIconSize, kIconSize);
    QPainter painter(&image);
    prepare(painter);
    const QPen rim(QColor(16, 50, 95), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Back of the folder with its tab.
    QPainterPath back;
    back.moveTo(4, 54);
    back.lineTo(4, 13);
    // The control point sits on the corner itself, which rounds it off between the two end points.
    back.quadTo(4, 10, 7, 10);
    back.lineTo(22, 10);
    back.lineTo(27, 15);
    back.lineTo(53, 15);
    back.quadTo(56, 15, 56, 18);
    back.lineTo(56, 54);
    back.closeSubpath();
    QLinearGradient backShade(0, 10, 0, 54);
    backShade.setColorAt(0.0, QColor(60, 126, 200));
    backShade.setColorAt(1.0, QColor(28, 78, 145));
    painter.setPen(rim);
    painter.setBrush(backShade);
    painter.drawPath(back);

    // A sheet peeking out.
    painter.setPen(QPen(QColor(120, 128, 138), 1.0));
    painter.setBrush(QColor(246, 248, 250));
    painter.drawRect(QRectF(11, 20, 39, 26));

    // Front flap, tilted open.
    QPainterPath flap;
    flap.moveTo(4, 54);
    // The left edge leans from 4 at the bottom to 12 at the top and the right one from 55 to about
    // 61; this slant makes the flap look open.
    flap.lineTo(12, 28);
    flap.quadTo(13, 26, 15, 26);
    flap.lineTo(60, 26);
    flap.quadTo(62.5, 26, 61.5, 29);
    flap.lineTo(55, 54);
    flap.closeSubpath();
    QLinearGradient flapShade(0, 26, 0, 54);
    flapShade.setColorAt(0.0, QColor(125, 190, 250));
    flapShade.setColorAt(1.0, QColor(50, 130, 220));
    painter.setPen(rim);
    painter.setBrush(flapShade);
    painter.drawPath(flap);
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1.2));
    // A faint light line just below the top edge gives the flap some thickness.
    painter.drawLine(QPointF(15, 28), QPointF(59, 28));
    return image;
}

// The canvas is 48 pixels wide, so the coordinates are pixels as they stand and would have to be
// scaled for another size.
QImage makeSaveIcon()
{
    QImage image = blankImage(kSaveIconSize, kSaveIconSize);
    QPainter painter(&image);
    prepare(painter);

    // Disk body with the cut corner.
    QPainterPath disk;
    disk.moveTo(7, 3);
    disk.lineTo(38, 3);
    // The cut runs from (38, 3) to (45, 10). The other three corners are rounded with a control
    // point on the corner.
    disk.lineTo(45, 10);
    disk.lineTo(45, 41);
    disk.quadTo(45, 45, 41, 45);
    disk.lineTo(7, 45);
    disk.quadTo(3, 45, 3, 41);
    disk.lineTo(3, 7);
    disk.quadTo(3, 3, 7, 3);
    disk.closeSubpath();
    QLinearGradient body(0, 3, 0, 45);
    body.setColorAt(0.0, QColor(70, 140, 220));
    body.setColorAt(1.0, QColor(30, 88, 160));
    painter.setBrush(body);
    painter.setPen(QPen(QColor(14, 40, 80), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(disk);

    // Metal shutter with its window.
    QLinearGradient metal(12, 0, 34, 0);
    metal.setColorAt(0.0, QColor(225, 228, 232));
    metal.setColorAt(1.0, QColor(160, 165, 172));
    painter.setBrush(metal);
    painter.setPen(QPen(QColor(60, 64, 70), 1.0));
    // Shutter and label start and end flush with the disk at 3 and 45, so both look set into its
    // edges.
    painter.drawRect(QRectF(12, 3, 22, 14));
    painter.setBrush(QColor(40, 44, 50));
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(26, 6, 5, 8));

    // Label.
    painter.setBrush(QColor(248, 248, 250));
    painter.setPen(QPen(QColor(60, 64, 70), 1.0));
    painter.drawRoundedRect(QRectF(9, 24, 30, 21), 2, 2);
    painter.setPen(QPen(QColor(150, 160, 175), 1.2));
    for (const qreal y : {30.0, 35.0, 40.0})
        painter.drawLine(QPointF(13, y), QPointF(35, y));
    return image;
}

// The text lines leave room for the band, which covers 24 to 44: two lie above it and two below.
// The upper ones stop at 38 because the page's fold begins at 41.
QImage makePdfIcon()
{
    QImage image = blankImage(kIconSize, kIconSize);
    QPainter painter(&image);
    prepare(painter);
    drawPage(painter, QRectF(12, 3, 42, 57), 13);

    // Text lines on the page.
    painter.setPen(QPen(QColor(160, 168, 178), 2.0, Qt::SolidLine, Qt::FlatCap));
    for (const qreal y : {12.0, 18.0})
        painter.drawLine(QPointF(18, y), QPointF(38, y));
    painter.drawLine(QPointF(18, 50), QPointF(48, 50));
    painter.drawLine(QPointF(18, 55), QPointF(42, 55));

    // Red band wider than the page, carrying the lettering.
    const QRectF band(4, 24, 48, 20);
    // The gradient has the band's height, so a taller band needs no other change to its shading.
    QLinearGradient red(band.topLeft(), band.bottomLeft());
    red.setColorAt(0.0, QColor(232, 64, 56));
    red.setColorAt(1.0, QColor(180, 28, 28));
    painter.setBrush(red);
    painter.setPen(QPen(QColor(100, 10, 10), 1.2));
    painter.drawRoundedRect(band, 2, 2);
    QFont letters = makeFont(kSansFamily, 16, QFont::Black);
    letters.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    drawCentredText(painter, band.center(), QStringLiteral("PDF"), letters, Qt::white);
    return image;
}

// The window icon: the unit symbol alone, drawn on the 64 grid and scaled.
void drawUnitIcon(QPainter &painter, int size)
{
    // Needs a painter without a scale of its own, as the factor set here is multiplied with what
    // is already there. It works for an image and for the SVG generator alike.
    prepare(painter);
    const qreal scale = static_cast<qreal>(size) / kIconSize;
    painter.scale(scale, scale);
    // A taller box than on the toolbar so that the square icon is well filled.
    drawUnitSymbol(painter, QRectF(3, 24, 48, 30), 10, 2);
}

// Drawn anew for each size instead of shrinking one large picture, so edges are smoothed for the
// pixels they really fall on. A size of 16 gives a scale of 0.25.
QImage makeUnitIcon(int size)
{
    QImage image = blankImage(size, size);
    QPainter painter(&image);
    drawUnitIcon(painter, size);
    return image;
}

// ---------------------------------------------------------------------------
// Writers

QTextStream &err()
{
    // Created at the first message and shared by the writers and main(), so messages keep their
    // order. Qt::endl flushes it after each one.
    static QTextStream stream(stderr);
    return stream;
}

// A quality of -1 leaves the choice to the format's writer. The function reports a failure itself,
// so callers just pass the result on.
bool writeImage(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    QImageWriter writer(path, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        err() << "makeart: cannot write " << path << ": " << writer.errorString() << Qt::endl;
        return false;
    }
    return true;
}

// GIF (Qt reads GIF but cannot write it), written by giflib. The picture is
// reduced to 255 colours plus one transparent index: translucent edge pixels
// are blended over the toolbar colour, nearly clear pixels become
// transparent.
bool writeGif(const QImage &source, const QString &path)
{
    constexpr int kPaletteSize = 256;
    // Indices 0 to 254 are left for colours and 255 stands for a clear pixel.
    constexpr int kTransparentIndex = kPaletteSize - 1;
    // A GIF pixel is either clear or opaque, so an alpha of 127 is dropped and one of 128 is kept.
    constexpr int kOpaqueThreshold = 128;
    constexpr int kBucketBits = 5;
    constexpr int kColourResolution = 8;

    // Plain ARGB32 holds colours not yet multiplied by their alpha. The blending below multiplies
    // by it, and premultiplied colours would come out too dark.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();

    // Opaque colours after blending, -1 for transparent pixels.
    std::vector<int> pixels(static_cast<size_t>(width * height), -1);
    const QColor ground = kWindowColour;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (a < kOpaqueThreshold)
                continue;
            // A white pixel with alpha 200 over the window grey of 53 gives (255 * 200 + 53 * 55)
            // / 255 = 211. On another background these edge pixels would show as a dark fringe.
            const auto blend = [a](int c, int g) { return (c * a + g * (255 - a)) / 255; };
            // qRgb() sets the alpha byte; masking it off keeps the value positive, so it cannot be
            // mistaken for the -1 of a clear pixel.
            pixels[static_cast<size_t>(y * width + x)]
                = qRgb(blend(qRed(p), ground.red()), blend(qGreen(p), ground.green()),
                       blend(qBlue(p), ground.blue()))
                & 0xffffff;
        }
    }

    // Popularity palette over 15-bit buckets, each entry the bucket's mean.
    struct Bucket
    {
        long long r = 0, g = 0, b = 0;
        int count = 0;
    };
    // An ordered map, so that the buckets come out in the same order on each run.
    std::map<int, Bucket> buckets;
    const int shift = 8 - kBucketBits;
    for (const int rgb : pixels) {
        if (rgb < 0)
            continue;
        // Keeps the upper 5 bits of each channel: for 211, 211, 211 each part is 26 and the key is
        // 27482. Colours that differ in the lower 3 bits alone fall into one bucket.
        const int key = ((qRed(rgb) >> shift) << (2 * kBucketBits))
            | ((qGreen(rgb) >> shift) << kBucketBits) | (qBlue(rgb) >> shift);
        Bucket &bucket = buckets[key];
        bucket.r += qRed(rgb);
        bucket.g += qGreen(rgb);
        bucket.b += qBlue(rgb);
        ++bucket.count;
    }
    std::vector<std::pair<int, Bucket>> ranked(buckets.begin(), buckets.end());
    // Buckets of equal count keep the order of their keys, which keeps the palette, and with it
    // the file, the same between runs.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.second.count > b.second.count; });
    std::vector<QRgb> palette;
    for (const auto &entry : ranked) {
        // Stops at 255 entries, so the transparent index is not taken by a colour. Rarer buckets
        // are dropped and their pixels go to the nearest entry.
        if (static_cast<int>(palette.size()) == kTransparentIndex)
            break;
        const Bucket &b = entry.second;
        // The count is at least 1, because a bucket comes into being with its first pixel.
        palette.push_back(qRgb(int(b.r / b.count), int(b.g / b.count), int(b.b / b.count)));
    }
    // A picture without a single opaque pixel has no buckets; one black entry keeps the palette
    // from being empty.
    if (palette.empty())
        palette.push_back(qRgb(0, 0, 0));

    std::map<int, int> nearestCache;
    // Finds the palette entry with the smallest squared distance in red, green and blue. On a tie
    // the lower index wins, which is the more frequent colour. Results are cached, so the search
    // runs once per distinct colour and not once per pixel.
    const auto nearest = [&](int rgb) {
        const auto found = nearestCache.find(rgb);
        if (found != nearestCache.end())
            return found->second;
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
            const QRgb c = palette[static_cast<size_t>(i)];
            const long dr = qRed(c) - qRed(rgb), dg = qGreen(c) - qGreen(rgb),
                       db = qBlue(c) - qBlue(rgb);
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        nearestCache[rgb] = best;
        return best;
    };

    // Entries beyond the palette stay zero, the transparent one included; its colour is not meant
    // to be seen.
    std::array<GifColorType, kPaletteSize> colours{};
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                      GifByteType(qBlue(palette[i]))};

    QByteArray gif;
    // giflib calls this with the bytes it has ready and compares the returned count with the
    // length, so a smaller number would count as a failed write. It captures nothing because it
    // has to become a plain function pointer; the target comes through UserData.
    const OutputFunc append = [](GifFileType *file, const GifByteType *bytes, int length) {
        static_cast<QByteArray *>(file->UserData)
            ->append(reinterpret_cast<const char *>(bytes), length);
        return length;
    };
    int error = 0;
    // The array has to outlive the GIF handle, which writes to it until it is closed.
    GifFileType *file = EGifOpen(&gif, append, &error);
    if (!file) {
        err() << "makeart: " << GifErrorString(error) << Qt::endl;
        return false;
    }
    // The file is closed (and freed) on every path; its error decides.
    const auto close = [&file](bool ok) {
        int closeError = 0;
        const bool closed = EGifCloseFile(file, &closeError) == GIF_OK;
        if (!ok || !closed)
            err() << "makeart: " << GifErrorString(ok ? closeError : file->Error) << Qt::endl;
        return ok && closed;
    };
    // Selects GIF89a, the version that has the extension block carrying the transparent index.
    EGifSetGifVersion(file, true);
    // giflib accepts only powers of two as the number of colours, which is why the full 256 are
    // passed even for a small palette.
    ColorMapObject *map = GifMakeMapObject(kPaletteSize, colours.data());
    const bool described
        = EGifPutScreenDesc(file, width, height, kColourResolution, kTransparentIndex, map)
        == GIF_OK;
    // giflib keeps its own copy of the map, so this one is freed before the result is looked at
    // and no return path leaks it.
    GifFreeMapObject(map);
    if (!described)
        return close(false);

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.TransparentColor = kTransparentIndex;
    std::array<GifByteType, 4> extension{};
    const size_t extensionSize = EGifGCBToExtension(&control, extension.data());
    // The extension applies to the image that follows it, so it has to come before the image
    // description. The null map there means that the image uses the global colours.
    if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(extensionSize), extension.data())
            != GIF_OK
        || EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) != GIF_OK)
        return close(false);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int rgb = pixels[static_cast<size_t>(y * width + x)];
            // Clear pixels bypass the search and get the reserved index.
            line[static_cast<size_t>(x)] = GifPixelType(rgb < 0 ? kTransparentIndex : nearest(rgb));
        }
        if (EGifPutLine(file, line.data(), width) != GIF_OK)
            return close(false);
    }
    // Closing adds the GIF's end to the array, so it has to happen before the array is written
    // out.
    if (!close(true))
        return false;

    QFile out(path);
    // The file is opened after the encoding has succeeded, so a giflib error leaves an older file
    // in place. A short write counts as a failure too.
    if (!out.open(QIODevice::WriteOnly) || out.write(gif) != gif.size()) {
        err() << "makeart: cannot write " << path << Qt::endl;
        return false;
    }
    return true;
}

// Multi-size ICO: Qt's "ico" writer encodes every size (it stores one image
// per file); the icon directories of those files are joined here into one.
bool writeIco(const QVector<QImage> &images, const QString &path)
{
    // An ICO file starts with a 6-byte header, holding the number of images at byte 4, and one
    // 16-byte entry per image. The encoded images follow, and each entry says where its image
    // begins.
    constexpr int kDirHeaderSize = 6;
    constexpr int kDirEntrySize = 16;
    constexpr int kCountOffset = 4;
    constexpr int kEntryOffsetField = 12; // image offset inside a directory entry

    QByteArray directory;
    QByteArray payloads;
    for (const QImage &image : images) {
        QByteArray single;
        QBuffer buffer(&single);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "ico");
        if (!writer.write(image)) {
            err() << "makeart: cannot encode " << path << ": " << writer.errorString() << Qt::endl;
            return false;
        }
        // The header is taken from the first encoded file; apart from the count, which is set at
        // the end, it is the same for them all.
        if (directory.isEmpty())
            directory = single.left(kDirHeaderSize);
        // The entry already describes its image correctly. Its offset is wrong in the joined file,
        // where more entries come first.
        QByteArray entry = single.mid(kDirHeaderSize, kDirEntrySize);
        // Uses the final number of entries, not those added so far. With three images the first
        // starts at 6 + 3 * 16 = 54 and the second at 54 plus the size of the first. This has to
        // be computed before the payload is appended.
        const quint32 offset
            = quint32(kDirHeaderSize + kDirEntrySize * images.size() + payloads.size());
        qToLittleEndian(offset, entry.data() + kEntryOffsetField);
        directory.append(entry);
        // Skips the single file's header and entry, 22 bytes, and keeps the image data.
        payloads.append(single.mid(kDirHeaderSize + kDirEntrySize));
    }
    // Replaces the 1 that the first file carried. The list must hold at least one image, or there
    // is no header to write into.
    qToLittleEndian(quint16(images.size()), directory.data() + kCountOffset);

    QFile file(path);
    const QByteArray ico = directory + payloads;
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        err() << "makeart: cannot write " << path << Qt::endl;
        return false;
    }
    return true;
}

// The desktop's icon theme: the window icon at every size the desktop asks
// for, and drawn as SVG for the scalable size.
bool writeThemeIcons(const QDir &out, const QString &name)
{
    constexpr int kThemeSizes[] = {16, 32, 48, 64, 128, 256};
    bool ok = true;
    for (const int size : kThemeSizes) {
        // Both places take the same number, so 48 gives hicolor/48x48/apps.
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        // The results are joined with &= and not &&, so the remaining sizes are still written
        // after a failure.
        ok &= out.mkpath(folder);
        ok &= writeImage(makeUnitIcon(size), out.filePath(folder + "/" + name + ".png"), "png");
    }
    const QString scalable = QStringLiteral("hicolor/scalable/apps");
    ok &= out.mkpath(scalable);
    QSvgGenerator svg;
    svg.setFileName(out.filePath(scalable + "/" + name + ".svg"));
    svg.setSize(QSize(kIconSize, kIconSize));
    // The view box equals the design grid, so the scale in drawUnitIcon() is 1 and the viewer does
    // the scaling.
    svg.setViewBox(QRect(0, 0, kIconSize, kIconSize));
    svg.setTitle(name);
    {
        // The block ends the painter before the generator goes away.
        QPainter painter(&svg);
        drawUnitIcon(painter, kIconSize);
        // Ended by hand, because the destructor would do it without telling whether it worked.
        ok &= painter.end();
    }
    if (!ok)
        err() << "makeart: cannot write the theme icons in " << out.path() << Qt::endl;
    return ok;
}

} // namespace

// Draws the pictures and hands them to the writers. The exit code is 0 when everything was
// written, 1 when a folder or file failed and 2 for a wrong command line.
int main(int argc, char *argv[])
{
    // Fonts need a running QGuiApplication, so it comes before the first picture. It also takes
    // Qt's own options out of argc and argv, and the checks below see what is left.
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Four arguments: the program, the option, the folder and the icon name.
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--icons")) {
        const QDir out(arguments.at(2));
        // The folder is created first, and the icons are not tried if that fails.
        return out.mkpath(QStringLiteral(".")) && writeThemeIcons(out, arguments.at(3)) ? 0 : 1;
    }
    if (argc != 2) {
        err() << "usage: makeart <outdir>\n       makeart --icons <outdir> <icon name>" << Qt::endl;
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        err() << "makeart: cannot create " << out.path() << Qt::endl;
        return 1;
    }
    const auto file = [&out](const char *name) { return out.filePath(QString::fromLatin1(name)); };

    // The writers get finished images, so drawing at 1.25 gives 1500 x 200 pixels here.
    const QImage facade = makeFacade(kFacadeScale);
    const QImage firmware = makeFirmwareIcon();
    QVector<QImage> unitSizes;
    // Widths that are multiples of 32: Qt's "ico" writer leaves the padding
    // of the transparency mask's rows unset, which would make every run's
    // file differ.
    for (const int size : {32, 64, 128})
        unitSizes << makeUnitIcon(size);

    // Each result is added with &=, which does not skip the call on its right. One failed picture
    // therefore does not stop the others, but still makes the exit code 1.
    bool ok = true;
    ok &= writeImage(facade, file("facade.png"), "png");
    // The splash shows the panel at its drawing's own size.
    ok &= writeImage(makeSplash(makeFacade(1.0)), file("splash.png"), "png");
    ok &= writeImage(makeCheck(), file("check.png"), "png");
    // The one picture with an explicit quality; the PNG files use the writer's default.
    ok &= writeImage(makeBrushed(), file("brushed.jpg"), "jpg", kJpegQuality);
    ok &= writeImage(makeSendIcon(), file("talox_detoure.png"), "png");
    ok &= writeImage(makeGetIcon(), file("talox_detoure2.png"), "png");
    ok &= writeIco(unitSizes, file("talox_detoure.ico"));
    ok &= writeImage(firmware, file("Firmware-Upgrade.png"), "png");
    // Made from the same image as the PNG before it, so the two cannot drift apart.
    ok &= writeGif(firmware, file("Firmware-Upgrade.gif"));
    ok &= writeImage(makeNewDocumentIcon(), file("new_document-icon.png"), "png");
    ok &= writeImage(makeOpenFolderIcon(), file("folder-blue-open-icon.png"), "png");
    ok &= writeImage(makeSaveIcon(), file("save-48.png"), "png");
    ok &= writeImage(makePdfIcon(), file("pdf-64.png"), "png");
    return ok ? 0 : 1;
}
