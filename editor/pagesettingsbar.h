#pragma once

#include "config/configchange.h"

#include <QObject>

class ConfigDocument;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

// The settings of the record shown under the page tabs, in the tab widget's
// corners: page mapping (with its "Edit mapping" button) on the left, the
// page count and the CC channel on the right. A user's change is written
// through the document; the widgets show what the document says has
// changed, and showing it never writes back.
class PageSettingsBar : public QObject
{
    Q_OBJECT
public:
    PageSettingsBar(ConfigDocument &document, QTabWidget *tabs, QObject *parent = nullptr);

    // Until armed (once start-up is over), the widgets write nothing.
    void arm() { armed = true; }
    bool isArmed() const { return armed; }

    QCheckBox *pageMappingCheckBox() const { return pageMappingCheck; }
    QPushButton *editMappingPushButton() const { return editMappingButton; }
    QComboBox *ccChannelList() const { return ccChannelCombo; }
    QComboBox *pageCountList() const { return pageCountCombo; }

    // Sets the texts again, in the language now shown.
    void retranslate();

signals:
    void editMappingRequested();

private:
    void build(QTabWidget *tabs);
    // Shows the record's settings; the widgets' signals are held meanwhile.
    void showRecord();
    void onDocumentChanged(const ConfigChange &change);
    void onMappingToggled(bool checked);
    void onPageCountChanged(int index);
    void onCcChannelChanged(int index);

    ConfigDocument &document;
    QCheckBox *pageMappingCheck = nullptr;
    QPushButton *editMappingButton = nullptr;
    QComboBox *ccChannelCombo = nullptr;
    QComboBox *pageCountCombo = nullptr;
    bool armed = false;
};
