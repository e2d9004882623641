#pragma once

#include "config/backupstore.h"
#include "controller/controllerjob.h"

#include <QByteArray>

#include <QObject>

#include <functional>

class ActivityReport;
class BackedUpSendJob;
class ConfigDocument;
class ControllerBackups;
class ControllerLink;
struct GetConfigResult;

// The commands sent to the controller: reading and sending the
// configuration, and the short commands (light, identify, SPI divider, page,
// reset, log). Each is queued on the link as a job and handled when it ends;
// a command chosen while another exchange runs waits its turn.
class ControllerCommands : public QObject
{
    Q_OBJECT
public:
    ControllerCommands(ControllerLink &link, ConfigDocument &document, ActivityReport &report,
                       QObject *parent = nullptr);

    // Asked before a read replaces the record: true when it may.
    void setSaveGuard(std::function<bool()> guard) { saveGuard = std::move(guard); }
    // Where copies of the controller's configuration go: after every read,
    // and before every send (what the send overwrites). Null: no copies.
    void setBackups(ControllerBackups *keeper) { backups = keeper; }

    // The configuration on the controller as this connection last read or
    // sent it; empty when it is not known (nothing read or sent yet, a
    // failed send, the controller connected again since).
    const QByteArray &controllerImage() const { return knownImage; }

    // Reads the controller's configuration into the record, offering to try
    // again after a failed transfer (a question asked once the read has
    // ended: other exchanges go on while it waits for its answer, and a yes
    // queues a new read). When it is over, `done` (when given) is
    // called and getConfigurationFinished() emitted, with true when the
    // record was replaced. The configuration read is kept as a copy taken on
    // `occasion`.
    void getConfiguration(std::function<void(bool)> done = {},
                          BackupStore::Occasion occasion = BackupStore::Occasion::Read);
    // Sends the record's image as it stands when the send has its turn.
    void setConfiguration();
    // Sends `image` as setConfiguration() sends the record's; `done` (when
    // given) is called once the send is over.
    void sendConfiguration(const QByteArray &image, std::function<void()> done = {});
    // The record's image as it stands.
    QByteArray configurationImage() const;

    void setLight(int level);
    void identify();
    void setSpiDivider(int divider);
    void showPage(int pageIndex);
    void reset();
    void showLog();

signals:
    // The record was replaced by the controller's configuration.
    void configurationRead();
    // A "Get configuration" is over (retries included); `read`: the record
    // was replaced.
    void getConfigurationFinished(bool read);
    // A send of the configuration is over.
    void configurationSent();
    // The controller's log was read (and copied to the clipboard).
    void logRead(const QString &text);
    // controllerImage() changed.
    void controllerImageChanged();

private:
    // Hooks that report `status` and the transfer's progress.
    ProgressHooks progressHooks(const QString &status);
    // One read; `retryOffered` tells whether a failure may be tried again.
    bool handleConfigurationRead(const GetConfigResult &result, BackupStore::Occasion occasion,
                                 bool *retryOffered);
    // Copies a complete image read from the controller over the record.
    bool replaceRecord(const QByteArray &image, BackupStore::Occasion occasion);
    // Keeps the copy of what a send overwrote (or says why there is none).
    void keepOverwritten(const BackedUpSendJob &job);
    void setControllerImage(const QByteArray &image);
    void getConfigurationEnded(bool read, const std::function<void(bool)> &done);
    void sendConfigurationJob(std::function<QByteArray()> image, std::function<void()> done);

    ControllerLink &link;
    ConfigDocument &document;
    ActivityReport &report;
    std::function<bool()> saveGuard;
    ControllerBackups *backups = nullptr;
    QByteArray knownImage;
};
