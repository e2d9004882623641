#pragma once

#include <QString>
#include <QStringList>

// One operation of the command line that runs without the window: what to
// do, on which files, and the serial port to use instead of looking for the
// controller.
struct ScriptOperation
{
    enum Kind {
        None,
        ReadController, // files: OUT.talox
        SendController, // files: IN.talox
        ExportHeader, // files: IN.talox, OUT.h
        ExportPdf, // files: IN.talox, OUT.pdf
        ExportText, // files: IN.talox, OUT.json
        ImportText, // files: IN.json, OUT.talox
        Compare, // files: A.talox, B.talox
    };
    Kind kind = None;
    QStringList files;
    QString portName; // empty: the controller's port as the window finds it

    // The PDF is painted with fonts, which needs a (window-less) GUI
    // application; every other operation runs on a QCoreApplication.
    bool needsPainting() const { return kind == ExportPdf; }
};
