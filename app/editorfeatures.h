#pragma once

#include <QList>

class ConfigDocument;
class ConfigFileCommands;
class ConfigHistory;
class ControlCopyPaste;
class PageCommands;
class PageEditor;
class PageSettingsBar;
class QMainWindow;
class QString;
class RecordOptionActions;
class SettingsCommands;
class TextFormCommands;
class QWidget;
class WindowServices;
namespace Ui {
class MainWindow;
}

// The editor's features of the window: the document and what shows, edits
// and files it. Each is a child of the window (the window's owner finds them
// there by type); this holds where they are.
struct EditorFeatures
{
    ConfigDocument *document = nullptr;
    PageEditor *pageEditor = nullptr;
    PageSettingsBar *pageSettings = nullptr;
    RecordOptionActions *recordOptions = nullptr;
    PageCommands *pageCommands = nullptr;
    ConfigFileCommands *fileCommands = nullptr;
    SettingsCommands *settingsCommands = nullptr;
    ConfigHistory *history = nullptr;
    ControlCopyPaste *controlCopyPaste = nullptr;
    TextFormCommands *textFormCommands = nullptr;

    // Makes them, as children of `window` whose form is `form`. `creator`:
    // the program's name and version, as written into saved files.
    static EditorFeatures create(QMainWindow &window, Ui::MainWindow &form,
                                 WindowServices &services, const QString &creator);
    // Connects the editor's menu entries (File, Edit, the settings of the
    // Options menu) straight to the features, and the features to each other.
    void connectEntries(Ui::MainWindow &form) const;
    // The page area in reading order: the shown page (front panel, grid),
    // the settings and the row of the page tabs between them.
    QList<QWidget *> readingOrder(Ui::MainWindow &form) const;
    // Start-up is over: what it loaded is where the history begins,
    // unmodified, and the settings and options answer the user from now on.
    void startEditing() const;
    // Sets their texts again, in the language now shown.
    void retranslate() const;
};
