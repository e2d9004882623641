// Short commands sent to the controller.

#include "app/mainwindow.h"

namespace {
constexpr int kLightWriteWaitMs = 300;
constexpr int kIdentifyWriteWaitMs = 1000;
constexpr int kSpiWriteWaitMs = 300;
} // namespace

void MainWindow::setLight(int level)
{
    writeCommand(QByteArrayLiteral("light ") + QByteArray::number(level) + '\n',
                 kLightWriteWaitMs);
    lightChanged = true;
}

void MainWindow::IdentifyTALOX()
{
    writeCommand(QByteArrayLiteral("where\n"), kIdentifyWriteWaitMs);
}

void MainWindow::setSPIDivider(int divider)
{
    writeCommand(QByteArrayLiteral("spi ") + QByteArray::number(divider) + '\n', kSpiWriteWaitMs);
}

void MainWindow::resetTALOX()
{
}
