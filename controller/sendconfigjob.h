#pragma once

#include "controllerjob.h"

#include <QStringList>

// Result of sending the configuration.
struct SendConfigResult
{
    // False when the "setconfig" lines could not be written; nothing else
    // was sent then.
    bool headerWritten = false;
    // In order, each kOutcomeOk, kOutcomeTimeout or an unexpected answer line
    // as received (line end included); the caller logs each after
    // "sendConfiguration : ".
    QStringList outcomes;
};

// Sends the 2576-byte configuration image in blocks and collects the
// controller's answers. The image is taken when the job starts, so a job
// that waited for its turn sends what the editor holds then.
// hooks.started runs once the header is written, before the first block. An
// image of another size is not sent.
class SendConfigJob : public ControllerJob
{
    Q_OBJECT

public:
    using ImageSource = std::function<QByteArray()>;

    SendConfigJob(ControllerSession *session, ImageSource image, const ProgressHooks &hooks = {},
                  QObject *parent = nullptr);
    SendConfigJob(ControllerSession *session, const QByteArray &image,
                  const ProgressHooks &hooks = {}, QObject *parent = nullptr);

    const SendConfigResult &result() const { return outcome; }
    // The image that went out (empty before the start).
    const QByteArray &sentImage() const { return image; }

    // The checksum the controller asks for: XOR of all bytes, starting at 0.
    static quint8 xorChecksum(const QByteArray &image);

protected:
    void run() override;

private:
    void drainInput();
    void sendBlock(int offset);
    void awaitAnswer();
    void awaitLine();
    void readAnswerLines();
    void answerChecksumRequest();

    ImageSource source;
    ProgressHooks hooks;
    QByteArray image;
    SendConfigResult outcome;
};
