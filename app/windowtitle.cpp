#include "windowtitle.h"

#include <QCoreApplication>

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
            + controllerVersion + QStringLiteral("]");
        break;
    case NoController:
        break;
    }
    if (!currentFilePath.isEmpty())
        return title + QStringLiteral(" - ") + currentFilePath
            + (modified ? QStringLiteral("*") : QString());
    return title + (modified ? QStringLiteral(" *") : QString());
}
