#include "qmycombobox.h"

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

QMyComboBox::QMyComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setMaxVisibleItems(kMaxVisibleRows);
}

bool QMyComboBox::event(QEvent *event)
{
    // The tips take the current text when they are about to show: lists
    // are refreshed with their signals blocked.
    if (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip)
        showWholeTextInTips();
    return QComboBox::event(event);
}

void QMyComboBox::setIconDropDown(int minWidth, int maxHeight)
{
    dropDownMinWidth = minWidth;
    dropDownMaxHeight = maxHeight;
}

void QMyComboBox::showPopup()
{
    popupShown = true;
    if (hasIconDropDown() && !dropDownBuilt) {
        auto *list = new QListView(this);
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        setView(list);
        list->setMinimumWidth(dropDownMinWidth);
        list->setMaximumHeight(dropDownMaxHeight);
        dropDownBuilt = true;
    }
    // At most a third of the screen high, and kMaxVisibleRows rows.
    if (const QScreen *shownOn = screen()) {
        const int row = qMax(
            1, view()->sizeHintForRow(0) > 0 ? view()->sizeHintForRow(0) : fontMetrics().height());
        const int fitting = shownOn->availableGeometry().height() / kScreenShareDivisor / row;
        setMaxVisibleItems(qBound(1, fitting - 1, int(kMaxVisibleRows)));
    }
    QComboBox::showPopup();
}

void QMyComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void QMyComboBox::showWholeTextInTips()
{
    const QString text = currentText();
    setToolTip(text);
    setStatusTip(text);
}

void QMyComboBox::hidePopup()
{
    QComboBox::hidePopup();
    const bool wasShown = popupShown;
    popupShown = false;
    if (wasShown)
        emit popupHidden();
}

QStyleOptionComboBox QMyComboBox::styleOption() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    shareStylePictures(option);
    return option;
}

void QMyComboBox::shareStylePictures(QStyleOptionComboBox &option) const
{
    // The style keeps the picture of a box in its cache under the palette's
    // key. Under Qt 6 every widget's copy of the palette has a key of its
    // own, so each of the many alike boxes drew and kept a picture of its
    // own: boxes in the application's colours draw with that palette itself
    // and share one.
    const QPalette common = QApplication::palette(this);
    if (option.palette == common)
        option.palette = common;
}

void QMyComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    drawBox(&painter, styleOption(), elideMode);
}

bool QMyComboBox::isCompact(const QStyleOptionComboBox &option)
{
    return option.rect.width() < kCompactWidth || !(option.subControls & QStyle::SC_ComboBoxArrow);
}

QRect QMyComboBox::textField(const QStyleOptionComboBox &option) const
{
    // The label gets the room the style leaves for it, and no more.
    if (!isCompact(option))
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                       this);
    return option.rect.adjusted(kCompactMargin, 0, -kCompactMargin, 0);
}

QString QMyComboBox::shownText(const QStyleOptionComboBox &option, Qt::TextElideMode mode) const
{
    return QFontMetrics(font()).elidedText(option.currentText, mode, textField(option).width());
}

void QMyComboBox::drawBox(QPainter *painter, QStyleOptionComboBox option,
                          Qt::TextElideMode mode) const
{
    drawBox(painter, option, shownText(option, mode));
}

void QMyComboBox::drawBox(QPainter *painter, QStyleOptionComboBox option,
                          const QString &shown) const
{
    if (!isCompact(option)) {
        drawFrame(painter, option);
        option.currentText = shown;
        style()->drawControl(QStyle::CE_ComboBoxLabel, &option, painter, this);
        return;
    }
    // Too narrow for the arrow and a readable text: the text takes the whole
    // box (a click still opens the list).
    option.subControls &= ~QStyle::SC_ComboBoxArrow;
    drawFrame(painter, option);
    painter->setPen(option.palette.color(option.state & QStyle::State_Enabled ? QPalette::Active
                                                                              : QPalette::Disabled,
                                         QPalette::ButtonText));
    painter->drawText(textField(option), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

QString QMyComboBox::frameKey(const QStyleOptionComboBox &option, qreal ratio) const
{
    return QStringLiteral("qmycombobox-frame-%1-%2-%3-%4-%5-%6-%7-%8-%9")
        .arg(quintptr(style()), 0, 16)
        .arg(option.palette.cacheKey())
        .arg(uint(option.state), 0, 16)
        .arg(uint(option.subControls), 0, 16)
        .arg(uint(option.activeSubControls), 0, 16)
        .arg(QString::number(option.rect.width()) + QLatin1Char('x')
             + QString::number(option.rect.height()))
        .arg(ratio)
        .arg(int(option.direction) * 4 + int(option.editable) * 2 + int(option.frame))
        .arg(qHash(styleSheet()), 0, 16);
}

void QMyComboBox::drawFrame(QPainter *painter, const QStyleOptionComboBox &option) const
{
    // The style sheet hands the style a palette of its own on every call, so
    // the style's own cache of box pictures never finds one and each box is
    // drawn anew: the picture is drawn once for each look and size, and
    // copied. A scaled painter (a print) gets the box drawn as it is.
    const QPaintDevice *device = painter->device();
    const qreal ratio = device ? device->devicePixelRatioF() : qreal(1);
    const QSize pixels = (QSizeF(option.rect.size()) * ratio).toSize();
    if (pixels.isEmpty() || painter->transform().type() > QTransform::TxTranslate) {
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, painter, this);
        return;
    }
    const QString key = frameKey(option, ratio);
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        frame = QPixmap(pixels);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        QPainter onFrame(&frame);
        QStyleOptionComboBox atOrigin(option);
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        // The style keeps its own pictures of boxes under a name that leaves
        // out whether the arrow is drawn, and would give a box without one
        // the arrow of an earlier box: a part the style does not draw for a
        // list that cannot be edited tells them apart.
        if (!(option.subControls & QStyle::SC_ComboBoxArrow))
            atOrigin.activeSubControls |= QStyle::SC_ComboBoxListBoxPopup;
        style()->drawComplexControl(QStyle::CC_ComboBox, &atOrigin, &onFrame, this);
        onFrame.end();
        QPixmapCache::insert(key, frame);
    }
    painter->drawPixmap(option.rect.topLeft(), frame);
}
