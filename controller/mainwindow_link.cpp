// Serial session with the controller: discovery, connection, the presence
// check and the enabling of the controller commands.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "controller/controllersession.h"
#include "controller/serialportlister.h"
#include "dialogs/qclicklabel.h"

#include <QSlider>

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

bool MainWindow::findControllerPort(QString *portName) const
{
    SerialPortEntry entry;
    if (!::findControllerPort(*environment.ports, &entry))
        return false;
    *portName = entry.portName;
    return true;
}

bool MainWindow::connectController()
{
    if (serialPort->isOpen()) {
        controllerPortName.clear();
        session->close(false);
        linkState = NoController;
    }
    QString portName;
    if (!findControllerPort(&portName)) {
        ApplyCurrentState();
        return false;
    }
    // Remembered before the open, so a port that fails to open is not tried
    // again until it disappears or changes its name.
    controllerPortName = portName;
    if (!session->open(portName)) {
        ApplyCurrentState();
        return false;
    }
    controllerVersion = session->queryVersion();
    QString line;
    if (!controllerVersion.isEmpty()) {
        linkState = Connected;
        // Through the slider's own notification: a level that differs from
        // the slider's is sent back to the controller.
        lightSlider->setValue(session->queryLight());
        line = QStringLiteral("TALOX™ version ") + controllerVersion;
    } else {
        linkState = NoAnswer;
        line = QStringLiteral("TALOX™ did not answer");
    }
    appendLog(line);
    ApplyCurrentState();
    return true;
}

void MainWindow::checkConnexion()
{
    if (!controllerPortName.isEmpty()) {
        QString portName;
        if (findControllerPort(&portName)) {
            if (portName != controllerPortName)
                connectController();
        } else {
            linkState = NoController;
            appendLog(QStringLiteral("Disconnected"));
            serialPort->clear(QSerialPort::AllDirections);
            serialPort->close();
            controllerPortName.clear();
            ApplyCurrentState();
        }
    } else {
        connectController();
    }
    setWindowTitle();
}

void MainWindow::closeControllerPort()
{
    session->close(lightChanged);
}
