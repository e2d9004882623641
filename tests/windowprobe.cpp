/*
 * Looks up the parts of a main window so that tests can read and drive them. Widgets go through
 * named(), which searches by type and object name, and features through feature(), which searches
 * the window's direct children by type; both throw std::logic_error when nothing matches. The
 * remaining methods are mostly thin forwards to the feature that holds the answer. A probe stores
 * just a reference to the window, so separate probes of one window see the same state, including
 * the form view that form() leaves behind as a child.
 */
#include "windowprobe.h"

#include "pagecells.h"

#include "config/configdocument.h"
#include "controller/clocktimer.h"
#include "controller/controllerlink.h"
#include "dialogs/mywidgetaction.h"
#include "editor/configfilecommands.h"
#include "editor/confighistory.h"
#include "editor/controlcopypaste.h"
#include "editor/pagecommands.h"
#include "editor/settingscommands.h"
#include "editor/textformcommands.h"
#include "editor/pageeditor.h"
#include "editor/pagesettingsbar.h"
#include "editor/recordoptionactions.h"
#include "firmware/firmwareupgrade.h"
#include "firmware/updatecheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>

namespace {

// Gives a wrong or renamed object name a clear failure that carries the name, rather than a null
// pointer that crashes later in some test.
template<class T>
T *named(QObject &parent, const char *name)
{
    // findChild() searches the whole tree below the parent by default, so the widget may sit at
    // any depth.
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        throw std::logic_error(std::string("no child named ") + name);
    return found;
}

// The form's members filled by name; kept as a child of the window, so it
// lives as long as the widgets it points at.
class FormView : public QObject, public Ui::MainWindow
{
public:
    // Making the window the QObject parent gives it ownership of the view: whoever creates one
    // with new must not delete it.
    explicit FormView(QMainWindow &window)
        : QObject(&window)
    {
        // form() finds the view again by this name, so the two strings have to stay the same. The
        // class has no Q_OBJECT of its own, which leaves the name as the thing that tells it from
        // other children.
        setObjectName(QStringLiteral("testFormView"));
// The one argument serves both as the member to fill and, turned into a string, as the object name
// to look for: FIND(QAction, actionUndo) becomes actionUndo = named<QAction>(window,
// "actionUndo"). An entry therefore works only while the member and the object name are spelled
// alike.
#define FIND(type, name) name = named<type>(window, #name)
        FIND(QAction, actionUpgrade_firmware);
        FIND(QAction, actionUpgrade_from_file);
        FIND(QAction, actionGet_configuration);
        FIND(QAction, actionReset_configuration);
        FIND(QAction, actionSet_configuration);
        FIND(QAction, actionReset_TALOX);
        FIND(QAction, actionQuit);
        FIND(QAction, actionLoad_configuration);
        FIND(QAction, actionSave_configuration);
        FIND(QAction, actionRead_configuration_on_startup);
        FIND(QAction, actionPreserve_configuration_on_upgrade);
        FIND(QAction, actionSaveAs_configuration);
        FIND(QAction, actionRelease_Notes);
        FIND(QAction, actionDisplay_offset_1);
        FIND(QAction, actionNumber_pages);
        FIND(QAction, actionGenerate_PDF);
        FIND(QAction, actionIdentify_connected_TALOX);
        FIND(QAction, actionVerify_firmware_when_flashing);
        FIND(QAction, actionCheck_for_updates);
        FIND(QAction, actionSet_Timeouts);
        FIND(QAction, actionExit_alt_knob_with_click);
        FIND(QAction, actionGet_log);
        FIND(QAction, actionController_backups);
        FIND(QAction, actionSet_Colors);
        FIND(QAction, actionEmpty_configuration);
        FIND(QAction, actionOffline_at_startup);
        FIND(QAction, actionAutomatic_instance_selection);
        FIND(QAction, actionScreenSaver_when_put_Offline);
        FIND(QAction, actionUndo);
        FIND(QAction, actionRedo);
        FIND(QAction, actionCopy_control);
        FIND(QAction, actionPaste_control);
        FIND(QAction, actionExport_text);
        FIND(QAction, actionImport_text);
        FIND(QWidget, centralWidget);
        FIND(QSplitter, splitter);
        FIND(QMyTabWidget, tabWidget);
        FIND(QTextEdit, Logger);
        FIND(QMenuBar, menuBar);
        FIND(QMenu, menuTALOXEdit_0_1);
        FIND(QMenu, menuEdit);
        FIND(QMenu, menuOptions);
        FIND(QMenu, menuLanguage);
        FIND(QMenu, hiddenMenu);
        FIND(QToolBar, mainToolBar);
        FIND(QStatusBar, mystatusBar);
#undef FIND
        // This member is not looked up. Null gives it a defined value, since the other members get
        // theirs only from the lines above; code using form() must not dereference it.
        verticalLayout = nullptr;
    }
};

} // namespace

// The reference is kept, not the window, so a probe must not be used after its window is destroyed
// or replaced. Copying or recreating a probe costs next to nothing.
WindowProbe::WindowProbe(QMainWindow &window)
    : window(window)
{ }

// The search needs the complete type of T, which the header only forward-declares; that is why the
// body stands here beside the includes.
template<class T>
T &WindowProbe::feature() const
{
    // Only direct children are considered, so a feature has to be parented to the window itself to
    // be found. With two children of the same type the first one found is returned.
    T *found = window.findChild<T *>(QString(), Qt::FindDirectChildrenOnly);
    if (!found)
        throw std::logic_error("feature missing from the window");
    return *found;
}

// The first call builds the view and later calls return the same one, so the pointers in it date
// from that first call. If a name is missing, the constructor throws, no view stays attached to
// the window, and the next call tries again.
Ui::MainWindow *WindowProbe::form() const
{
    auto *view
        = window.findChild<FormView *>(QStringLiteral("testFormView"), Qt::FindDirectChildrenOnly);
    return view ? view : new FormView(window);
}

ConfigDocument &WindowProbe::document() const
{
    return feature<ConfigDocument>();
}

PageEditor &WindowProbe::pageEditor() const
{
    return feature<PageEditor>();
}

ControllerLink &WindowProbe::link() const
{
    return feature<ControllerLink>();
}

FirmwareUpgrade &WindowProbe::firmwareUpgrade() const
{
    return feature<FirmwareUpgrade>();
}

UpdateCheck &WindowProbe::updateCheck() const
{
    return feature<UpdateCheck>();
}

ConfigFileCommands &WindowProbe::fileCommands() const
{
    return feature<ConfigFileCommands>();
}

ConfigHistory &WindowProbe::history() const
{
    return feature<ConfigHistory>();
}

ControlCopyPaste &WindowProbe::copyPaste() const
{
    return feature<ControlCopyPaste>();
}

TextFormCommands &WindowProbe::textForm() const
{
    return feature<TextFormCommands>();
}

PageCommands &WindowProbe::pageCommands() const
{
    return feature<PageCommands>();
}

SettingsCommands &WindowProbe::settingsCommands() const
{
    return feature<SettingsCommands>();
}

const ConfigRecord &WindowProbe::record() const
{
    return document().record();
}

// The callback works on a copy, so the document's own record stays untouched until the
// replacement, and an exception thrown by the callback leaves the document as it was.
void WindowProbe::changeRecord(const std::function<void(ConfigRecord &)> &change) const
{
    ConfigRecord changed = document().record();
    change(changed);
    // The flag has to be read before the replacement, which may change it. For example, a document
    // that was unmodified reads false here and is set back to false at the end.
    const bool modified = document().isModified();
    document().replaceRecord(changed, document().filePath(), QString(), false);
    if (!modified)
        document().setModified(false);
}

bool WindowProbe::isModified() const
{
    return document().isModified();
}

void WindowProbe::setModified(bool on) const
{
    document().setModified(on);
}

QString WindowProbe::currentFile() const
{
    return document().filePath();
}

LinkState WindowProbe::currentLinkState() const
{
    return link().state();
}

QString WindowProbe::controllerPort() const
{
    return link().portName();
}

QString WindowProbe::controllerVersionText() const
{
    return link().version();
}

bool WindowProbe::isLightChanged() const
{
    return link().isLightChanged();
}

bool WindowProbe::isFlashing() const
{
    return firmwareUpgrade().isFlashing();
}

QStringList WindowProbe::temporaryFileList() const
{
    return firmwareUpgrade().temporaryFileList();
}

// Both features must report themselves armed. When the first one does not, the second is not even
// looked up.
bool WindowProbe::areHandlersArmed() const
{
    return feature<PageSettingsBar>().isArmed() && feature<RecordOptionActions>().isArmed();
}

// The index goes to the page editor to get the page, and the cells are then obtained from that
// page.
PageCells &WindowProbe::pageWidgets(int index) const
{
    return PageCells::of(pageEditor().page(index));
}

bool WindowProbe::writePdfReport(const QString &path) const
{
    return fileCommands().writePdfReport(path);
}

// Like the other widget getters from here on, this searches the window anew on each call and does
// not go through form(). The object name in the string need not resemble the method's name, so a
// rename in the window has to be repeated here.
QSlider *WindowProbe::lightControl() const
{
    return named<QSlider>(window, "lightSlider");
}

MyWidgetAction *WindowProbe::spiDividerAction() const
{
    return named<MyWidgetAction>(window, "spiDividerRow");
}

QProgressBar *WindowProbe::progress() const
{
    return named<QProgressBar>(window, "progressBar");
}

QTextEdit *WindowProbe::logView() const
{
    return named<QTextEdit>(window, "Logger");
}

ClockTimer *WindowProbe::connectionCheckTimer() const
{
    return link().presenceTimer();
}

ClockTimer *WindowProbe::updateCheckTimer() const
{
    return updateCheck().timer();
}

QCheckBox *WindowProbe::pageMappingCheckBox() const
{
    return named<QCheckBox>(window, "pageMappingCheck");
}

QPushButton *WindowProbe::editMappingPushButton() const
{
    return named<QPushButton>(window, "editMappingButton");
}

QComboBox *WindowProbe::ccChannelList() const
{
    return named<QComboBox>(window, "ccChannelList");
}

QComboBox *WindowProbe::pageCountList() const
{
    return named<QComboBox>(window, "pageCountList");
}
