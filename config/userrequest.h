#pragma once

// A question, or a notice, that a part of the editor without a window puts to
// the user. The part makes it, hands it to ActivityReport::ask() and goes on
// with its work; whoever shows it (a message box of the window, the console)
// answers it later with one of its buttons, and answered() brings the answer
// back. A request is answered at most once and deletes itself afterwards.

#include <QObject>
#include <QString>

class UserRequest : public QObject
{
    Q_OBJECT

public:
    enum class Icon { NoIcon, Information, Warning, Critical, Question };
    // The buttons a request offers. The values are those of Qt's standard
    // buttons, so that a message box takes them as they are.
    enum Button : unsigned {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Yes = 0x00004000,
        No = 0x00010000,
        Cancel = 0x00400000,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    UserRequest(Icon icon, const QString &title, const QString &text, Buttons buttons = Ok,
                Button defaultButton = NoButton, QObject *parent = nullptr);

    Icon icon() const { return requestIcon; }
    const QString &title() const { return requestTitle; }
    const QString &text() const { return requestText; }
    Buttons buttons() const { return requestButtons; }
    Button defaultButton() const { return requestDefault; }
    // The answer of someone who cannot ask: the default button when there is
    // one, otherwise the only button offered, otherwise No, Cancel or Ok.
    Button fallbackAnswer() const;

    bool isAnswered() const { return answeredYet; }
    // Answers the request (only the first call counts): answered() follows
    // at once, then the request deletes itself from the event loop. A
    // button the request does not offer counts as its fallback answer.
    void answer(Button button);

signals:
    void answered(UserRequest::Button button);

private:
    Icon requestIcon;
    QString requestTitle;
    QString requestText;
    Buttons requestButtons;
    Button requestDefault;
    bool answeredYet = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(UserRequest::Buttons)
