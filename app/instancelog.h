#pragma once

#include <QLoggingCategory>

// Start-up of the editor: the single-instance socket and the files opened
// from the command line or handed over by a second start. Shown with
// QT_LOGGING_RULES="taloxedit.instance.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcInstance)
