#pragma once

#include <QByteArray>
#include "controller/controllersession.h"

#include <QObject>

#include <functional>

class ConfigDocument;
class ControllerLink;
class WindowServices;

// The commands sent to the controller: reading and sending the
// configuration, and the short commands (light, identify, SPI divider, page,
// reset, log).
class ControllerCommands : public QObject
{
    Q_OBJECT
public:
    ControllerCommands(ControllerLink &link, ConfigDocument &document, WindowServices &window,
                       QObject *parent = nullptr);

    // Asked before a read replaces the record: true when it may.
    void setSaveGuard(std::function<bool()> guard) { saveGuard = std::move(guard); }

    // Reads the controller's configuration into the record, offering to try
    // again after a failed transfer; true when the record was replaced.
    bool getConfiguration();
    void setConfiguration();
    // Sends `image` as setConfiguration() sends the record's.
    void sendConfiguration(const QByteArray &image);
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
    // The controller's log was read (and copied to the clipboard).
    void logRead(const QString &text);

private:
    // Hooks that show `status` and the transfer's progress in the window;
    // `started`, when given, is set once the transfer has started.
    ProgressHooks progressHooks(const QString &status, bool *started = nullptr);
    bool readControllerConfiguration(bool *retryOffered);

    ControllerLink &link;
    ConfigDocument &document;
    WindowServices &window;
    std::function<bool()> saveGuard;
};
