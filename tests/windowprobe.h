#pragma once

// The main window as the tests see it: its widgets found by object name, as
// the form names them, and its features found by type, through their own
// public interfaces.

#include "config/configrecord.h"
#include "pagecells.h"
#include "controller/clocktimer.h"
#include "controller/linkstate.h"
#include "ui_mainwindow.h"

#include <QString>
#include <QStringList>

#include <functional>

class ConfigDocument;
class ConfigFileCommands;
class ConfigHistory;
class ControlCopyPaste;
class PageCommands;
class SettingsCommands;
class TextFormCommands;
class ControllerLink;
class FirmwareUpgrade;
class MyWidgetAction;
class PageEditor;
class QCheckBox;
class QComboBox;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QSlider;
class QTextEdit;

class UpdateCheck;

class WindowProbe
{
public:
    explicit WindowProbe(QMainWindow &window);

    // The form's widgets and actions, each found by its object name.
    Ui::MainWindow *form() const;

    ConfigDocument &document() const;
    PageEditor &pageEditor() const;
    ControllerLink &link() const;
    FirmwareUpgrade &firmwareUpgrade() const;
    UpdateCheck &updateCheck() const;
    ConfigFileCommands &fileCommands() const;
    ConfigHistory &history() const;
    ControlCopyPaste &copyPaste() const;
    TextFormCommands &textForm() const;
    PageCommands &pageCommands() const;
    SettingsCommands &settingsCommands() const;

    const ConfigRecord &record() const;
    // Changes the record behind the user's back, through the document's
    // replacement of the whole record as an undo does: no step of the
    // history, the modified flag as it is; the window shows the new record.
    void changeRecord(const std::function<void(ConfigRecord &)> &change) const;
    bool isModified() const;
    void setModified(bool on) const;
    QString currentFile() const;
    LinkState currentLinkState() const;
    QString controllerPort() const;
    QString controllerVersionText() const;
    bool isLightChanged() const;
    bool isFlashing() const;
    QStringList temporaryFileList() const;
    bool areHandlersArmed() const;
    // The cells of the page at tab position `index`, built first when
    // they are not yet.
    PageCells &pageWidgets(int index) const;
    bool writePdfReport(const QString &path) const;

    QSlider *lightControl() const;
    MyWidgetAction *spiDividerAction() const;
    QProgressBar *progress() const;
    QTextEdit *logView() const;
    ClockTimer *connectionCheckTimer() const;
    ClockTimer *updateCheckTimer() const;
    QCheckBox *pageMappingCheckBox() const;
    QPushButton *editMappingPushButton() const;
    QComboBox *ccChannelList() const;
    QComboBox *pageCountList() const;

private:
    template<class T>
    T &feature() const;

    QMainWindow &window;
};

inline WindowProbe probe(QMainWindow &window)
{
    return WindowProbe(window);
}
