#include "frontpanelshadow.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace {
// Like Qt's own drop shadow, the blur runs at half the resolution, with half
// the radius, and is drawn back at full size smoothly.
constexpr qreal kBlurScale = 0.5;
// Qt's exponential blur: a fully covered pixel leaves at most this much
// (of 255) at the radius' distance.
constexpr qreal kCutOffIntensity = 2.0 / 255.0;

// The share of each half-resolution pixel that the span [start, end) (in
// those pixels) covers, blurred forwards and then backwards.
std::vector<qreal> blurredSpan(int length, qreal start, qreal end, qreal radius)
{
    std::vector<qreal> values(std::size_t(std::max(length, 0)), 0.0);
    for (int i = 0; i < length; ++i)
        values[std::size_t(i)] = std::clamp(std::min<qreal>(end, i + 1) - std::max<qreal>(start, i),
                                            qreal(0), qreal(1));
    // Forwards, then backwards from the last but one, carrying on.
    const qreal step = radius <= 0 ? 1.0 : 1.0 - qPow(kCutOffIntensity, 1.0 / radius);
    qreal level = 0;
    for (qreal &value : values)
        value = level += step * (value - level);
    for (int i = length - 2; i >= 0; --i)
        values[std::size_t(i)] = level += step * (values[std::size_t(i)] - level);
    return values;
}
} // namespace

FrontPanelShadow::FrontPanelShadow(QObject *parent)
    : QGraphicsDropShadowEffect(parent)
{ }

bool FrontPanelShadow::Made::operator==(const Made &other) const
{
    return size == other.size && qFuzzyCompare(pixelRatio, other.pixelRatio)
        && qFuzzyCompare(blurRadius + 1, other.blurRadius + 1) && offset == other.offset
        && color == other.color;
}

QRectF FrontPanelShadow::shadowRect(const QSizeF &size) const
{
    const qreal radius = blurRadius();
    return QRectF(QPointF(), size).translated(offset()).adjusted(-radius, -radius, radius, radius);
}

QImage FrontPanelShadow::shadowImage(const QSizeF &size, qreal pixelRatio) const
{
    const QRectF area = shadowRect(size);
    const qreal scale = pixelRatio * kBlurScale;
    const int width = qCeil(area.width() * scale);
    const int height = qCeil(area.height() * scale);
    if (width <= 0 || height <= 0 || size.isEmpty())
        return QImage();
    // The widget's rectangle within the shadow's picture, in its pixels.
    const qreal inset = blurRadius() * scale;
    const qreal radius = blurRadius() * kBlurScale;
    const std::vector<qreal> across
        = blurredSpan(width, inset, inset + size.width() * scale, radius);
    const std::vector<qreal> down
        = blurredSpan(height, inset, inset + size.height() * scale, radius);

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const QColor tint = color();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const qreal alpha = tint.alphaF() * across[std::size_t(x)] * down[std::size_t(y)];
            line[x] = qPremultiply(qRgba(tint.red(), tint.green(), tint.blue(),
                                         qRound(std::clamp(alpha, qreal(0), qreal(1)) * 255)));
        }
    }
    return image;
}

void FrontPanelShadow::draw(QPainter *painter)
{
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const qreal pixelRatio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const Made wanted{source.size(), pixelRatio, blurRadius(), offset(), color()};
    if (!(made == wanted)) {
        shadow = shadowImage(source.size(), pixelRatio);
        made = wanted;
    }
    if (!shadow.isNull()) {
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(shadowRect(source.size()).translated(source.topLeft()), shadow);
        painter->restore();
    }
    drawSource(painter);
}
