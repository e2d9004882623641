#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QWidget;

namespace TestSupport {
// Gives the test process its own empty settings store and application names;
// call once at the start of initTestCase().
void isolateSettings();
// Removes every value from the isolated settings store.
void clearSettings();
// Answers the next modal dialog (message box, file dialog, input dialog)
// with `answer`, called with the dialog once it is the active modal widget.
// Returns at once; the answer runs from the event loop.
void answerNextModal(std::function<void(QWidget *)> answer);
// Convenience answers.
void clickMessageBoxButton(int standardButton);
void answerFileDialog(const QString &path); // empty path: cancel
} // namespace TestSupport
