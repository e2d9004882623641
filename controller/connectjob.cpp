/*
 * Connects step by step, each step needing the one before: close, find, open, ask for the version,
 * ask for the light level. A step that fails ends the job with the later results at their initial
 * values, which shows how far it got. The queries are child jobs whose finished handlers carry the
 * sequence on.
 */
#include "connectjob.h"

#include "controllerprotocol.h"
#include "controllersession.h"
#include "queryjob.h"

ConnectJob::ConnectJob(ControllerSession *session, PortFinder findPort, QObject *parent)
    : ControllerJob(session, parent)
    , findPort(std::move(findPort))
    , level(ControllerProtocol::kLightFallbackLevel)
{ }

void ConnectJob::run()
{
    if (device()->isOpen()) {
        wasOpen = true;
        session()->close(false);
    }
    // A finder that is not set counts as no port found.
    portFound = findPort && findPort(&name);
    if (!portFound) {
        finish();
        return;
    }
    portOpened = session()->open(name);
    if (!portOpened) {
        finish();
        return;
    }
    auto *versionQuery = new QueryJob(session(), QueryJob::Kind::Version, QByteArray(), this);
    connect(versionQuery, &ControllerJob::finished, this, [this, versionQuery] {
        // Without a version, `level` keeps the fallback from the constructor and the port is not
        // closed here.
        versionReply = versionQuery->reply();
        versionQuery->deleteLater();
        if (versionReply.isEmpty())
            finish();
        else
            queryLight();
    });
    versionQuery->start();
}

void ConnectJob::queryLight()
{
    auto *lightQuery = new QueryJob(session(), QueryJob::Kind::Light, QByteArray(), this);
    connect(lightQuery, &ControllerJob::finished, this, [this, lightQuery] {
        level = lightQuery->level();
        lightQuery->deleteLater();
        finish();
    });
    lightQuery->start();
}
