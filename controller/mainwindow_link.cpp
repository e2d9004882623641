// Serial session with the controller: enabling of the controller commands and
// the port's life.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "dialogs/qclicklabel.h"

#include <QSlider>

namespace {
constexpr int kSaveLightWriteWaitMs = 300;
const char *const kSaveLightCommand = "savelight\n";
} // namespace

void MainWindow::ApplyCurrentState()
{
    const bool connected = linkState == Connected;
    const bool portOpened = linkState != NoController;
    Ui::MainWindow &f = *ui;
    f.actionGet_configuration->setEnabled(connected);
    f.actionSet_configuration->setEnabled(connected);
    f.actionReset_TALOX->setEnabled(connected);
    f.actionIdentify_connected_TALOX->setEnabled(connected);
    f.actionGet_log->setEnabled(connected);
    lightSlider->setEnabled(connected);
    // Flashing stays possible when the controller does not answer.
    f.actionUpgrade_firmware->setEnabled(portOpened);
    f.actionUpgrade_from_file->setEnabled(portOpened);
    f.actionReset_configuration->setEnabled(true);
    for (QClickLabel *label : facadeLabels)
        label->setEnabled(portOpened);
    setWindowTitle();
}

bool MainWindow::connectController()
{
    // Controller discovery arrives with the serial session; until then no
    // port is ever taken.
    ApplyCurrentState();
    return false;
}

bool MainWindow::getConfiguration()
{
    return false;
}

bool MainWindow::writeCommand(const QByteArray &command, int writeWaitMs)
{
    if (serialPort->write(command) <= 0)
        return false;
    return serialPort->waitForBytesWritten(writeWaitMs);
}

void MainWindow::closeControllerPort()
{
    if (!serialPort->isOpen())
        return;
    if (lightChanged)
        writeCommand(QByteArray(kSaveLightCommand), kSaveLightWriteWaitMs);
    serialPort->clear(QSerialPort::AllDirections);
    serialPort->clearError();
    serialPort->close();
}
