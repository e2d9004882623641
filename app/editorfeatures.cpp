/*
 * Builds the window's editing features around one ConfigDocument and wires them to the form's
 * actions and to each other. create() makes them children of the window, so the struct holds plain
 * pointers that it does not delete and that its copies share. The other methods dereference these
 * pointers unchecked and need a struct that came from create(), not a default-constructed one.
 * startEditing() belongs after the start-up configuration is loaded.
 */
#include "editorfeatures.h"
#include "ui_mainwindow.h"

#include "app/keyboardaccess.h"
#include "config/configdocument.h"
#include "dialogs/qclicklabel.h"
#include "editor/configfilecommands.h"
#include "editor/confighistory.h"
#include "editor/controlcopypaste.h"
#include "editor/pagecommands.h"
#include "editor/pageeditor.h"
#include "editor/pagegridview.h"
#include "editor/pagesettingsbar.h"
#include "editor/pagewidgets.h"
#include "editor/recordoptionactions.h"
#include "editor/settingscommands.h"
#include "editor/textformcommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

EditorFeatures EditorFeatures::create(QMainWindow &window, Ui::MainWindow &f,
                                      WindowServices &services, const QString &creator)
{
    EditorFeatures e;
    // The document comes first because every feature below is constructed with it.
    e.document = new ConfigDocument(&window);
    ConfigDocument &document = *e.document;
    e.pageEditor = new PageEditor(document, f.tabWidget, &window);
    e.pageSettings = new PageSettingsBar(document, f.tabWidget, &window);
    e.recordOptions = new RecordOptionActions(
        document,
        {f.actionNumber_pages, f.actionExit_alt_knob_with_click, f.actionOffline_at_startup,
         f.actionAutomatic_instance_selection, f.actionScreenSaver_when_put_Offline},
        &window);
    e.pageCommands = new PageCommands(document, f.tabWidget, services, &window);
    e.fileCommands = new ConfigFileCommands(document, services, creator, &window);
    e.settingsCommands
        = new SettingsCommands(document, f.actionDisplay_offset_1, services, &window);
    e.history = new ConfigHistory(document, &window);
    // The page editor must exist by now, since its control locator is handed over here.
    e.controlCopyPaste
        = new ControlCopyPaste(document, e.pageEditor->controlLocator(), services, &window);
    e.textFormCommands = new TextFormCommands(document, services, &window);
    return e;
}

void EditorFeatures::connectEntries(Ui::MainWindow &f) const
{
    // The feature is the receiver, so Qt drops the connection when either the action or the
    // feature is destroyed. Connections are not made unique: calling connectEntries() a second
    // time would run each of these commands twice per click.
    const auto onTrigger = [](QAction *action, auto *feature, auto call) {
        QObject::connect(action, &QAction::triggered, feature, call);
    };
    onTrigger(f.actionReset_configuration, fileCommands, &ConfigFileCommands::createDefaultConfig);
    onTrigger(f.actionEmpty_configuration, fileCommands, &ConfigFileCommands::createEmptyConfig);
    onTrigger(f.actionLoad_configuration, fileCommands, &ConfigFileCommands::loadConfiguration);
    onTrigger(f.actionSave_configuration, fileCommands, &ConfigFileCommands::saveConfiguration);
    onTrigger(f.actionSaveAs_configuration, fileCommands, &ConfigFileCommands::saveAsConfiguration);
    onTrigger(f.actionGenerate_PDF, fileCommands, &ConfigFileCommands::generatePdf);
    onTrigger(f.actionSet_Timeouts, settingsCommands, &SettingsCommands::setTimeouts);
    onTrigger(f.actionSet_Colors, settingsCommands, &SettingsCommands::setColors);
    onTrigger(f.actionRelease_Notes, settingsCommands, &SettingsCommands::seeReleaseNotes);
    onTrigger(f.actionExport_text, textFormCommands, &TextFormCommands::exportWithDialog);
    onTrigger(f.actionImport_text, textFormCommands, &TextFormCommands::importWithDialog);
    history->attachActions(f.actionUndo, f.actionRedo);
    controlCopyPaste->attachActions(f.actionCopy_control, f.actionPaste_control,
                                    KeyboardAccess::pageArea(f.tabWidget));
    QObject::connect(pageSettings, &PageSettingsBar::editMappingRequested, settingsCommands,
                     &SettingsCommands::editMapping);
    QObject::connect(pageEditor, &PageEditor::controlMenuRequested, controlCopyPaste,
                     &ControlCopyPaste::showMenu);
}

QList<QWidget *> EditorFeatures::readingOrder(Ui::MainWindow &f) const
{
    QList<QWidget *> order;
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        order << pageEditor->facadeLabel(p);
        // A page not built yet adds its label alone: with page 0 built and page 1 not, the list
        // starts with label 0, grid 0, label 1. The list is a snapshot, so it has to be asked for
        // again after another page is built to include that grid.
        if (pageEditor->isPageBuilt(p))
            order << pageEditor->page(p).grid;
    }
    return order << pageSettings->pageMappingCheckBox() << pageSettings->editMappingPushButton()
                 << f.tabWidget << pageSettings->pageCountList() << pageSettings->ccChannelList();
}

void EditorFeatures::retranslate() const
{
    history->retranslate();
    pageEditor->retranslate();
    pageSettings->retranslate();
}

void EditorFeatures::startEditing() const
{
    // The history restarts before the settings bar and the record options are armed, so its
    // starting point is fixed before they begin to answer the user.
    history->restart();
    pageSettings->arm();
    recordOptions->arm();
}
