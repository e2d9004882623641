/*
 * Writes the reset command and waits once for an answer, which is kept as text; silence or a
 * closed port leaves answered false.
 */
#include "resetjob.h"

#include "controllerprotocol.h"
#include "controllersession.h"

using namespace ControllerProtocol;

void ResetJob::run()
{
    if (!device()->isOpen()) {
        finish();
        return;
    }
    // The write goes out while waiting for the answer.
    device()->write(QByteArray(kResetCommand));
    waitForData(kResetAnswerWaitMs, [this](bool arrived) {
        if (arrived) {
            // Takes only what is buffered now; later bytes are not awaited.
            const QByteArray bytes = device()->readAll();
            answer.answered = true;
            answer.text = ControllerSession::textUpToNul(bytes.constData(), bytes.size());
        }
        finish();
    });
}
