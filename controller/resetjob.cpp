#include "resetjob.h"

#include "controllerprotocol.h"
#include "controllersession.h"

using namespace ControllerProtocol;

void ResetJob::run()
{
    if (!port()->isOpen()) {
        finish();
        return;
    }
    // The write goes out while waiting for the answer.
    port()->write(QByteArray(kResetCommand));
    waitForData(kResetAnswerWaitMs, [this](bool arrived) {
        if (arrived) {
            const QByteArray bytes = port()->readAll();
            answer.answered = true;
            answer.text = ControllerSession::textUpToNul(bytes.constData(), bytes.size());
        }
        finish();
    });
}
