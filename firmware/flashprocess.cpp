/*
 * Turns each chunk of flasher output into log lines, a status text and progress, which goes to
 * both the report and a signal.
 */
#include "flashprocess.h"

#include "config/activityreport.h"
#include "firmware/flasheroutput.h"

FlashProcess::FlashProcess(ActivityReport &report, QObject *parent)
    : QProcess(parent)
    , report(report)
{
    // Error output arrives through the standard output signal too, so one reader handles both.
    setProcessChannelMode(QProcess::MergedChannels);
    connect(this, &QProcess::readyReadStandardOutput, this, &FlashProcess::readStdOutput);
    connect(this, &QProcess::errorOccurred, this, &FlashProcess::readError);
}

void FlashProcess::readStdOutput()
{
    QByteArray bytes = readAllStandardOutput();
    // Bytes from the first zero on are dropped from this chunk.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const FlasherOutput out = FlasherOutput::parse(QString::fromUtf8(bytes));
    for (const QString &message : out.messages)
        report.appendLog(message);
    if (out.verifying)
        report.showStatus(tr("Verifying..."));
    // Progress is -1 when the chunk has no percentage; the bar then stays put.
    if (out.progress >= 0) {
        report.setProgress(out.progress);
        emit progressChanged(out.progress);
    }
}

// Only logs the numeric code, such as 0 for FailedToStart.
void FlashProcess::readError(QProcess::ProcessError error)
{
    report.appendLog(tr("An Error Occured! Error Code is: ") + QString::number(int(error)));
}
