#pragma once

#include "config/configrecord.h"

#include <QDialog>

#include <memory>

class BackupStore;
class QTimer;
class QTreeWidgetItem;
namespace Ui {
class BackupsDialog;
}

// The window that lists the copies of the controller's configuration,
// newest first: when each was taken and why, its first page's name, and how
// it differs from the configuration in the editor. The chosen copy can be
// opened in the editor or sent to the controller; what that does is up to
// whoever listens.
class BackupsDialog : public QDialog
{
    Q_OBJECT
public:
    BackupsDialog(BackupStore &store, QWidget *parent = nullptr);
    ~BackupsDialog() override;

    // The configuration the copies are compared with; the comparison
    // follows after a short pause, so that typing is never slowed down.
    void setEditorRecord(const ConfigRecord &record);
    // Whether a controller is there to send to.
    void setSendAvailable(bool available);
    // Lists the folder again, keeping the selection where it can.
    void reload();
    // The file of the selected copy; empty when none is selected.
    QString selectedPath() const;
    // Selects the copy in `row` (0: the newest).
    void selectRow(int row);

signals:
    void openRequested(const QString &path);
    void sendRequested(const QString &path);
    void showFolderRequested(const QString &folder);

protected:
    void changeEvent(QEvent *event) override;

private:
    void refreshDifferences();
    void showSelected();
    void updateButtons();

    std::unique_ptr<Ui::BackupsDialog> ui;
    BackupStore &store;
    ConfigRecord editorRecord;
    QTimer *compareLater;
    bool sendAvailable = false;
};
