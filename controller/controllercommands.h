#pragma once

#include <QByteArray>
#include "controller/controllerjob.h"

#include <QObject>

#include <functional>

class ConfigDocument;
class ControllerLink;
struct GetConfigResult;
class WindowServices;

// The commands sent to the controller: reading and sending the
// configuration, and the short commands (light, identify, SPI divider, page,
// reset, log). Each is queued on the link as a job and handled when it ends;
// a command chosen while another exchange runs waits its turn.
class ControllerCommands : public QObject
{
    Q_OBJECT
public:
    ControllerCommands(ControllerLink &link, ConfigDocument &document, WindowServices &window,
                       QObject *parent = nullptr);

    // Asked before a read replaces the record: true when it may.
    void setSaveGuard(std::function<bool()> guard) { saveGuard = std::move(guard); }

    // Reads the controller's configuration into the record, offering to try
    // again after a failed transfer. When it is over, `done` (when given) is
    // called and getConfigurationFinished() emitted, with true when the
    // record was replaced.
    void getConfiguration(std::function<void(bool)> done = {});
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

private:
    // Hooks that show `status` and the transfer's progress in the window.
    ProgressHooks progressHooks(const QString &status);
    // One read; `retryOffered` tells whether a failure may be tried again.
    bool handleConfigurationRead(const GetConfigResult &result, bool *retryOffered);
    // Copies a complete image read from the controller over the record.
    bool replaceRecord(const QByteArray &image);
    void getConfigurationEnded(bool read, const std::function<void(bool)> &done);
    void sendConfigurationJob(std::function<QByteArray()> image, std::function<void()> done);

    ControllerLink &link;
    ConfigDocument &document;
    WindowServices &window;
    std::function<bool()> saveGuard;
};
