/*
 * Puts the record's page mapping, page count and CC channel into the two bottom corners of a tab
 * widget and keeps them in step with the document. The constructor builds the widgets, gives them
 * their texts and fills them from the record, then starts listening to the document. A user's
 * change runs from a widget's signal through a slot to a setter of the document, with a text
 * describing the change. In the other direction, a change told by the document leads to
 * showRecord(), which blocks the widgets' signals so that nothing is written back. The slots write
 * only after arm() has been called.
 */
#include "pagesettingsbar.h"

#include "config/configdocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// These texts are only marked for translation here; tr() looks them up in retranslate(), so the
// same constants serve again after a change of language.
const char *const kPageMappingText = QT_TRANSLATE_NOOP("PageSettingsBar", "Page mapping  ");
const char *const kEditMappingText = QT_TRANSLATE_NOOP("PageSettingsBar", "Edit mapping");
const char *const kPageMappingToolTip
    = QT_TRANSLATE_NOOP("PageSettingsBar",
                        "Page Mapping : If enabled, each AxeFx preset recall will "
                        "also recall automatically a page on the TALOX");
const char *const kPageCountText = QT_TRANSLATE_NOOP("PageSettingsBar", "Page Count");
const char *const kPageCountToolTip
    = QT_TRANSLATE_NOOP("PageSettingsBar", "How many pages do you use ?");
const char *const kCcChannelText = QT_TRANSLATE_NOOP("PageSettingsBar", "CC channel");
const char *const kCcChannelToolTip = QT_TRANSLATE_NOOP("PageSettingsBar", "MIDI CC channel");
// Both lists offer this same range. Each item carries its number as data, so the code goes by the
// data and not by the index, which is one lower.
constexpr int kFirstNumber = 1;
constexpr int kLastNumber = 16;

// Makes the item whose data equals `value` current; no selection when none.
void selectData(QComboBox *list, int value)
{
    // findData() gives -1 when no item matches, and setCurrentIndex(-1) clears the selection. In a
    // list of 1 to 16, the value 5 selects index 4, while 20 selects nothing.
    list->setCurrentIndex(list->findData(value, Qt::UserRole, Qt::MatchExactly));
}
} // namespace

PageSettingsBar::PageSettingsBar(ConfigDocument &document, QTabWidget *tabs, QObject *parent)
    : QObject(parent)
    , document(document)
{
    setObjectName(QStringLiteral("pageSettingsBar"));
    // build() has to come first: retranslate() and showRecord() use the widget pointers it sets.
    build(tabs);
    retranslate();
    showRecord();
    connect(&document, &ConfigDocument::changed, this, &PageSettingsBar::onDocumentChanged);
}

void PageSettingsBar::build(QTabWidget *tabs)
{
    // Bottom left: page mapping.
    auto *mapping = new QWidget(tabs);
    auto *mappingLayout = new QVBoxLayout(mapping);
    mappingLayout->setContentsMargins(0, 0, 0, 0);
    pageMappingCheck = new QCheckBox(mapping);
    pageMappingCheck->setObjectName(QStringLiteral("pageMappingCheck"));
    editMappingButton = new QPushButton(mapping);
    editMappingButton->setObjectName(QStringLiteral("editMappingButton"));
    mappingLayout->addWidget(pageMappingCheck);
    mappingLayout->addWidget(editMappingButton);
    tabs->setCornerWidget(mapping, Qt::BottomLeftCorner);
    // The button follows the check box directly, so it appears and disappears even before arm(),
    // when onMappingToggled() writes nothing.
    connect(pageMappingCheck, &QCheckBox::toggled, editMappingButton, &QWidget::setVisible);
    connect(pageMappingCheck, &QCheckBox::toggled, this, &PageSettingsBar::onMappingToggled);
    // The request goes out when the button is pressed down, not when it is released.
    connect(editMappingButton, &QPushButton::pressed, this, &PageSettingsBar::editMappingRequested);

    // Bottom right: page count and CC channel.
    auto *lists = new QWidget(tabs);
    auto *listsLayout = new QHBoxLayout(lists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    auto addNumberList = [&](const char *name) {
        auto *group = new QWidget(lists);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        // The label is left without a text here; retranslate() finds it as the direct child of the
        // group and fills it in. A second label in the group would make that search ambiguous.
        groupLayout->addWidget(new QLabel(group));
        auto *list = new QComboBox(group);
        list->setObjectName(QString::fromLatin1(name));
        for (int n = kFirstNumber; n <= kLastNumber; ++n)
            list->addItem(QString::number(n), n);
        groupLayout->addWidget(list);
        listsLayout->addWidget(group);
        return list;
    };
    pageCountCombo = addNumberList("pageCountList");
    ccChannelCombo = addNumberList("ccChannelList");
    tabs->setCornerWidget(lists, Qt::BottomRightCorner);
    // Connected only after the lists are filled: adding the first item to an empty combo box makes
    // it current and emits currentIndexChanged.
    connect(pageCountCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PageSettingsBar::onPageCountChanged);
    connect(ccChannelCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PageSettingsBar::onCcChannelChanged);
}

void PageSettingsBar::retranslate()
{
    pageMappingCheck->setText(tr(kPageMappingText));
    editMappingButton->setText(tr(kEditMappingText));
    // The tool tip is set on the container, so it shows over the check box and the button alike,
    // neither of which has a tip of its own here.
    pageMappingCheck->parentWidget()->setToolTip(tr(kPageMappingToolTip));
    pageMappingCheck->setAccessibleDescription(tr(kPageMappingToolTip));
    // Each list sits in a group of its own under its label.
    const auto setGroupTexts = [](QComboBox *list, const char *label, const char *toolTip) {
        QWidget *group = list->parentWidget();
        group->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->setText(tr(label));
        group->setToolTip(tr(toolTip));
        // Trimmed, so that spaces used to pad a label do not end up in the name read out by
        // accessibility clients.
        list->setAccessibleName(tr(label).trimmed());
        list->setAccessibleDescription(tr(toolTip));
    };
    setGroupTexts(pageCountCombo, kPageCountText, kPageCountToolTip);
    setGroupTexts(ccChannelCombo, kCcChannelText, kCcChannelToolTip);
}

void PageSettingsBar::showRecord()
{
    const ConfigRecord &record = document.record();
    const bool mapping = record.option(OptionBits::kPageMappingEnabled);
    // The blockers hold until the function returns, so neither setChecked() nor a new list index
    // reaches the slots that write to the document.
    const QSignalBlocker mappingBlocker(pageMappingCheck);
    const QSignalBlocker ccChannelBlocker(ccChannelCombo);
    const QSignalBlocker pageCountBlocker(pageCountCombo);
    pageMappingCheck->setChecked(mapping);
    // Set by hand because the blocked toggled signal cannot reach the button.
    editMappingButton->setVisible(mapping);
    selectData(ccChannelCombo, record.ccChannel());
    selectData(pageCountCombo, record.pageCount());
}

void PageSettingsBar::onDocumentChanged(const ConfigChange &change)
{
    // Changes of other scopes do not refresh these widgets.
    if (change.scope == ConfigChange::Scope::Record
        || change.scope == ConfigChange::Scope::Settings)
        showRecord();
}

void PageSettingsBar::onMappingToggled(bool checked)
{
    if (!armed)
        return;
    document.setOption(OptionBits::kPageMappingEnabled, checked,
                       checked ? tr("Turn page mapping on") : tr("Turn page mapping off"));
}

void PageSettingsBar::onPageCountChanged(int index)
{
    // An index of -1 means the record holds a count the list does not offer;
    // nothing is written then.
    if (index < 0 || !armed)
        return;
    // The data is a number from 1 to 16, so the cast to uint8_t below loses nothing.
    const int count = pageCountCombo->itemData(index).toInt();
    document.setPageCount(uint8_t(count), tr("Set page count to %1").arg(count));
}

void PageSettingsBar::onCcChannelChanged(int index)
{
    if (index < 0 || !armed)
        return;
    const int channel = ccChannelCombo->itemData(index).toInt();
    document.setCcChannel(channel, tr("Set CC channel to %1").arg(channel));
}
