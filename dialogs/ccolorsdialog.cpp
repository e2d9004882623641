/*
 * Edits the display colours through a fixed array of buttons whose positions are the display
 * colour indices. load() fills the buttons from a record, storeColors() writes them back, and
 * applyDefaultPageColor() then copies the stored default to the pages if that is wanted. The first
 * page's colour, remembered by load(), decides whether the default was changed and whether pages
 * had colours of their own. Two static helpers work out header colours without needing a dialog.
 */
#include "ccolorsdialog.h"

#include "config/configrecord.h"
#include "config/rgb565.h"
#include "dialogs/qcolorbutton.h"
#include "ui_ccolorsdialog.h"

#include <QEvent>

#include <cmath>
#include <QLabel>
#include <QMessageBox>

namespace {
constexpr int kComponentMax = 255;
// sRGB to linear light, and the weights of relative luminance.
constexpr double kLinearLimit = 0.04045;
constexpr double kLinearSlope = 12.92;
constexpr double kGammaOffset = 0.055;
constexpr double kGammaScale = 1.055;
constexpr double kGamma = 2.4;
// The three weights add up to 1, so black has luminance 0 and white 1.
constexpr double kRedWeight = 0.2126;
constexpr double kGreenWeight = 0.7152;
constexpr double kBlueWeight = 0.0722;
// Above this luminance black text contrasts more than white:
// (L + 0.05) / 0.05 > 1.05 / (L + 0.05) for L > 0.179.
constexpr double kBlackTextLuminance = 0.179;
// Page-table columns 0..4 use the first parameter-name colour, 5..7 the
// second and 8..11 the third.
constexpr int kFirstColumnOfSecondGroup = 5;
constexpr int kFirstColumnOfThirdGroup = 8;
constexpr int kColorFirstGroup = 0;
constexpr int kColorSecondGroup = 1;
constexpr int kColorThirdGroup = 2;
} // namespace

CColorsDialog::CColorsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui_CColorsDialog>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The order is that of displayColors, since load() and storeColors() use the position as the
    // index. Moving an entry would store its colour under another index.
    buttons
        = {ui->btnParamNames1, ui->btnParamNames2, ui->btnParamNames3, ui->btnBlockNames,
           ui->btnPresetName,  ui->btnPageName,    ui->btnParamValues, ui->btnParamEditedValues};
    nameButtons();
}

void CColorsDialog::nameButtons()
{
    // Each button is named after its row's label, and the label points at it.
    const QLabel *labels[] = {ui->label,   ui->label_2, ui->label_3, ui->label_4,
                              ui->label_5, ui->label_6, ui->label_7, ui->label_8};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The array holds pointers to const labels, while setBuddy() changes the label.
        const_cast<QLabel *>(labels[i])->setBuddy(buttons[i]);
        buttons[i]->setPurpose(labels[i]->text());
    }
}

// The complete Ui_CColorsDialog is known here, as unique_ptr needs for deleting it.
CColorsDialog::~CColorsDialog() = default;

QColorButton *CColorsDialog::button(int displayColorIndex) const
{
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned number
    // and throws as well.
    return buttons.at(std::size_t(displayColorIndex));
}

void CColorsDialog::load(const ConfigRecord &record)
{
    for (int i = 0; i < ConfigLayout::kDisplayColorCount; ++i)
        buttons[std::size_t(i)]->setColor(Rgb565::toColor(record.displayColor(i)));

    // The default-page-colour row starts from the first page's actual colour.
    oldPageColor565 = record.pageColors[0];
    // The colour is kept in two forms: the QColor is compared with the button, the RGB565 value
    // with the pages of a record.
    oldPageColor = Rgb565::toColor(oldPageColor565);
    // Replaces the default page colour that the loop above has just put on this button.
    ui->btnPageName->setColor(oldPageColor);
}

void CColorsDialog::storeColors(ConfigRecord &record) const
{
    for (int i = 0; i < ConfigLayout::kDisplayColorCount; ++i)
        record.setDisplayColor(i, Rgb565::fromColor(buttons[std::size_t(i)]->color()));
}

bool CColorsDialog::applyDefaultPageColor(ConfigRecord &record, QWidget *parentForQuestion) const
{
    // The button was loaded with this same QColor, so an untouched button compares equal and the
    // pages keep their colours.
    if (ui->btnPageName->color() == oldPageColor)
        return false;

    bool allPagesHadOldColor = true;
    for (int page = 0; page < ConfigLayout::kPageCount; ++page)
        allPagesHadOldColor = allPagesHadOldColor && record.pageColors[page] == oldPageColor565;
    if (!allPagesHadOldColor) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            parentForQuestion, tr("Change all pages color ?"),
            tr("You have modified the default page color.\nDo you want to apply this color to "
               "all pages (and loose individual color modifications) ?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // No is the default button, and any answer but Yes leaves the pages alone.
        if (answer != QMessageBox::Yes)
            return false;
    }

    // Read from the record, not from the button, so the pages get the rounded value. Without
    // storeColors() before it, this would still be the previous default.
    const uint16_t newDefault = record.displayColor(ConfigLayout::kDefaultPageColorIndex);
    for (int page = 0; page < ConfigLayout::kPageCount; ++page)
        record.pageColors[page] = newDefault;
    return true;
}

QColor CColorsDialog::pageNameColor() const
{
    return ui->btnPageName->color();
}

// The higher limit is tested first because column 8 and above also pass the test for the second
// group. Column 4 gives index 0, column 5 gives 1 and column 8 gives 2.
QColor CColorsDialog::columnHeaderBackground(const ConfigRecord &record, int column)
{
    int colorIndex = kColorFirstGroup;
    if (column >= kFirstColumnOfThirdGroup)
        colorIndex = kColorThirdGroup;
    else if (column >= kFirstColumnOfSecondGroup)
        colorIndex = kColorSecondGroup;
    return Rgb565::toColor(record.displayColor(colorIndex));
}

QColor CColorsDialog::headerTextColor(const QColor &background)
{
    // Relative luminance as in WCAG 2: linear sRGB weighted by the eye's
    // sensitivity; black text has the better contrast above the threshold.
    const auto linear = [](int component) {
        const double c = component / double(kComponentMax);
        return c <= kLinearLimit ? c / kLinearSlope
                                 : std::pow((c + kGammaOffset) / kGammaScale, kGamma);
    };
    // Pure blue gives 0.0722 and so white text; pure red gives 0.2126 and so black text. A grey of
    // 128 comes to about 0.216, which also takes black.
    const double luminance = kRedWeight * linear(background.red())
        + kGreenWeight * linear(background.green()) + kBlueWeight * linear(background.blue());
    return luminance > kBlackTextLuminance ? QColor(Qt::black) : QColor(Qt::white);
}

void CColorsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Must follow retranslateUi(), because the purposes are copied from the label texts.
        nameButtons();
    }
}
