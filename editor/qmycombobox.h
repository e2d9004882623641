#pragma once

#include <QComboBox>
#include <QStyleOptionComboBox>

class QStyleOptionComboBox;

// Combo box of the page grid: the mouse wheel never changes its selection
// (the event goes on to the parent). Block and parameter lists drop down as
// an icon view that flows top to bottom and wraps into columns; that view is
// made when the list is first opened, so thousands of lists stay cheap.
// A text too long for the box is shown elided, whole in the tool tip and in
// the status bar while hovered; typing jumps to the matching entry.
class QMyComboBox : public QComboBox
{
    Q_OBJECT
public:
    // Popups show at most this many rows and scroll the rest.
    static constexpr int kMaxVisibleRows = 16;
    // ... and the popup at most this share of the screen high (1/3).
    static constexpr int kScreenShareDivisor = 3;
    // Narrower than this, the box drops its arrow to leave the text room (as
    // it does when the option given to drawBox() leaves the arrow out).
    static constexpr int kCompactWidth = 72;
    static constexpr int kCompactMargin = 3;

    explicit QMyComboBox(QWidget *parent = nullptr);

    // Drop down as a wrapping icon view of at least minWidth pixels wide and
    // at most maxHeight pixels high.
    void setIconDropDown(int minWidth, int maxHeight);
    bool hasIconDropDown() const { return dropDownMinWidth > 0; }
    // Where a text too long for the box is cut (Qt::ElideRight by default).
    void setElideMode(Qt::TextElideMode mode) { elideMode = mode; }

    void showPopup() override;
    void hidePopup() override;
    // From showPopup() until hidePopup().
    bool isPopupShown() const { return popupShown; }

    // Paints the box as it looks at `option.rect` showing
    // `option.currentText`, cut with `mode` when too long: what a cell of a
    // list grid shows without a box of its own. `option` comes from
    // styleOption() of a box with the same style and state.
    void drawBox(QPainter *painter, QStyleOptionComboBox option, Qt::TextElideMode mode) const;
    // The same with the text already cut: `shown` is what shownText() gave
    // for `option`.
    void drawBox(QPainter *painter, QStyleOptionComboBox option, const QString &shown) const;
    // The text drawBox() shows: `option.currentText`, cut to the room the
    // box leaves it.
    QString shownText(const QStyleOptionComboBox &option, Qt::TextElideMode mode) const;
    QStyleOptionComboBox styleOption() const;

signals:
    // The drop-down closed, whether an entry was chosen or not.
    void popupHidden();

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showWholeTextInTips();
    void shareStylePictures(QStyleOptionComboBox &option) const;
    // Whether drawBox() draws `option` without its arrow, the text taking the
    // whole box.
    static bool isCompact(const QStyleOptionComboBox &option);
    // Where drawBox() writes the text.
    QRect textField(const QStyleOptionComboBox &option) const;
    // The box without its text, from a picture kept for its look and size.
    void drawFrame(QPainter *painter, const QStyleOptionComboBox &option) const;
    QString frameKey(const QStyleOptionComboBox &option, qreal ratio) const;

    int dropDownMinWidth = 0;
    int dropDownMaxHeight = 0;
    bool dropDownBuilt = false;
    bool popupShown = false;
    Qt::TextElideMode elideMode = Qt::ElideRight;
};
