#pragma once

#include "controllerjob.h"

// Answer to "reset\n": whatever arrived within the wait, up to the first NUL.
struct ResetReply
{
    bool answered = false; // data arrived within the wait
    QString text;
};

// Sends "reset\n" and collects what arrives within kResetAnswerWaitMs.
class ResetJob : public ControllerJob
{
    Q_OBJECT

public:
    using ControllerJob::ControllerJob;

    const ResetReply &reply() const { return answer; }

protected:
    void run() override;

private:
    ResetReply answer;
};
