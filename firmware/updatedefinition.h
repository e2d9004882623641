#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVector>
#include <QtGlobal>

#include <optional>

// One offer of a new editor program, read from the update server's
// definition file: an element among the root's direct children whose name is
// this platform's element name. Its data are attributes; a missing attribute
// reads as an empty text.
class UpdateDefinition
{
public:
    // The element name of this platform's entries. A build reads only its own
    // platform's entries, so it never installs another platform's program.
#if defined(Q_OS_WIN)
    static constexpr char kElementName[] = "TALOXEdit_win";
#elif defined(Q_OS_LINUX)
    static constexpr char kElementName[] = "TALOXEdit_linux";
#else
#error "The update check has no element name for this platform"
#endif

    QString version; // "version": the offered program's version, shown as written
    QString fromVersion; // "from_version": lowest running version it applies to
    QString toVersion; // "to_version": highest running version it applies to
    QString info; // "info": text at the start of the prompt
    QString force; // "force": "1" makes the update mandatory
    QString url; // "url": address of the new program file
    QString page; // "page": optional web page to download the version from, for
        // an installation that is updated by its package manager

    // The entries of a definition file, in document order. Only the root
    // element's direct children named kElementName count; other children and
    // deeper elements are ignored (the root's name is not checked). Returns
    // no value when `body` is not well-formed XML.
    static std::optional<QVector<UpdateDefinition>> parseList(const QByteArray &body);

    // Where the definition file of the update server at `server` is found.
    static QUrl definitionUrl(const QUrl &server);

    // True when the running version `current` lies within fromVersion and
    // toVersion (both inclusive) and version is newer than `current`. A
    // missing toVersion therefore never applies; a missing fromVersion lets
    // toVersion and version decide.
    bool appliesTo(const QString &current) const;
    // True when force is exactly "1".
    bool isForced() const;
    // The prompt: info, "\n Download ", version, then " ?" (optional update)
    // or " " (forced update).
    QString promptText() const;
    // url, parsed leniently.
    QUrl downloadUrl() const;
    // page, parsed leniently; empty unless it is a valid http or https
    // address (only a web page is ever opened).
    QUrl downloadPageUrl() const;
};
