#pragma once

#include <QProcess>

class ActivityReport;

// The running flasher: its merged output goes to the log, its progress
// reports move the progress bar, and its errors are logged (all through the
// activity report).
class FlashProcess : public QProcess
{
    Q_OBJECT
public:
    explicit FlashProcess(ActivityReport &report, QObject *parent = nullptr);

signals:
    // The flasher reported how far it is, in percent.
    void progressChanged(int percent);

public slots:
    void readStdOutput();
    void readError(QProcess::ProcessError error);

private:
    ActivityReport &report;
};
