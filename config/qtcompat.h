#pragma once

// What differs between Qt 5.15 and Qt 6 for this program, in one place: the
// rest of the code calls these and carries no version tests of its own.

#include <QString>
#include <QTextStream>
#include <QtGlobal>

#include <memory>

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
#include <QStringConverter>
#endif

class QProcess;

namespace QtCompat {

// Reads and writes `stream` as UTF-8 (Qt 6's default; Qt 5 follows the
// locale unless told). Inline: the simulators use it without the core.
inline void setUtf8(QTextStream &stream)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    stream.setEncoding(QStringConverter::Utf8);
#else
    stream.setCodec("UTF-8");
#endif
}

// Fractional scale factors (1.25, 1.5) kept as the desktop sets them, and
// pictures drawn at the screen's own resolution (Qt 6 does both by
// default). Called before the application object is made.
void prepareHighDpi();

// On the window-less platform (offscreen: command-line PDF export, tests),
// the application font Qt 5 gives there (12 pt DejaVu LGC Sans) under Qt 6
// as well, which gives 9 pt Sans Serif: text is measured, wrapped and
// printed alike with both. Elsewhere the desktop's font stays.
void useWindowlessFont();

// Whether the program runs on a Wayland compositor, where a window can
// neither place itself nor read its position, and raises itself only with
// the compositor's consent.
bool onWayland();

// The id of the type registered under `name`, QMetaType::UnknownType when
// there is none.
int metaTypeId(const char *name);

// The folder of Qt's own translations (qtbase_<language>.qm: the texts of
// Qt's buttons and dialogs) of the Qt the program runs with.
QString qtTranslationsFolder();

// A process whose program is sent SIGTERM when this program ends, however it
// ends (on Linux; elsewhere an ordinary process).
std::unique_ptr<QProcess> processEndingWithParent();

} // namespace QtCompat
