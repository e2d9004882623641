/*
 * Builds the column and row headers of the page grid in the language active at the time of the
 * call. The tables hold only marked source texts, and columns() and rows() look up the
 * translations, so a list obtained earlier does not follow a language change.
 */
#include "gridlabels.h"

#include <QCoreApplication>

namespace {
// Translated where the grid shows them.
const char kContext[] = "PageEditor";
// The macros only mark the texts for extraction. Their context has to equal kContext, or the
// lookup finds no translation.
const char *const kKnobColumns[]
    = {QT_TRANSLATE_NOOP("PageEditor", "Drive"), QT_TRANSLATE_NOOP("PageEditor", "Bass"),
       QT_TRANSLATE_NOOP("PageEditor", "Mid"),   QT_TRANSLATE_NOOP("PageEditor", "Treble"),
       QT_TRANSLATE_NOOP("PageEditor", "Pres"),  QT_TRANSLATE_NOOP("PageEditor", "Depth"),
       QT_TRANSLATE_NOOP("PageEditor", "M.V."),  QT_TRANSLATE_NOOP("PageEditor", "Level")};
// The switches are numbered, in every language.
const char *const kSwitchColumns[] = {"1", "2", "3", "4"};
// The position in this table is the row index, with the null entries holding rows 3 and 8 for the
// separators.
const char *const kRows[] = {QT_TRANSLATE_NOOP("PageEditor", "Global Knob"),
                             QT_TRANSLATE_NOOP("PageEditor", "Knob block"),
                             QT_TRANSLATE_NOOP("PageEditor", "Knob param"),
                             nullptr,
                             QT_TRANSLATE_NOOP("PageEditor", "Global Switch"),
                             QT_TRANSLATE_NOOP("PageEditor", "Switch clicked"),
                             QT_TRANSLATE_NOOP("PageEditor", "Switch block"),
                             QT_TRANSLATE_NOOP("PageEditor", "Switch param"),
                             nullptr,
                             QT_TRANSLATE_NOOP("PageEditor", "Switch long press"),
                             QT_TRANSLATE_NOOP("PageEditor", "Switch double click")};
} // namespace

namespace GridLabels {

QStringList columns()
{
    QStringList labels;
    for (const char *text : kKnobColumns)
        labels << QCoreApplication::translate(kContext, text);
    for (const char *text : kSwitchColumns)
        labels << QString::fromLatin1(text);
    return labels;
}

QStringList rows()
{
    QStringList labels;
    // A separator becomes an empty string and is not skipped, which keeps the later rows at their
    // index.
    for (const char *text : kRows)
        labels << (text ? QCoreApplication::translate(kContext, text) : QString());
    return labels;
}

} // namespace GridLabels
