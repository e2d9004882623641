#pragma once

#include <QProcess>

class QProgressBar;
class QStatusBar;
class QTextEdit;

// The running flasher: its merged output goes to the log, its progress
// reports move the progress bar, and its errors are logged.
class FlashProcess : public QProcess
{
    Q_OBJECT
public:
    FlashProcess(QTextEdit *log, QProgressBar *progress, QStatusBar *status,
                 QObject *parent = nullptr);

public slots:
    void readStdOutput();
    void readError(QProcess::ProcessError error);

private:
    QTextEdit *log;
    QProgressBar *progress;
    QStatusBar *status;
};
