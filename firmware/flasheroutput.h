#pragma once

#include <QString>
#include <QStringList>

// What a chunk of the flasher's output means to the editor. Progress reports
// carry a percentage ("\r[=====    ] 45% (115/256 pages)"); everything else
// is a message for the log. One chunk may hold several progress reports, or a
// message stuck to a progress report.
struct FlasherOutput
{
    QStringList messages; // texts to log
    int progress = -1; // the latest percentage, -1 when the chunk has none
    bool verifying = false;

    static FlasherOutput parse(const QString &chunk);
};
