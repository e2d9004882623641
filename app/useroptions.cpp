#include "useroptions.h"

#include "config/settingskeys.h"

#include <QAction>
#include <QSettings>

namespace UserOptions {

void restore(const Entries &entries, QSettings &store)
{
    using namespace SettingsKeys;
    const auto restoreOne = [&store](QAction *action, const QString &key, bool byDefault) {
        action->setChecked(store.value(key, byDefault).toBool());
    };
    restoreOne(entries.preserveConfiguration, kPreserveConfOnUpgrade,
               kDefaultPreserveConfOnUpgrade);
    restoreOne(entries.readOnStartup, kReadConfOnStartup, kDefaultReadConfOnStartup);
    restoreOne(entries.displayOffset, kDisplayOffset, kDefaultDisplayOffset);
    restoreOne(entries.verifyFirmware, kVerifyFirmware, kDefaultVerifyFirmware);
}

void store(const Entries &entries, QSettings &store)
{
    using namespace SettingsKeys;
    store.setValue(kPreserveConfOnUpgrade, entries.preserveConfiguration->isChecked());
    store.setValue(kReadConfOnStartup, entries.readOnStartup->isChecked());
    store.setValue(kDisplayOffset, entries.displayOffset->isChecked());
    // "Number pages" lives in the configuration; drop what older versions stored.
    store.remove(kNumberPages);
    store.setValue(kVerifyFirmware, entries.verifyFirmware->isChecked());
    store.sync();
}

} // namespace UserOptions
