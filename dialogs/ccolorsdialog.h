#pragma once

#include "config/configrecord.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <memory>

class QColorButton;
class Ui_CColorsDialog;

// The controller's display colours: one colour button per display colour.
// The row "Defaut Page color" shows the first page's colour and writes the
// default page colour (displayColors[5]); whether the pages themselves take
// the new default is decided in applyDefaultPageColor().
class CColorsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CColorsDialog(QWidget *parent);
    ~CColorsDialog() override;

    // Sets the eight buttons from the record and remembers the first page's
    // colour as the old page colour.
    void load(const ConfigRecord &record);

    // Writes the eight button colours into the record as RGB565.
    void storeColors(ConfigRecord &record) const;

    // To be called after storeColors() when the dialog was accepted. When the
    // default page colour button differs from the old page colour, every page
    // takes the new default: at once when all pages had the old colour,
    // otherwise only when the user answers Yes to the question (asked with
    // parentForQuestion as parent). Returns true when the pages were
    // recoloured (pageColors all set to displayColors[5]).
    bool applyDefaultPageColor(ConfigRecord &record, QWidget *parentForQuestion) const;

    // The colour chosen for the default page colour, as the button shows it
    // (not rounded to RGB565): the text colour of the page tabs after a
    // recolouring.
    QColor pageNameColor() const;

    // The header colours of page-table column `column` (0..11) from the
    // record's stored display colours.
    static QColor columnHeaderBackground(const ConfigRecord &record, int column);
    // Black or white, whichever reads better on `background` (by its
    // relative luminance); used for every header painted in a colour.
    static QColor headerTextColor(const QColor &background);

    QColorButton *button(int displayColorIndex) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void nameButtons();
    std::unique_ptr<Ui_CColorsDialog> ui;
    // Button of each display colour, in displayColors order.
    std::array<QColorButton *, ConfigLayout::kDisplayColorCount> buttons{};
    QColor oldPageColor; // as shown by the button when loaded
    uint16_t oldPageColor565 = 0; // the first page's colour when loaded
};
