/*
 * Settles a request once: the first answer is checked against the buttons offered, swapped for the
 * fallback if it is not among them, and signalled before deletion is queued.
 */
#include "userrequest.h"

UserRequest::UserRequest(Icon icon, const QString &title, const QString &text, Buttons buttons,
                         Button defaultButton, QObject *parent)
    : QObject(parent)
    , requestIcon(icon)
    , requestTitle(title)
    , requestText(text)
    , requestButtons(buttons == NoButton ? Buttons(Ok) : buttons)
    , requestDefault(defaultButton)
{ }

UserRequest::Button UserRequest::fallbackAnswer() const
{
    if (requestDefault != NoButton && requestButtons.testFlag(requestDefault))
        return requestDefault;
    // Equality rather than testFlag() matches a button only when it stands alone; Yes|No falls
    // through to the refusals and gives No.
    for (Button only : {Ok, Yes, No, Cancel}) {
        if (requestButtons == Buttons(only))
            return only;
    }
    for (Button refusal : {No, Cancel, Ok}) {
        if (requestButtons.testFlag(refusal))
            return refusal;
    }
    return Yes;
}

void UserRequest::answer(Button button)
{
    if (answeredYet)
        return;
    // Set before the signal, so a slot that calls answer() again returns at once.
    answeredYet = true;
    if (button == NoButton || !requestButtons.testFlag(button))
        button = fallbackAnswer();
    emit answered(button);
    deleteLater();
}
