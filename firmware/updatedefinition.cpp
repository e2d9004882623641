/*
 * Turns the server's XML file into a list of offers and answers what the update check asks about
 * one: whether it fits the running version, whether it is mandatory, what to show and where to
 * fetch. parseList() stores the attributes as plain text. They are interpreted when a method is
 * called, so an odd version or address in one entry does not stop the parsing.
 */
#include "updatedefinition.h"

#include "updateconstants.h"
#include "versiontext.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
const QString kVersionAttribute = QStringLiteral("version");
const QString kFromVersionAttribute = QStringLiteral("from_version");
const QString kToVersionAttribute = QStringLiteral("to_version");
const QString kInfoAttribute = QStringLiteral("info");
const QString kForceAttribute = QStringLiteral("force");
const QString kUrlAttribute = QStringLiteral("url");
const QString kPageAttribute = QStringLiteral("page");
const QString kForcedValue = QStringLiteral("1");
const QString kPromptDownload = QStringLiteral("\n Download ");
const QString kPromptOptionalEnd = QStringLiteral(" ?");
const QString kPromptForcedEnd = QStringLiteral(" ");
const QChar kSlash = QLatin1Char('/');
} // namespace

std::optional<QVector<UpdateDefinition>> UpdateDefinition::parseList(const QByteArray &body)
{
    QDomDocument document;
    if (!document.setContent(body))
        return std::nullopt;

    const QString elementName = QLatin1String(kElementName);
    QVector<UpdateDefinition> entries;
    const QDomElement root = document.documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement() || node.nodeName() != elementName)
            continue;
        const QDomElement element = node.toElement();
        UpdateDefinition entry;
        entry.version = element.attribute(kVersionAttribute);
        entry.fromVersion = element.attribute(kFromVersionAttribute);
        entry.toVersion = element.attribute(kToVersionAttribute);
        entry.info = element.attribute(kInfoAttribute);
        entry.force = element.attribute(kForceAttribute);
        entry.url = element.attribute(kUrlAttribute);
        entry.page = element.attribute(kPageAttribute);
        entries.append(entry);
    }
    return entries;
}

QUrl UpdateDefinition::definitionUrl(const QUrl &server)
{
    QString text = server.toString();
    // The path constant brings its own slash: a server ending in "/updates//" gives
    // "/updates/latest_version.xml".
    while (text.endsWith(kSlash))
        text.chop(1);
    return QUrl(text + QLatin1String(UpdateConstants::kDefinitionPath), QUrl::TolerantMode);
}

bool UpdateDefinition::appliesTo(const QString &current) const
{
    const QVector<int> running = parseVersionText(current);
    // Running 1.5.4 with from 1.5, to 1.5.4 and version 1.6 applies. With to 1.5 it does not,
    // because a longer sequence is greater than its own beginning: 1.5.4 lies above 1.5.
    return compareVersions(running, parseVersionText(fromVersion)) >= 0
        && compareVersions(running, parseVersionText(toVersion)) <= 0
        && compareVersions(parseVersionText(version), running) > 0;
}

bool UpdateDefinition::isForced() const
{
    return force == kForcedValue;
}

QString UpdateDefinition::promptText() const
{
    // Info "Fixes" and version 1.6 give "Fixes\n Download 1.6 ?", or a trailing space instead of "
    // ?" when forced.
    return info + kPromptDownload + version + (isForced() ? kPromptForcedEnd : kPromptOptionalEnd);
}

QUrl UpdateDefinition::downloadUrl() const
{
    return QUrl(url, QUrl::TolerantMode);
}

QUrl UpdateDefinition::downloadPageUrl() const
{
    const QUrl address(page.trimmed(), QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    // An address written without a scheme is rejected too: QUrl adds none, so the scheme stays
    // empty.
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return address;
}
