#pragma once

#include "app/editorenvironment.h"
#include "app/singleinstance.h"
#include "config/configrecord.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class MainWindow;
class QProcessEnvironment;
class QWidget;
class QColor;

namespace TestSupport {
// The window title the form sets; every splash message starts with it.
inline const QString kBaseTitle = QStringLiteral("TALOXEdit 1.5.4");
// The splash screen's messages of a start that finds no controller, in order.
QStringList startupSplashMessages();
// Gives the test process its own empty settings store and application names;
// call once at the start of initTestCase().
void isolateSettings();
// Removes every value from the isolated settings store.
void clearSettings();
// The editor started as a program with `environment` speaks English, the
// language the tests expect, whatever the machine's language (it follows
// the system's language when its settings store names none).
void speakEnglish(QProcessEnvironment &environment);
// Answers the next modal dialog (message box, file dialog, input dialog)
// with `answer`, called with the dialog once its event loop runs. Queue the
// answer before the action that shows the dialog; answers are used in the
// order queued, and only by the test (function and data row) that queued
// them. After isolateSettings(), a modal dialog shown with no answer queued
// fails the running test at once and is closed.
// Returns at once; the answer runs from the event loop.
void answerNextModal(std::function<void(QWidget *)> answer);
// The answers queued for modal dialogs and not used yet, whichever test
// queued them.
int unusedModalAnswers();
// While it lives, every modal dialog shown is offered to `answer` first
// (before any queued answer), however many there are: for a test that counts
// dialogs or checks that none appears. `answer` returns false for a dialog it
// leaves to the queued answers.
class ModalScope
{
public:
    explicit ModalScope(std::function<bool(QWidget *)> answer);
    ~ModalScope();
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;
    bool answer(QWidget *dialog);
    // Dialogs answered so far.
    int shown = 0;

private:
    std::function<bool(QWidget *)> answerFunction;
};
// Hands `files` over to the editor listening on `name` as a second start
// does, on this thread's event loop (the listening side answers on the same
// loop); NoAnswer when it did not end within its waits.
SingleInstance::HandOver handOverFiles(const QString &name, const QStringList &files);
// Writes `bytes` into the file `name` of `folder`; its path, or an empty
// text when it could not be written whole.
QString writeFileIn(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes);
// Convenience answers.
// The next message box's `standardButton` is clicked; its text goes to
// `text` when given.
void clickMessageBoxButton(int standardButton, QString *text = nullptr);
void answerFileDialog(const QString &path); // empty path: cancel

// Answers the next popup menu, once it is shown, by walking `path`: each text names an entry of the menu shown at that level, entries
// with a submenu open it and the last text is chosen. An empty path closes
// the menu with nothing chosen. When `shownTexts` is given it receives, per
// level, the texts of the menu's entries ("|" for a separator).
// Returns at once; the answer runs from the event loop.
void answerNextPopupMenu(const QStringList &path, QList<QStringList> *shownTexts = nullptr);
// Answers the next QInputDialog with `text` (OK), or cancels it.
void answerInputDialog(const QString &text, bool accept = true);
// Answers the next QColorDialog with `color` (OK), or cancels it.
void answerColorDialog(const QColor &color, bool accept = true);
// Drops the offscreen platform's warnings about window features it lacks
// ("This plugin does not support ..."); every other message goes on to the
// handler installed before (Qt Test's).
void quietOffscreenWarnings();
// Closes any modal dialog or popup menu that stays open longer than
// `afterMs` (none of the answers above takes that long), with a warning
// naming it, so that a test whose dialog went unanswered fails instead of
// hanging. Runs for the rest of the program.
void closeStrayDialogs(int afterMs = 5000);
// Runs the window's "Get configuration" (its retry prompts answered from the
// event loop as the test arranged) and waits for its end: true when the
// record was replaced. False too when it did not end within a minute.
bool getConfiguration(MainWindow &window);
// Waits until no exchange with the controller runs or waits (a minute at
// most); false when one is still going then.
bool waitForExchanges(MainWindow &window);
// What Qt sends when the pointer enters `widget` showing `tip` as its
// status tip (an empty tip: when it leaves again).
void hoverStatusTip(QWidget *widget, const QString &tip);
// An environment in which the window finds no serial port at all and whose
// update server is a closed local port, so nothing leaves the machine.
EditorEnvironment offlineEnvironment();
// A window's start goes on from the event loop after its constructor (the
// controller is looked for first): waits until it is over, as the editor's
// event loop would run it. False when it is not over within `timeoutMs`.
constexpr int kStartWaitMs = 60000;
bool waitStarted(MainWindow &window, int timeoutMs = kStartWaitMs);
// The same for a window held by a pointer; gives it back.
std::unique_ptr<MainWindow> started(std::unique_ptr<MainWindow> window);
// The built-in default configuration with its first page named "ON DEVICE":
// what a simulated controller holds, told apart at a glance from what the
// editor starts with.
ConfigRecord onDeviceConfiguration();
} // namespace TestSupport
