/*
 * Fills in the parts a normal run uses; flasherProgram and splashObserver keep their empty
 * defaults, so the flasher is looked up when flashing.
 */
#include "editorenvironment.h"

#include "controller/clock.h"
#include "controller/serialportlister.h"

#include <QCoreApplication>

EditorEnvironment EditorEnvironment::system()
{
    EditorEnvironment environment;
    environment.ports = std::make_shared<SystemSerialPortLister>();
    environment.updateServer = QUrl(QStringLiteral(TALOX_UPDATE_SERVER));
    environment.clock = Clock::system();
    environment.programPath = QCoreApplication::applicationFilePath();
    return environment;
}
