#pragma once

#include <QProcess>

class WindowServices;

// The running flasher: its merged output goes to the log, its progress
// reports move the progress bar, and its errors are logged.
class FlashProcess : public QProcess
{
    Q_OBJECT
public:
    explicit FlashProcess(WindowServices &window, QObject *parent = nullptr);

signals:
    // The flasher reported how far it is, in percent.
    void progressChanged(int percent);

public slots:
    void readStdOutput();
    void readError(QProcess::ProcessError error);

private:
    WindowServices &window;
};
