#pragma once

// Where the values of a JSON text are: the line of each object member's key
// and of each list element, by path ("settings.ccChannel",
// "pages[2].knobs[5]"). Meant for texts that QJsonDocument has accepted, to
// point a reader at the line of a value found bad.

#include <QByteArray>
#include <QHash>
#include <QString>

class JsonLines
{
public:
    explicit JsonLines(const QByteArray &text);

    // The line (1-based) of `path`; for a path the text does not hold, the
    // line of its nearest enclosing value that it does hold.
    int lineOf(const QString &path) const;

    // The line (1-based) of a byte offset into `text`.
    static int lineAtOffset(const QByteArray &text, int offset);

private:
    void skipSpace();
    void value(const QString &path);
    QString string();

    const QByteArray &text;
    int pos = 0;
    int line = 1;
    QHash<QString, int> lines;
};
