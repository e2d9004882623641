#include "flashprocess.h"

#include "dialogs/windowservices.h"
#include "firmware/flasheroutput.h"

FlashProcess::FlashProcess(WindowServices &window, QObject *parent)
    : QProcess(parent)
    , window(window)
{
    setProcessChannelMode(QProcess::MergedChannels);
    connect(this, &QProcess::readyReadStandardOutput, this, &FlashProcess::readStdOutput);
    connect(this, &QProcess::errorOccurred, this, &FlashProcess::readError);
}

void FlashProcess::readStdOutput()
{
    QByteArray bytes = readAllStandardOutput();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const FlasherOutput out = FlasherOutput::parse(QString::fromUtf8(bytes));
    for (const QString &message : out.messages)
        window.appendLog(message);
    if (out.verifying)
        window.showStatus(tr("Verifying..."));
    if (out.progress >= 0) {
        window.setProgress(out.progress);
        emit progressChanged(out.progress);
    }
}

void FlashProcess::readError(QProcess::ProcessError error)
{
    window.appendLog(tr("An Error Occured! Error Code is: ") + QString::number(int(error)));
}
