#pragma once

#include "controllerjob.h"

// A short command: one line written, then a wait for it to be written;
// nothing is read.
class WriteJob : public ControllerJob
{
    Q_OBJECT

public:
    WriteJob(ControllerSession *session, const QByteArray &bytes, int writeWaitMs,
             QObject *parent = nullptr);

    // The controller's short commands, each with its own write wait.
    static WriteJob *light(ControllerSession *session, int level, QObject *parent = nullptr);
    static WriteJob *identify(ControllerSession *session, QObject *parent = nullptr);
    static WriteJob *spiDivider(ControllerSession *session, int divider, QObject *parent = nullptr);
    static WriteJob *page(ControllerSession *session, int pageIndex, QObject *parent = nullptr);

    const QByteArray &bytes() const { return command; }
    // The bytes were written within the wait.
    bool written() const { return writeCompleted; }

protected:
    void run() override;

private:
    QByteArray command;
    int writeWaitMs;
    bool writeCompleted = false;
};
