// The settings dialogs driven as the main window drives them: load from a
// record, run modally, answer from the event loop, store on OK.

// TimeoutsDialog is its own form: naming the form header here makes this
// target generate it too.
#include "ui_timeoutsdialog.h"

#include "config/configrecord.h"
#include "config/rgb565.h"
#include "dialogs/ccolorsdialog.h"
#include "dialogs/mappingdialog.h"
#include "dialogs/qcolorbutton.h"
#include "dialogs/releasenotesdialog.h"
#include "dialogs/timeoutsdialog.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QVersionNumber>
#include <QtTest>

#include <cmath>

#include <functional>
#include <memory>

namespace {
// Packed as five bits red, six green, five blue: red is 31 << 11 = 0xF800, green 63 << 5 = 0x07E0,
// blue 31 = 0x001F.
constexpr uint16_t kWhite565 = 0xFFFF;
constexpr uint16_t kRed565 = 0xF800;
constexpr uint16_t kBlue565 = 0x001F;
constexpr uint16_t kGreen565 = 0x07E0;

// A configuration as the editor holds it after start-up.
ConfigRecord defaultRecord()
{
    // Tests overwrite only the fields they check and take the rest from here. mappingLoad, for
    // one, expects preset 0 to be on page 0 without setting it.
    ConfigRecord record;
    record.makeBlank();
    record.loadFallbackDefault();
    return record;
}

// Clicks a standard button of a dialog's button box.
void clickButton(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    // The box is looked up by object name, so each dialog answered through here must call its box
    // "buttonBox". A failing QVERIFY returns from this helper only: the test is marked as failed,
    // but its caller runs on.
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    QPushButton *button = box->button(which);
    QVERIFY(button);
    button->click();
}

// Answers every modal window of type T that becomes active while it lives
// (each one once), so that a test can also tell that none appeared.
template<typename T>
class ModalWatcher
{
public:
    // The handler captures `this`, so a watcher has to stay where it was built; a copy would still
    // count in the first object.
    explicit ModalWatcher(std::function<void(T *)> answer)
        : scope([this, answer](QWidget *modal) {
            T *wanted = qobject_cast<T *>(modal);
            // A modal window of another type is turned down and not counted. colorsStore needs
            // this: its QMessageBox watcher is already alive while the colours dialog itself runs
            // and gets its OK from the queue.
            if (!wanted)
                return false;
            ++seen;
            answer(wanted);
            return true;
        })
    { }

    // Declared before `scope`, so it is set to zero before the handler can run and is still there
    // while `scope` is being destroyed.
    int seen = 0;

private:
    TestSupport::ModalScope scope;
};

// Runs a dialog the way the window's slot does: exec, and on OK hand it to
// `store`. The dialog is answered with OK or Cancel from the event loop.
template<typename Dialog, typename Store>
bool runAndAnswer(Dialog &dialog, bool ok, Store store)
{
    // Queued before exec(), because exec() blocks in its own event loop until something closes the
    // dialog.
    TestSupport::answerNextModal([ok](QWidget *modal) {
        clickButton(modal, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Runs after exec() has returned, so a question asked by `store` comes up once the dialog
    // itself has closed. On Cancel it is not called, and the record has to stay as it was.
    store();
    return true;
}

// A kind that matches none of the comparisons gives the release notes dialog; the "notes" rows
// rely on that. A mistyped kind would therefore show up in dialogFrame as a wrong object name.
std::unique_ptr<QDialog> makeDialog(const QString &kind)
{
    if (kind == QLatin1String("timeouts"))
        return std::make_unique<TimeoutsDialog>(nullptr);
    if (kind == QLatin1String("colors"))
        return std::make_unique<CColorsDialog>(nullptr);
    if (kind == QLatin1String("mapping"))
        return std::make_unique<MappingDialog>(nullptr);
    return std::make_unique<ReleaseNotesDialog>(nullptr);
}
} // namespace

// Qt Test pairs each slot with the `_data` slot of the same name and runs the slots in the order
// they are declared. That order matters near the end: unexpectedDialogFailsTheTest starts by
// requiring an empty answer queue, which the last row of answerQueuedButNeverUsed leaves behind.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Shared shape of the four dialogs.
    void dialogFrame_data();
    void dialogFrame();

    // Timeouts and acceleration.
    void timeoutsWidgets_data();
    void timeoutsWidgets();
    void timeoutsLoad_data();
    void timeoutsLoad();
    void timeoutsKeepPairsEqual_data();
    void timeoutsKeepPairsEqual();
    void timeoutsStore_data();
    void timeoutsStore();

    // Display colours.
    void colorsForm();
    void colorsLoad();
    void colorsStore_data();
    void colorsStore();
    void colorsRgb565Rounding_data();
    void colorsRgb565Rounding();
    void headerTextReadable_data();
    void headerTextReadable();
    void colorButtonPreview_data();
    void colorButtonPreview();

    // Preset-to-page mapping.
    void mappingLoad_data();
    void mappingLoad();
    void mappingEditAndStore_data();
    void mappingEditAndStore();
    void mappingClickOpensList();
    void mappingOpensQuickly();

    // Release notes.
    void releaseNotesResource();

    // The tests' own answering of dialogs: an answer left unused by one test
    // never answers the next test's dialog, and a dialog no answer was
    // queued for fails the test at once instead of hanging it.
    void answerQueuedButNeverUsed_data();
    void answerQueuedButNeverUsed();
    void unexpectedDialogFailsTheTest();
    void queuedAnswersGoInOrder();
    void releaseNotesRead_data();
    void releaseNotesRead();
    void releaseNotesShown_data();
    void releaseNotesShown();
};

void TestDialogs::initTestCase()
{
    // Qt Test calls this slot once before all the others, so it takes effect before the first
    // dialog is built.
    TestSupport::isolateSettings();
}

// ---------------------------------------------------------------------------

void TestDialogs::dialogFrame_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("applicationModal");
    QTest::addColumn<bool>("sizeGrip");

    // The size is that of a dialog that has been built but not yet shown. The two fixed tool-like
    // dialogs have no size grip and no modality of their own; the mapping and release notes
    // dialogs have both.
    QTest::newRow("timeouts") << "timeouts"
                              << "TimeoutsDialog" << QSize(377, 244) << "Timeouts" << false
                              << false;
    QTest::newRow("colors") << "colors"
                            << "CColorsDialog" << QSize(377, 289) << "TALOX colors" << false
                            << false;
    QTest::newRow("mapping") << "mapping"
                             << "MappingDialog" << QSize(534, 604) << "Page mapping" << true
                             << true;
    QTest::newRow("release notes")
        << "notes"
        << "ReleaseNotesDialog" << QSize(520, 596) << "Release Notes" << true << true;
}

void TestDialogs::dialogFrame()
{
    QFETCH(QString, kind);
    QFETCH(QString, objectName);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(bool, applicationModal);
    QFETCH(bool, sizeGrip);

    const std::unique_ptr<QDialog> dialog = makeDialog(kind);
    QCOMPARE(dialog->objectName(), objectName);
    QCOMPARE(dialog->size(), size);
    QCOMPARE(dialog->windowTitle(), title);
    // Qt 5 gives dialogs this hint by default, so there it is absent only if the dialog clears it.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    // Read without running the dialog, since exec() makes any dialog application modal for as long
    // as it runs and would hide the difference between the rows.
    QCOMPARE(dialog->windowModality() == Qt::ApplicationModal, applicationModal);
    QCOMPARE(dialog->isSizeGripEnabled(), sizeGrip);

    // A language change sets the title again.
    dialog->setWindowTitle(QStringLiteral("something else"));
    // sendEvent() delivers before it returns, so the title can be compared on the next line. The
    // title was overwritten first, otherwise the one set by the constructor would pass even if the
    // event were ignored.
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(dialog.get(), &languageChange);
    QCOMPARE(dialog->windowTitle(), title);
}

// ---------------------------------------------------------------------------

void TestDialogs::timeoutsWidgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("singleStep");
    QTest::addColumn<int>("pageStep"); // -1: spin box
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("tickInterval");

    // The slider and the spin box of a pair have the same range and start value; with different
    // ranges, one would clamp a value that the other accepts and the pair would drift apart.
    // Suffix is compared for spin boxes only, tick interval for sliders only, so the other kind
    // carries a filler.
    QTest::newRow("knobSlider") << "knobSlider" << 500 << 10000 << 100 << 1000 << 2000 << "" << 0;
    QTest::newRow("KnobValue") << "KnobValue" << 500 << 10000 << 100 << -1 << 2000 << " ms" << 0;
    QTest::newRow("popupSlider") << "popupSlider" << 500 << 10000 << 100 << 1000 << 2000 << "" << 0;
    QTest::newRow("PopupValue") << "PopupValue" << 500 << 10000 << 100 << -1 << 2000 << " ms" << 0;
    // Both count seconds, up to 14400 s = 4 h, with a tick every 600 s. The steps differ on
    // purpose in the expectation: the slider moves by 10, the spin box by 1.
    QTest::newRow("ScreenSaverSlider")
        << "ScreenSaverSlider" << 5 << 14400 << 10 << 60 << 30 << "" << 600;
    QTest::newRow("ScreenSaverValue")
        << "ScreenSaverValue" << 5 << 14400 << 1 << -1 << 30 << " s" << 0;
    // This slider has no spin box beside it; the label maxAccelValue shows its value instead.
    QTest::newRow("maxAccelSlider") << "maxAccelSlider" << 1 << 100 << 5 << 10 << 100 << "" << 0;
}

void TestDialogs::timeoutsWidgets()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, singleStep);
    QFETCH(int, pageStep);
    QFETCH(int, value);
    QFETCH(QString, suffix);
    QFETCH(int, tickInterval);

    TimeoutsDialog dialog(nullptr);
    // The page step doubles as the row's widget type, because a spin box has none. The lookup is
    // by class and name, so a widget of the wrong class is not found at all.
    if (pageStep < 0) {
        auto *spin = dialog.findChild<QSpinBox *>(name);
        QVERIFY(spin);
        QCOMPARE(spin->minimum(), minimum);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->singleStep(), singleStep);
        QCOMPARE(spin->value(), value);
        QCOMPARE(spin->suffix(), suffix);
    } else {
        auto *slider = dialog.findChild<QSlider *>(name);
        QVERIFY(slider);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(slider->minimum(), minimum);
        QCOMPARE(slider->maximum(), maximum);
        QCOMPARE(slider->singleStep(), singleStep);
        QCOMPARE(slider->pageStep(), pageStep);
        QCOMPARE(slider->value(), value);
        QCOMPARE(slider->tickInterval(), tickInterval);
    }

    // The texts of the rows.
    QCOMPARE(dialog.label->text(), QStringLiteral("Knob screen"));
    QCOMPARE(dialog.label_2->text(), QStringLiteral("Popups"));
    QCOMPARE(dialog.checkUseScreenSaver->text(), QStringLiteral("Screen-saver"));
    QCOMPARE(dialog.label_3->text(), QStringLiteral("Max knob acceleration"));
    // A fresh dialog still shows the form's placeholder although the slider already stands at 100.
    // The label gets a number only from load() or from a later move of the slider.
    QCOMPARE(dialog.maxAccelValue->text(), QStringLiteral("TextLabel"));
    QVERIFY(dialog.label->alignment() & Qt::AlignRight);
    // At least the form's 100 pixels, and never less than the text needs.
    QVERIFY(dialog.label->minimumWidth() >= 100);
    QVERIFY(dialog.label->minimumWidth() >= dialog.label->sizeHint().width());
}

void TestDialogs::timeoutsLoad_data()
{
    QTest::addColumn<int>("knob");
    QTest::addColumn<int>("popup");
    QTest::addColumn<float>("acceleration");
    QTest::addColumn<int>("screenSaver");
    QTest::addColumn<int>("shownKnob");
    QTest::addColumn<int>("shownPopup");
    QTest::addColumn<int>("shownAccelSlider");
    QTest::addColumn<QString>("shownAccelText");
    QTest::addColumn<int>("shownSeconds");
    QTest::addColumn<bool>("screenSaverChecked");

    // The record holds the screen saver in milliseconds, the widgets in seconds: 600000 / 1000 =
    // 600.
    QTest::newRow("defaults, 600000 ms is 600 s")
        << 2000 << 2000 << 100.0f << 600000 << 2000 << 2000 << 100 << "100" << 600 << true;
    // The integer slider can only show 37, while the label shows the record's own 37.9. Moving the
    // slider also writes the label, so load() must not let that update have the last word, or the
    // text would read "37".
    QTest::newRow("fractional acceleration")
        << 3500 << 800 << 37.9f << 30000 << 3500 << 800 << 37 << "37.9" << 30 << true;
    // -1 means off. It is not turned into seconds: the box is unchecked and the pair stays at the
    // form's 30 s, ready for when the user ticks the box.
    QTest::newRow("screen saver off")
        << 1000 << 9000 << 1.0f << -1 << 1000 << 9000 << 1 << "1" << 30 << false;
    // Whole seconds only: 45999 / 1000 gives 45, not 46.
    QTest::newRow("seconds rounded down")
        << 2000 << 2000 << 50.0f << 45999 << 2000 << 2000 << 50 << "50" << 45 << true;
    // Values below a range show its lower end: knob 100 becomes 500 and 3000 ms = 3 s becomes 5 s.
    // The acceleration 0.5 puts the slider at its minimum of 1, but the label still tells the real
    // value.
    QTest::newRow("clamped low") << 100 << 0 << 0.5f << 3000 << 500 << 500 << 1 << "0.5" << 5
                                 << true;
    // 65535 is the largest value the 16-bit timeout can hold. 100000000 ms is 100000 s, cut to
    // 14400; the acceleration slider stops at 100 while its label says 1000.
    QTest::newRow("clamped high") << 65535 << 20000 << 1000.0f << 100000000 << 10000 << 10000 << 100
                                  << "1000" << 14400 << true;
}

void TestDialogs::timeoutsLoad()
{
    QFETCH(int, knob);
    QFETCH(int, popup);
    QFETCH(float, acceleration);
    QFETCH(int, screenSaver);
    QFETCH(int, shownKnob);
    QFETCH(int, shownPopup);
    QFETCH(int, shownAccelSlider);
    QFETCH(QString, shownAccelText);
    QFETCH(int, shownSeconds);
    QFETCH(bool, screenSaverChecked);

    ConfigRecord record = defaultRecord();
    // The columns are int for QFETCH and the record takes 16 bits, so a row must stay within 0 to
    // 65535 or the cast would wrap it.
    record.setKnobScreenTimeout(uint16_t(knob));
    record.setPopupTimeout(uint16_t(popup));
    record.setMaxKnobAcceleration(acceleration);
    record.screenSaverTimeout = screenSaver;

    TimeoutsDialog dialog(nullptr);
    dialog.load(record);
    QCOMPARE(dialog.knobSlider->value(), shownKnob);
    QCOMPARE(dialog.KnobValue->value(), shownKnob);
    QCOMPARE(dialog.popupSlider->value(), shownPopup);
    QCOMPARE(dialog.PopupValue->value(), shownPopup);
    QCOMPARE(dialog.maxAccelSlider->value(), shownAccelSlider);
    QCOMPARE(dialog.maxAccelValue->text(), shownAccelText);
    QCOMPARE(dialog.ScreenSaverSlider->value(), shownSeconds);
    QCOMPARE(dialog.ScreenSaverValue->value(), shownSeconds);
    QCOMPARE(dialog.checkUseScreenSaver->isChecked(), screenSaverChecked);
    // The check box does not disable the slider.
    QVERIFY(dialog.ScreenSaverSlider->isEnabled());
}

void TestDialogs::timeoutsKeepPairsEqual_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("fromSlider");
    QTest::addColumn<int>("fromSpin");

    QTest::newRow("knob") << "knobSlider"
                          << "KnobValue" << 4200 << 700;
    QTest::newRow("popup") << "popupSlider"
                           << "PopupValue" << 9900 << 600;
    QTest::newRow("screen saver") << "ScreenSaverSlider"
                                  << "ScreenSaverValue" << 1234 << 7;
}

void TestDialogs::timeoutsKeepPairsEqual()
{
    QFETCH(QString, slider);
    QFETCH(QString, spin);
    QFETCH(int, fromSlider);
    QFETCH(int, fromSpin);

    TimeoutsDialog dialog(nullptr);
    // Columns are looked up by object name, which lets one test body serve all three pairs.
    auto *s = dialog.findChild<QSlider *>(slider);
    auto *b = dialog.findChild<QSpinBox *>(spin);
    QVERIFY(s && b);

    // 1234 is no multiple of the slider's step of 10: steps apply to keys and wheel, not to
    // setValue(), so the value must cross over unrounded.
    s->setValue(fromSlider);
    QCOMPARE(b->value(), fromSlider);
    // The way back uses another value than the way there, so this step really moves both widgets
    // and cannot pass on what the slider left.
    b->setValue(fromSpin);
    QCOMPARE(s->value(), fromSpin);

    // The acceleration slider drives its label.
    dialog.maxAccelSlider->setValue(42);
    QCOMPARE(dialog.maxAccelValue->text(), QStringLiteral("42"));
}

void TestDialogs::timeoutsStore_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("storedKnob");
    QTest::addColumn<int>("storedPopup");
    QTest::addColumn<float>("storedAcceleration");
    QTest::addColumn<int>("storedScreenSaver");

    // The record starts with knob 3000, popup 1500, acceleration 37.9 and
    // the screen saver at 600000 ms.
    QTest::newRow("OK unchanged truncates the acceleration")
        << "" << true << 3000 << 1500 << 37.0f << 600000;
    QTest::newRow("uncheck the screen saver") << "uncheck" << true << 3000 << 1500 << 37.0f << -1;
    // 30 s in the spin box is stored as 30 * 1000 = 30000 ms.
    QTest::newRow("screen saver at 30 s") << "saver30" << true << 3000 << 1500 << 37.0f << 30000;
    QTest::newRow("knob through its spin box")
        << "knobSpin" << true << 7700 << 1500 << 37.0f << 600000;
    QTest::newRow("popup through its slider")
        << "popupSlider" << true << 3000 << 600 << 37.0f << 600000;
    QTest::newRow("acceleration slider") << "accel" << true << 3000 << 1500 << 85.0f << 600000;
    // The acceleration stays 37.9 here, because without store() nothing is read back from the
    // slider.
    QTest::newRow("Cancel keeps everything")
        << "everything" << false << 3000 << 1500 << 37.9f << 600000;
}

void TestDialogs::timeoutsStore()
{
    QFETCH(QString, edit);
    QFETCH(bool, ok);
    QFETCH(int, storedKnob);
    QFETCH(int, storedPopup);
    QFETCH(float, storedAcceleration);
    QFETCH(int, storedScreenSaver);

    ConfigRecord record = defaultRecord();
    record.setKnobScreenTimeout(3000);
    record.setPopupTimeout(1500);
    record.setMaxKnobAcceleration(37.9f);
    record.screenSaverTimeout = 600000;
    // Taken before the dialog sees the record, so that Cancel can be held against the whole image
    // and not just the four fields of the row.
    const QByteArray before = record.image();

    TimeoutsDialog dialog(nullptr);
    dialog.load(record);
    // "everything" makes all edits but the 30 s one, so the Cancel row has something to throw away
    // in each of the four fields. The edits go in before exec(), as the queued answer only presses
    // a button.
    if (edit == QLatin1String("uncheck") || edit == QLatin1String("everything"))
        dialog.checkUseScreenSaver->setChecked(false);
    if (edit == QLatin1String("saver30")) {
        dialog.checkUseScreenSaver->setChecked(true);
        dialog.ScreenSaverValue->setValue(30);
    }
    if (edit == QLatin1String("knobSpin") || edit == QLatin1String("everything"))
        dialog.KnobValue->setValue(7700);
    if (edit == QLatin1String("popupSlider") || edit == QLatin1String("everything"))
        dialog.popupSlider->setValue(600);
    if (edit == QLatin1String("accel") || edit == QLatin1String("everything"))
        dialog.maxAccelSlider->setValue(85);

    const bool accepted = runAndAnswer(dialog, ok, [&]() { dialog.store(record); });
    QCOMPARE(accepted, ok);
    QCOMPARE(int(record.knobScreenTimeout()), storedKnob);
    QCOMPARE(int(record.popupTimeout()), storedPopup);
    QCOMPARE(record.maxKnobAcceleration(), storedAcceleration);
    QCOMPARE(int(record.screenSaverTimeout), storedScreenSaver);
    // Also catches a change to some field that the comparisons above do not look at.
    if (!ok)
        QCOMPARE(record.image(), before);
}

// ---------------------------------------------------------------------------

void TestDialogs::colorsForm()
{
    CColorsDialog dialog(nullptr);
    // The position in this list is the index taken by CColorsDialog::button() and, through
    // storeColors(), the number of the display colour. A new order here would mean other colours
    // for the same index in the record.
    const QStringList buttonNames
        = {"btnParamNames1", "btnParamNames2", "btnParamNames3", "btnBlockNames",
           "btnPresetName",  "btnPageName",    "btnParamValues", "btnParamEditedValues"};
    // Compared letter by letter with the form's texts, so the spelling has to be kept as it is
    // there.
    const QStringList labels = {"Parameters names 1-5",
                                "Parameters names 6-8",
                                "Parameters names 9-12",
                                "Blocks names",
                                "Preset name",
                                "Defaut Page color (Set individual page color in its context menu)",
                                "Parameters Values",
                                "Edited Parameters Values"};
    // Collected from the whole dialog: the check is that each text exists on some label, not that
    // it stands next to its button.
    QStringList shownLabels;
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        shownLabels << label->text();
    for (int i = 0; i < buttonNames.size(); ++i) {
        auto *button = dialog.findChild<QColorButton *>(buttonNames.at(i));
        QVERIFY2(button, qPrintable(buttonNames.at(i)));
        QCOMPARE(button, dialog.button(i));
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->size(), QSize(45, 23));
        QCOMPARE(button->minimumSize(), QSize(45, 23));
        QCOMPARE(button->maximumSize(), QSize(45, 23));
        // Until load() is called a button has no colour, which is told apart from black by being
        // invalid.
        QVERIFY(!button->color().isValid());
        QVERIFY2(shownLabels.contains(labels.at(i)), qPrintable(labels.at(i)));
    }
}

void TestDialogs::colorsLoad()
{
    ConfigRecord record = defaultRecord();
    // One distinct value per display colour, so a mix-up of two buttons is seen. The array has
    // eight entries and the loops run to kDisplayColorCount, so a larger count needs more values
    // here.
    const uint16_t colors[] = {0xFFE0, 0xFD14, 0xA51F, 0xCE79, 0x07E0, 0x1234, 0xFFFF, 0xF800};
    for (int i = 0; i < ConfigLayout::kDisplayColorCount; ++i)
        record.setDisplayColor(i, colors[i]);
    // The first two pages and the stored default page colour all differ, which shows where the
    // default page button gets its colour from.
    record.pageColors[0] = kBlue565;
    record.pageColors[1] = kRed565;

    CColorsDialog dialog(nullptr);
    dialog.load(record);
    for (int i = 0; i < ConfigLayout::kDisplayColorCount; ++i) {
        // The default page button shows the colour of page 0 and not the display colour stored
        // under its own index. The others show their stored colour.
        const uint16_t expected = i == ConfigLayout::kDefaultPageColorIndex ? kBlue565 : colors[i];
        QCOMPARE(dialog.button(i)->color(), Rgb565::toColor(expected));
    }
}

void TestDialogs::colorsStore_data()
{
    QTest::addColumn<bool>("individualPageColors");
    QTest::addColumn<bool>("changePageColor");
    QTest::addColumn<int>("answer"); // QMessageBox button, 0 when no question is expected
    QTest::addColumn<bool>("pagesRecoloured");

    // One page has a colour of its own, yet no question is expected: what triggers it is a change
    // of the default page colour.
    QTest::newRow("page colour unchanged") << true << false << 0 << false;
    // With the same colour on all pages there is no individual choice to lose, so the new one is
    // applied without asking.
    QTest::newRow("all pages had the default: applied at once") << false << true << 0 << true;
    QTest::newRow("individual colours, Yes") << true << true << int(QMessageBox::Yes) << true;
    QTest::newRow("individual colours, No") << true << true << int(QMessageBox::No) << false;
}

void TestDialogs::colorsStore()
{
    QFETCH(bool, individualPageColors);
    QFETCH(bool, changePageColor);
    QFETCH(int, answer);
    QFETCH(bool, pagesRecoloured);

    ConfigRecord record = defaultRecord();
    // All pages start equal; a single page that differs, number 7 below, is enough to count as
    // individual colours.
    for (int page = 0; page < ConfigLayout::kPageCount; ++page)
        record.pageColors[page] = kWhite565;
    if (individualPageColors)
        record.pageColors[7] = kGreen565;
    // Blue differs from the white of page 0 on purpose. load() shows page 0's white on this
    // button, so even the row without a change ends with white stored here in place of blue.
    record.setDisplayColor(ConfigLayout::kDefaultPageColorIndex, kBlue565);
    uint16_t pageColorsBefore[ConfigLayout::kPageCount];
    for (int page = 0; page < ConfigLayout::kPageCount; ++page)
        pageColorsBefore[page] = record.pageColors[page];

    CColorsDialog dialog(nullptr);
    dialog.load(record);
    // Changed in each row, to show that an ordinary colour is stored whatever happens to the page
    // colours.
    dialog.button(0)->setColor(Rgb565::toColor(kGreen565));
    if (changePageColor)
        dialog.button(ConfigLayout::kDefaultPageColorIndex)->setColor(QColor(255, 0, 0));

    // The handler only notes what it saw and the comparisons come after the run: a failing
    // QCOMPARE inside the lambda would leave the lambda and not the test.
    QString questionTitle;
    QString questionText;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool hasYesAndNo = false;
    ModalWatcher<QMessageBox> watcher([&](QMessageBox *box) {
        questionTitle = box->windowTitle();
        questionText = box->text();
        defaultButton = box->standardButton(box->defaultButton());
        hasYesAndNo = box->standardButtons() == (QMessageBox::Yes | QMessageBox::No);
        // For the rows with answer 0 the message box has no such button, so button() gives null
        // and the box is rejected. It must be closed either way, or the nested event loop would
        // never end.
        if (QAbstractButton *button = box->button(QMessageBox::StandardButton(answer)))
            button->click();
        else
            box->reject(); // not expected: counted below
    });

    bool recoloured = false;
    // The two calls run after OK, first the display colours and then the pages. The return value
    // says whether the pages were recoloured, whether that came from a Yes or without a question.
    const bool accepted = runAndAnswer(dialog, true, [&]() {
        dialog.storeColors(record);
        recoloured = dialog.applyDefaultPageColor(record, &dialog);
    });
    QVERIFY(accepted);
    QCOMPARE(recoloured, pagesRecoloured);

    // The eight colours are stored whatever the answer; the default page
    // colour comes from the "Defaut Page color" button.
    QCOMPARE(record.displayColor(0), kGreen565);
    // Without a change the expected value is white, which is what load() took from page 0, and not
    // the blue the record started with.
    const uint16_t newDefault = changePageColor ? kRed565 : kWhite565;
    QCOMPARE(record.displayColor(ConfigLayout::kDefaultPageColorIndex), newDefault);

    const bool questionExpected = answer != 0;
    QCOMPARE(watcher.seen, questionExpected ? 1 : 0);
    if (questionExpected) {
        QCOMPARE(questionTitle, QStringLiteral("Change all pages color ?"));
        QCOMPARE(questionText,
                 QStringLiteral("You have modified the default page color.\nDo you want to apply "
                                "this color to all pages (and loose individual color "
                                "modifications) ?"));
        QVERIFY(hasYesAndNo);
        QCOMPARE(defaultButton, QMessageBox::No);
    }

    for (int page = 0; page < ConfigLayout::kPageCount; ++page)
        QCOMPARE(record.pageColors[page], pagesRecoloured ? newDefault : pageColorsBefore[page]);
    // The dialog reports the colour as it was picked, in full 8-bit components.
    if (pagesRecoloured)
        QCOMPARE(dialog.pageNameColor(), QColor(255, 0, 0));
}

void TestDialogs::colorsRgb565Rounding_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("displayColor");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<int>("stored");

    // The columns fall into three groups, counted from 0: 0 to 4 use display colour 0, 5 to 7 use
    // 1 and 8 to 11 use 2. They match the form's labels for names 1-5, 6-8 and 9-12, and the rows
    // sit at or near the group borders.
    QTest::newRow("white, column 0") << 0 << 0 << QColor(255, 255, 255) << 0xFFFF;
    QTest::newRow("low bits dropped, column 4") << 4 << 0 << QColor(7, 3, 7) << 0x0000;
    // Red 0x12 >> 3 = 2, green 0x34 >> 2 = 13, blue 0x56 >> 3 = 10; 2 << 11 | 13 << 5 | 10 =
    // 0x11AA. Low bits are cut off, not rounded to the nearest step.
    QTest::newRow("mixed, column 5") << 5 << 1 << QColor(0x12, 0x34, 0x56) << 0x11AA;
    QTest::newRow("mixed, column 7") << 7 << 1 << QColor(0x9F, 0x7F, 0x3F) << 0x9BE7;
    QTest::newRow("mixed, column 8") << 8 << 2 << QColor(0xFF, 0x01, 0x80) << 0xF810;
    // 8, 4 and 8 are the smallest components that survive the cut, each leaving a 1: 0x0800 +
    // 0x0020 + 0x0001 = 0x0821. The row with 7, 3, 7 lies just below and gives 0.
    QTest::newRow("column 11") << 11 << 2 << QColor(0x08, 0x04, 0x08) << 0x0821;
}

void TestDialogs::colorsRgb565Rounding()
{
    QFETCH(int, column);
    QFETCH(int, displayColor);
    QFETCH(QColor, chosen);
    QFETCH(int, stored);

    ConfigRecord record = defaultRecord();
    CColorsDialog dialog(nullptr);
    dialog.load(record);
    dialog.button(displayColor)->setColor(chosen);
    dialog.storeColors(record);
    QCOMPARE(int(record.displayColor(displayColor)), stored);

    // The headers take the rounded colour.
    const QColor rounded = Rgb565::toColor(uint16_t(stored));
    // Read from the record and not from the dialog, so the header shows what will still be there
    // after a reload, and only after storeColors() has run.
    const QColor background = CColorsDialog::columnHeaderBackground(record, column);
    QCOMPARE(background, rounded);
}

void TestDialogs::headerTextReadable_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    // 248, 252, 248 is white with the bits cut that 565 does not keep.
    QTest::newRow("white") << QColor(248, 252, 248) << QColor(Qt::black);
    QTest::newRow("black") << QColor(0, 0, 0) << QColor(Qt::white);
    QTest::newRow("yellow") << QColor(248, 252, 0) << QColor(Qt::black);
    // Blue adds little to luminance: about 0.068 here, so white reaches 1.05 / 0.118 = 8.9 and
    // black only 2.4.
    QTest::newRow("pure blue") << QColor(0, 0, 248) << QColor(Qt::white);
    // A close case: luminance is about 0.20, which gives black 0.25 / 0.05 = 5.0 and white 1.05 /
    // 0.25 = 4.2. White would miss the 4.5 demanded below.
    QTest::newRow("pure red") << QColor(248, 0, 0) << QColor(Qt::black);
    QTest::newRow("green") << QColor(0, 252, 0) << QColor(Qt::black);
    // Mid grey: its complement is mid grey too, unreadable; black reads.
    QTest::newRow("mid grey") << QColor(128, 128, 128) << QColor(Qt::black);
    QTest::newRow("dark grey") << QColor(80, 80, 80) << QColor(Qt::white);
    QTest::newRow("brand blue") << QColor(42, 130, 218) << QColor(Qt::black);
}

void TestDialogs::headerTextReadable()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    const QColor chosen = CColorsDialog::headerTextColor(background);
    QCOMPARE(chosen, text);
    // Whatever the choice, the contrast ratio reaches 4.5:1 (WCAG AA) for
    // every background here.
    const auto luminance = [](const QColor &c) {
        // Undoes the sRGB gamma. Luminance is a weighted sum of linear light, so adding up the raw
        // 0 to 255 components would give wrong ratios, most of all for mid tones.
        const auto linear = [](int v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    // The 0.05 belongs to the WCAG ratio and also keeps the divisor above zero for black. Dividing
    // the larger by the smaller makes the order of text and background irrelevant.
    const double a = luminance(chosen) + 0.05;
    const double b = luminance(background) + 0.05;
    QVERIFY2(qMax(a, b) / qMin(a, b) >= 4.5, qPrintable(background.name()));
}

void TestDialogs::colorButtonPreview_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("colour dialog accepted") << true;
    QTest::newRow("colour dialog cancelled") << false;
}

void TestDialogs::colorButtonPreview()
{
    QFETCH(bool, accept);

    CColorsDialog dialog(nullptr);
    // Without load() the button would have no valid colour, and there would be nothing definite
    // for the cancelled row to return to.
    dialog.load(defaultRecord());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QColorButton *button = dialog.button(3);
    const QColor before = button->color();
    const QColor chosen(10, 200, 30);
    // Connected before the click, since the whole exchange with the colour dialog is over when
    // mouseClick() returns.
    QSignalSpy selected(button, &QColorButton::selected);

    QColor offered;
    QColor previewed;
    QObject *dialogParent = nullptr;
    // Has to exist before the click for the same reason: the click does not return until the
    // colour dialog has been answered.
    ModalWatcher<QColorDialog> watcher([&](QColorDialog *colorDialog) {
        dialogParent = colorDialog->parent();
        offered = colorDialog->currentColor();
        colorDialog->setCurrentColor(chosen);
        // Read while the colour dialog is still open. setCurrentColor() emits its signal at once,
        // so the button must already show the new colour before anything has been accepted.
        previewed = button->color();
        if (accept)
            colorDialog->accept();
        else
            colorDialog->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(watcher.seen, 1);
    // Only the pointer is compared. The parent is the button, which outlives the colour dialog it
    // was noted from.
    QCOMPARE(dialogParent, button);
    QCOMPARE(offered, before);
    // The button keeps the full colour: red 10 has no exact 565 value, so the cut to 16 bits is
    // left to storing.
    QCOMPARE(previewed, chosen);
    QCOMPARE(button->color(), accept ? chosen : before);
    // selected() is for a final choice. The preview changes the colour without emitting it, and a
    // cancelled dialog puts the old colour back silently.
    QCOMPARE(selected.count(), accept ? 1 : 0);
    if (accept)
        QCOMPARE(selected.at(0).at(0).value<QColor>(), chosen);
    // The colour dialog is gone once the click has been handled.
    QVERIFY(button->findChildren<QColorDialog *>().isEmpty());
    QVERIFY(!button->isChecked());
}

// ---------------------------------------------------------------------------

void TestDialogs::mappingLoad_data()
{
    QTest::addColumn<bool>("offsetOne");
    QTest::addColumn<QString>("firstNumber");
    QTest::addColumn<QString>("lastNumber");
    // 768 presets; the offset moves the shown numbers by one and nothing else.
    QTest::newRow("from 0") << false << "0"
                            << "767";
    QTest::newRow("display offset 1") << true << "1"
                                      << "768";
}

void TestDialogs::mappingLoad()
{
    QFETCH(bool, offsetOne);
    QFETCH(QString, firstNumber);
    QFETCH(QString, lastNumber);

    ConfigRecord record = defaultRecord();
    // The values sit around the limit of valid pages: 15 is the last page and 16 the first value
    // past it, 200 lies far beyond, and kNoPageChange is the regular way to say no change.
    record.presetPageMap[5] = 3;
    record.presetPageMap[6] = 200;
    record.presetPageMap[7] = ConfigLayout::kNoPageChange;
    record.presetPageMap[8] = 15;
    record.presetPageMap[9] = 16;

    MappingDialog dialog(nullptr);
    dialog.load(record, offsetOne);
    QTableWidget *table = dialog.table();
    QCOMPARE(table->objectName(), QStringLiteral("m_tableWidget"));
    QCOMPARE(table->rowCount(), ConfigLayout::kPresetCount);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Preset"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Page"));
    QVERIFY(table->horizontalHeader()->defaultAlignment() & Qt::AlignHCenter);
    QVERIFY(table->verticalHeader()->isHidden());

    QCOMPARE(table->item(0, 0)->text(), firstNumber);
    QCOMPARE(table->item(ConfigLayout::kPresetCount - 1, 0)->text(), lastNumber);
    const QTableWidgetItem *number = table->item(100, 0);
    // Enabled and nothing more: the number can be neither selected nor edited.
    QCOMPARE(number->flags(), Qt::ItemIsEnabled);
    QCOMPARE(number->textAlignment(), int(Qt::AlignCenter));

    const QString noChange = QStringLiteral("<No Change>");
    QCOMPARE(table->item(5, 1)->text(), QStringLiteral("CAB"));
    QCOMPARE(dialog.pageChoice(5), 3);
    // Whatever is no valid page reads as no change, so 16 and 200 look the same as kNoPageChange.
    // What was really stored can no longer be told from the table.
    QCOMPARE(table->item(6, 1)->text(), noChange);
    QCOMPARE(dialog.pageChoice(6), MappingDialog::kNoChangeChoice);
    QCOMPARE(table->item(7, 1)->text(), noChange);
    QCOMPARE(table->item(8, 1)->text(), QStringLiteral("MISC"));
    QCOMPARE(table->item(9, 1)->text(), noChange);
    // Preset 0 was not set above; its page comes from the default record.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("AMP"));
}

void TestDialogs::mappingEditAndStore_data()
{
    QTest::addColumn<bool>("offsetOne");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("stored");

    // The row is the index in the map and counts from 0 even when the shown numbers start at 1, so
    // row 767 in the next line is the preset shown as 768.
    QTest::newRow("choose a page") << false << 20 << 9 << true << 9;
    QTest::newRow("last row, numbered from 1") << true << 767 << 0 << true << 0;
    // Entry 16 of the list comes after the pages 0 to 15 and is stored as 255, not as 16.
    QTest::newRow("choose <No Change>") << false << 0 << 16 << true << 255;
    // 20 % 16 = 4 is what the test put there, and it has to survive the cancelled choice.
    QTest::newRow("cancelled") << false << 20 << 16 << false << 4;
}

void TestDialogs::mappingEditAndStore()
{
    QFETCH(bool, offsetOne);
    QFETCH(int, row);
    QFETCH(int, choice);
    QFETCH(bool, ok);
    QFETCH(int, stored);

    ConfigRecord record = defaultRecord();
    // Gives each preset a valid page, repeating 0 to 15, so that the untouched entries can be
    // checked by formula afterwards.
    for (int preset = 0; preset < ConfigLayout::kPresetCount; ++preset)
        record.presetPageMap[preset] = uint8_t(preset % ConfigLayout::kPageCount);
    // The one entry out of range, set before the image is taken so that `before` includes it.
    record.presetPageMap[300] = 200;
    const QByteArray before = record.image();

    MappingDialog dialog(nullptr);
    dialog.load(record, offsetOne);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Making the cell current opens its drop-down as the editor.
    QTableWidget *table = dialog.table();
    const QModelIndex cell = table->model()->index(row, 1);
    table->scrollTo(cell);
    table->setCurrentIndex(cell);
    // Cells have no widget until they are edited, so a non-null combo box here proves that the
    // editor was opened.
    auto *combo = qobject_cast<QComboBox *>(table->indexWidget(cell));
    QVERIFY(combo);
    // Sixteen pages and "<No Change>" at index 16, so for a valid page the list index equals the
    // page number.
    QCOMPARE(combo->count(), 17);
    QCOMPARE(combo->itemText(0), QStringLiteral("AMP"));
    QCOMPARE(combo->itemText(6), QStringLiteral("INPUT"));
    QCOMPARE(combo->itemText(16), QStringLiteral("<No Change>"));
    // Holds because the rows used here all have a valid page: 20 has 4, 767 has 15 and 0 has 0.
    // Row 300 with its 200 would not match.
    QCOMPARE(combo->currentIndex(), int(record.presetPageMap[row]));
    // Setting the index from code emits currentIndexChanged() but not activated(), so the update
    // of the table cannot hang on activated() alone.
    combo->setCurrentIndex(choice);
    // The table follows the editor at once, even while it stays open.
    QCOMPARE(dialog.pageChoice(row), choice);
    QCOMPARE(table->item(row, 1)->text(), combo->itemText(choice));

    // exec() then shows the dialog anew, as it would from the window. The choice made above must
    // outlast the hiding of the dialog.
    dialog.hide();
    const bool accepted = runAndAnswer(dialog, ok, [&]() { dialog.store(record); });
    QCOMPARE(accepted, ok);
    QCOMPARE(int(record.presetPageMap[row]), stored);
    if (ok) {
        // An entry above 15 was shown as "<No Change>" and comes back as 255;
        // the untouched ones are as they were, whatever the numbering.
        QCOMPARE(int(record.presetPageMap[300]), 255);
        for (int preset = 0; preset < ConfigLayout::kPresetCount; ++preset) {
            if (preset != row && preset != 300)
                QCOMPARE(int(record.presetPageMap[preset]), preset % ConfigLayout::kPageCount);
        }
    } else {
        // Here preset 300 keeps its 200 as well: turning it into 255 is part of store(), not of
        // load().
        QCOMPARE(record.image(), before);
    }
}

void TestDialogs::mappingClickOpensList()
{
    MappingDialog dialog(nullptr);
    dialog.load(defaultRecord(), false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTableWidget *table = dialog.table();
    const QModelIndex cell = table->model()->index(2, 1);
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates.
    // Row 2 is near the top, so it needs no scrolling to be clickable.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    auto *combo = qobject_cast<QComboBox *>(table->indexWidget(cell));
    QVERIFY(combo);
    // The editor exists right after the click, but its list may open only once events have been
    // processed, hence the retrying check.
    QTRY_VERIFY(combo->view()->isVisible());
    // An open popup grabs the mouse and would swallow the next click.
    combo->hidePopup();

    // The preset numbers open no editor.
    const QModelIndex number = table->model()->index(3, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(number).center());
    QVERIFY(!table->indexWidget(number));
}

void TestDialogs::mappingOpensQuickly()
{
    const ConfigRecord record = defaultRecord();
    QElapsedTimer clock;
    // Started before the constructor, so building, loading and first showing are all in the
    // figure.
    clock.start();
    MappingDialog dialog(nullptr);
    dialog.load(record, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    // The time is only reported, because it depends on the machine. What the test insists on is
    // the cause of a quick start, the number of editors below.
    qInfo("Mapping dialog built and shown in %lld ms", clock.elapsed());

    // The rows are painted, not built from widgets: at most the one editor.
    QVERIFY(dialog.table()->findChildren<QComboBox *>().size() <= 1);
}

// ---------------------------------------------------------------------------

void TestDialogs::releaseNotesResource()
{
    QFile file(ReleaseNotesDialog::kNotesResource);
    // The resource is registered by the first use of the dialog.
    QString text;
    // Has to come before the open() below, which would otherwise look for a resource that is not
    // registered yet.
    QVERIFY(ReleaseNotesDialog::readNotes(text));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.contains("\r\n"));
    // Equal counts mean that no line ends in a bare line feed.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

    // The mark is in the file's bytes but must not reach the text, where it would sit in front of
    // the first character.
    QVERIFY(!text.startsWith(QChar(0xFEFF)));
    // One section per version, newest first, the first being this version.
    QRegularExpression versionLine(QStringLiteral("^Version (\\d+\\.\\d+\\.\\d+)\\r?$"),
                                   QRegularExpression::MultilineOption);
    // Compared as version numbers and not as strings, since as text 1.10.0 would sort before
    // 1.9.0.
    QList<QVersionNumber> versions;
    auto match = versionLine.globalMatch(text);
    while (match.hasNext())
        versions << QVersionNumber::fromString(match.next().captured(1));
    // With a single section the order check below would have nothing to compare.
    QVERIFY(versions.size() > 1);
    // Has to be raised together with a new top section in the notes.
    QCOMPARE(versions.first(), QVersionNumber(1, 5, 4));
    for (int i = 1; i < versions.size(); ++i)
        QVERIFY(versions.at(i) < versions.at(i - 1));
}

void TestDialogs::releaseNotesRead_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("text");

    // The length is given because the literal has a zero byte inside and would otherwise end
    // there: 5 + 2 + 6 + 1 + 6 = 20. The carriage return stays in the text that is read.
    QTest::newRow("stops at the first zero byte")
        << QByteArray("first\r\nsecond\0hidden", 20) << true << "first\r\nsecond";
    // The literal is split after the mark because a hex escape takes all hex digits that follow,
    // and "caf" consists of nothing else.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                              "caf\xC3\xA9")
                                                << true << QString::fromUtf8("caf\xC3\xA9");
    // A failed read returns false and leaves the caller's string alone.
    QTest::newRow("missing file") << QByteArray() << false << "untouched";
}

void TestDialogs::releaseNotesRead()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, opened);
    QFETCH(QString, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    if (!content.isEmpty()) {
        // Local to this block, so the file is closed and its data written out before readNotes()
        // opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A marker that no file contains, to tell an untouched string from one that was cleared.
    QString read = QStringLiteral("untouched");
    QCOMPARE(ReleaseNotesDialog::readNotes(read, path), opened);
    QCOMPARE(read, text);
}

void TestDialogs::releaseNotesShown_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("shown");

    // "<" and "&" have to come out as typed, so these notes must not be taken for markup. The
    // browser holds its text in paragraphs, which is why CRLF comes back as a plain line feed.
    QTest::newRow("plain text with CRLF") << "Version 2\r\n- a < b & c\r\n"
                                          << "Version 2\n- a < b & c\n";
    // Recognised as rich text: the tags act as formatting and are gone from the plain text.
    QTest::newRow("rich text") << "<html><b>Version</b> 2</html>"
                               << "Version 2";
}

void TestDialogs::releaseNotesShown()
{
    QFETCH(QString, notes);
    QFETCH(QString, shown);

    ReleaseNotesDialog dialog(nullptr);
    QTextBrowser *browser = dialog.browser();
    QCOMPARE(browser->objectName(), QStringLiteral("textBrowser"));
    QVERIFY(browser->isReadOnly());
    QCOMPARE(browser->lineWrapMode(), QTextEdit::WidgetWidth);
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok);

    dialog.setNotes(notes);
    QCOMPARE(browser->toPlainText(), shown);
    // There is nothing to store; this only shows that OK closes the dialog as accepted.
    QVERIFY(runAndAnswer(dialog, true, []() {}));
}

void TestDialogs::answerQueuedButNeverUsed_data()
{
    QTest::addColumn<bool>("queues");

    // The first row leaves an answer; the dialog of the second must not get it.
    QTest::newRow("answer left unused") << true;
    QTest::newRow("dialog of the next row") << false;
}

void TestDialogs::answerQueuedButNeverUsed()
{
    QFETCH(bool, queues);

    if (queues) {
        // Compared with the count from before, so that an answer left by an earlier test does not
        // upset this row.
        const int before = TestSupport::unusedModalAnswers();
        TestSupport::clickMessageBoxButton(QMessageBox::Yes);
        QCOMPARE(TestSupport::unusedModalAnswers(), before + 1);
        // Leaves the answer queued on purpose, for the next row to find.
        return;
    }
    // Makes sure that the first row has run; without it the rest would prove nothing. The warning
    // expected next is built from this slot's name and the first row's tag, so renaming either
    // means changing the text, and ignoreMessage() fails the test if it never comes.
    QVERIFY(TestSupport::unusedModalAnswers() > 0);
    // The row before's answer is dropped, with a warning, when a dialog comes.
    QTest::ignoreMessage(
        QtWarningMsg,
        "An answer queued by answerQueuedButNeverUsed/answer left unused was never used");
    QMessageBox box(QMessageBox::Question, QStringLiteral("Unexpected"), QStringLiteral("Sure ?"),
                    QMessageBox::Yes | QMessageBox::No);
    // Applies to the next check made, which is the failure reported from inside exec() for the
    // unanswered dialog. It must therefore stand right before exec(). If that failure did not
    // come, the QVERIFY after it would pass unexpectedly and fail the test.
    QEXPECT_FAIL("", "no answer was queued for this dialog", Continue);
    const int result = box.exec();
    // Closed without a choice, not answered Yes by the other row's answer.
    QVERIFY(!box.clickedButton() || box.standardButton(box.clickedButton()) != QMessageBox::Yes);
    QVERIFY(result != QMessageBox::Yes);
    QVERIFY(!box.isVisible());
    // The stale answer was dropped and not kept for a later dialog.
    QCOMPARE(TestSupport::unusedModalAnswers(), 0);
}

void TestDialogs::unexpectedDialogFailsTheTest()
{
    // Starts from an empty queue, unlike the test before, so here the dialog meets no answer at
    // all, not even one to be dropped.
    QCOMPARE(TestSupport::unusedModalAnswers(), 0);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Unexpected"), QStringLiteral("Sure ?"),
                    QMessageBox::Yes | QMessageBox::No);
    // Takes the failure raised while exec() runs, so no other check may come in between.
    QEXPECT_FAIL("", "no answer was queued for this dialog", Continue);
    const int result = box.exec();
    // Closed without a choice.
    QVERIFY(!box.clickedButton());
    QVERIFY(result != QMessageBox::Yes);
    QVERIFY(!box.isVisible());
}

void TestDialogs::queuedAnswersGoInOrder()
{
    // Both answers are queued before the first box exists, so the order can only come from the
    // queue. No goes first and differs from Yes, which makes a swap visible.
    TestSupport::clickMessageBoxButton(QMessageBox::No);
    TestSupport::clickMessageBoxButton(QMessageBox::Yes);
    QList<int> answers;
    for (int i = 0; i < 2; ++i) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Twice"), QStringLiteral("Sure ?"),
                        QMessageBox::Yes | QMessageBox::No);
        box.exec();
        // Read while the box is alive, as the clicked button belongs to it; each round builds a
        // new box.
        answers << box.standardButton(box.clickedButton());
    }
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(answers, (QList<int>{QMessageBox::No, QMessageBox::Yes}));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
