/*
 * Sends one query and treats the reply by kind. Line finishes at once, Version first discards what
 * still arrives, and Light parses a number. The reply text is stored before the branch, so it is
 * available for each kind.
 */
#include "queryjob.h"

#include "controllerprotocol.h"
#include "controllersession.h"

using namespace ControllerProtocol;

// A command passed for Version or Light is ignored. The light level starts at the fallback, so a
// failed query needs no assignment.
QueryJob::QueryJob(ControllerSession *session, Kind kind, const QByteArray &command,
                   QObject *parent)
    : ControllerJob(session, parent)
    , kind(kind)
    , command(kind == Kind::Version     ? QByteArray(kVersionCommand)
                  : kind == Kind::Light ? QByteArray(kLightQueryCommand)
                                        : command)
    , lightLevel(kLightFallbackLevel)
{ }

void QueryJob::run()
{
    query(command, [this](const QString &reply) {
        replyText = reply;
        switch (kind) {
        case Kind::Line:
            finish();
            return;
        case Kind::Version:
            // A reply that came late is followed by the answer to the
            // repeated command.
            drainVersionAnswers();
            return;
        case Kind::Light:
            if (!reply.isEmpty()) {
                bool ok = false;
                const int number = ControllerSession::replyNumber(reply, &ok);
                if (ok) {
                    lightLevel = number;
                    finish();
                    return;
                }
            }
            // Reached for an empty or non-numeric reply; lightLevel still holds the fallback.
            discardWhileArriving(kLightDrainWaitMs, [this] { finish(); });
            return;
        }
    });
}

void QueryJob::drainVersionAnswers()
{
    waitForData(kVersionDrainWaitMs, [this](bool arrived) {
        // Stopping when nothing was discarded keeps a wake-up without readable bytes from
        // repeating the drain endlessly.
        if (!arrived || discardUpTo(kVersionDrainChunkBytes) == 0) {
            finish();
            return;
        }
        drainVersionAnswers();
    });
}
