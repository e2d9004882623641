#pragma once

class QAction;
class QSettings;

// The menu options each user keeps from one run to the next (the others
// live in the configuration itself).
namespace UserOptions {
struct Entries
{
    QAction *preserveConfiguration = nullptr;
    QAction *readOnStartup = nullptr;
    QAction *displayOffset = nullptr;
    QAction *verifyFirmware = nullptr;
};

// Each entry as stored, or its default.
void restore(const Entries &entries, QSettings &store);
// Each entry's state, written out at once.
void store(const Entries &entries, QSettings &store);
} // namespace UserOptions
