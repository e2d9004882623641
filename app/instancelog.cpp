/*
 * Defines the instance log category, silent below warnings unless logging rules enable more, and
 * formats file lists; an empty list gives ().
 */
#include "instancelog.h"

Q_LOGGING_CATEGORY(lcInstance, "taloxedit.instance", QtWarningMsg)

namespace InstanceLog {

QString fileList(const QStringList &files)
{
    QStringList quoted;
    for (const QString &file : files)
        quoted << QLatin1Char('"') + file + QLatin1Char('"');
    return QLatin1Char('(') + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace InstanceLog
