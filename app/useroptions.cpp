/*
 * Carries the checked state of four menu actions to and from the settings store. Both directions
 * walk the table of storedOptions(), so an action is written under the key it is read from. Each
 * pointer in Entries must be set before either call.
 */
#include "useroptions.h"

#include "config/settingskeys.h"

#include <QAction>
#include <QSettings>

#include <array>

namespace UserOptions {

namespace {
struct Stored
{
    QAction *action;
    QString key;
    bool byDefault;
};

std::array<Stored, 4> storedOptions(const Entries &entries)
{
    using namespace SettingsKeys;
    return {{{entries.preserveConfiguration, kPreserveConfOnUpgrade, kDefaultPreserveConfOnUpgrade},
             {entries.readOnStartup, kReadConfOnStartup, kDefaultReadConfOnStartup},
             {entries.displayOffset, kDisplayOffset, kDefaultDisplayOffset},
             {entries.verifyFirmware, kVerifyFirmware, kDefaultVerifyFirmware}}};
}
} // namespace

void restore(const Entries &entries, QSettings &store)
{
    // setChecked() emits toggled() where the state changes, so slots already connected run here.
    for (const Stored &option : storedOptions(entries))
        option.action->setChecked(store.value(option.key, option.byDefault).toBool());
}

void store(const Entries &entries, QSettings &store)
{
    for (const Stored &option : storedOptions(entries))
        store.setValue(option.key, option.action->isChecked());
    // "Number pages" lives in the configuration; drop what older versions stored.
    store.remove(SettingsKeys::kNumberPages);
    // Without this QSettings would write later, from the event loop or its destructor.
    store.sync();
}

} // namespace UserOptions
