#pragma once

#include <QGraphicsDropShadowEffect>
#include <QImage>

// The drop shadow under a front-panel picture: Qt's drop shadow (colour,
// blur radius, offset) of an opaque picture that fills its widget. Its
// shadow is that of a rectangle, which is blurred along each side apart and
// made once for each size of the widget: a repaint (a tab shown, a tip, the
// mouse) draws two pictures instead of blurring the widget again.
class FrontPanelShadow : public QGraphicsDropShadowEffect
{
    Q_OBJECT

public:
    explicit FrontPanelShadow(QObject *parent = nullptr);

protected:
    void draw(QPainter *painter) override;

private:
    // The shadow of a widget of `size` at `pixelRatio`: where it lies
    // beside the widget's own rectangle, and the picture drawn there.
    QRectF shadowRect(const QSizeF &size) const;
    QImage shadowImage(const QSizeF &size, qreal pixelRatio) const;

    struct Made
    {
        QSizeF size;
        qreal pixelRatio = 0;
        qreal blurRadius = 0;
        QPointF offset;
        QColor color;
        bool operator==(const Made &other) const;
    };
    Made made;
    QImage shadow;
};
