#include "windowtitle.h"

#include <QCoreApplication>

namespace {
// The version as the controller sent it ends with its line end; the title
// shows it without that or any other control character.
QString shownVersion(const QString &received)
{
    QString shown;
    for (const QChar c : received.trimmed())
        if (c.category() != QChar::Other_Control)
            shown += c;
    return shown;
}
} // namespace

QString composeWindowTitle(const QString &baseTitle, LinkState linkState,
                           const QString &controllerVersion, const QString &currentFilePath,
                           bool modified)
{
    QString title = baseTitle;
    switch (linkState) {
    case NoAnswer:
        title += QCoreApplication::translate("WindowTitle", " [TALOX™ did not answer]");
        break;
    case Connected:
        title += QCoreApplication::translate("WindowTitle", " [connected to TALOX™ version ")
            + shownVersion(controllerVersion) + QStringLiteral("]");
        break;
    case NoController:
        break;
    }
    if (!currentFilePath.isEmpty())
        return title + QStringLiteral(" - ") + currentFilePath
            + (modified ? QStringLiteral("*") : QString());
    return title + (modified ? QStringLiteral(" *") : QString());
}
