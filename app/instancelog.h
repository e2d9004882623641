#pragma once

#include <QLoggingCategory>
#include <QStringList>

// Start-up of the editor: the single-instance socket and the files opened
// from the command line or handed over by a second start. Shown with
// QT_LOGGING_RULES="taloxedit.instance.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcInstance)

namespace InstanceLog {
// `files` as the log shows a list of them: ("a.talox", "b.talox").
QString fileList(const QStringList &files);
} // namespace InstanceLog
