#include "harvestprogresswindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

HarvestProgressWindow::HarvestProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , label(new QLabel(this))
    , bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("harvestProgress"));
    setStyle(QApplication::style());
    setStyleSheet(qApp->styleSheet());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(bar);
}

void HarvestProgressWindow::setRange(int minimum, int maximum)
{
    bar->setRange(minimum, maximum);
    bar->setValue(minimum);
}

void HarvestProgressWindow::setSlot(const QString &text, int value)
{
    label->setText(text);
    bar->setValue(value);
}
