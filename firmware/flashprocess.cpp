#include "flashprocess.h"

#include "flasheroutput.h"

#include <QProgressBar>
#include <QStatusBar>
#include <QTextEdit>

FlashProcess::FlashProcess(QTextEdit *log, QProgressBar *progress, QStatusBar *status,
                           QObject *parent)
    : QProcess(parent)
    , log(log)
    , progress(progress)
    , status(status)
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
        log->append(message);
    if (out.verifying)
        status->showMessage(QStringLiteral("Verifying..."));
    if (out.progress >= 0)
        progress->setValue(out.progress);
}

void FlashProcess::readError(QProcess::ProcessError error)
{
    log->append(QStringLiteral("An Error Occured! Error Code is: ") + QString::number(int(error)));
}
