#pragma once

#include <QString>

// Keys of the per-user settings store and the defaults of the options.
namespace SettingsKeys {
inline const QString kPreserveConfOnUpgrade = QStringLiteral("PreserveConfOnUpgrade");
inline const QString kReadConfOnStartup = QStringLiteral("ReadConfOnStartup");
inline const QString kDisplayOffset = QStringLiteral("DisplayOffset");
inline const QString kVerifyFirmware = QStringLiteral("VerifyFirmware");
inline const QString kNumberPages = QStringLiteral("NumberPages"); // obsolete: removed at exit
inline const QString kGeometry = QStringLiteral("geometry");
inline const QString kWindowState = QStringLiteral("windowState");
inline const QString kLogSplitter = QStringLiteral("logSplitter");
inline const QString kLastFolder = QStringLiteral("LastFolder");
inline const QString kLastHFolder = QStringLiteral("LastHFolder");
inline const QString kLanguage = QStringLiteral("Language"); // absent: the system's language

constexpr bool kDefaultPreserveConfOnUpgrade = true;
constexpr bool kDefaultReadConfOnStartup = true;
constexpr bool kDefaultDisplayOffset = false;
constexpr bool kDefaultVerifyFirmware = false;
constexpr int kWindowStateVersion = 0;
} // namespace SettingsKeys
