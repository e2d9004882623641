#pragma once

#include <QObject>
#include <QSize>

class MyWidgetAction;
class QMainWindow;
class QMenu;
class QLabel;
class QMenuBar;
class QSlider;
class QToolBar;

// The rows the window adds to its form: the toolbar's backlight slider, the
// hidden menu's SPI divider row (with a key that opens that menu), and the
// toolbar's layout following the window's width.
class ToolBarRows : public QObject
{
    Q_OBJECT
public:
    // Adds the rows to `toolBar` and `hiddenMenu` (an entry of `menuBar`) of
    // `window`, which owns what is created.
    ToolBarRows(QMainWindow *window, QToolBar *toolBar, QMenuBar *menuBar, QMenu *hiddenMenu);

    QSlider *lightSlider() const { return slider; }
    MyWidgetAction *spiDividerRow() const { return spiRow; }
    // Every toolbar action stays in sight: the texts under the icons go when
    // the window is too narrow for them (the tool tips keep them).
    void adaptToWidth(int windowWidth);
    // Sets the rows' texts again, in the language now shown, and measures
    // the texts under the icons anew.
    void retranslate();

private:
    // The slider's name and description for screen readers.
    void nameSlider();
    QMainWindow *window;
    QToolBar *toolBar;
    QSlider *slider;
    QLabel *lightLabel;
    MyWidgetAction *spiRow;
    int widthWithTexts = 0;
    QSize iconSize; // as the form sets it, for the texts under the icons
};
