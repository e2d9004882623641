#pragma once

#include "controller/linkstate.h"

#include <QString>

// Composes the main window's title from the link state, the controller's
// version text (shown without its line end), the current file and the
// modified flag.
QString composeWindowTitle(const QString &baseTitle, LinkState linkState,
                           const QString &controllerVersion, const QString &currentFilePath,
                           bool modified);
