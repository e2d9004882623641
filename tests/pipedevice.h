#pragma once

// One end of an in-process byte pipe: what is written to one end can be read
// from the other. It behaves like a serial port seen from the event loop:
// every write is handed over as one packet from the event loop, with
// readyRead() at the reading end and bytesWritten() at the writing end, in
// the order written. Nothing blocks and no real time passes.
//
// Either end can hang up (a controller that vanishes): the other end then
// ends its read channel (readChannelFinished()), keeps what it had received
// and takes no more bytes.

#include <QByteArray>
#include <QIODevice>
#include <QList>

class PipeDevice : public QIODevice
{
    Q_OBJECT

public:
    explicit PipeDevice(QObject *parent = nullptr);
    ~PipeDevice() override;

    // Joins two ends and opens both for reading and writing.
    static void join(PipeDevice *a, PipeDevice *b);
    // Packets written by any pipe and not yet handed over: the event loop
    // still has work to do while this is not zero.
    static int packetsInFlight();

    // This end goes away: it writes no more, and the other end learns it
    // from the event loop once it has received what was written before.
    void hangUp();
    bool isPeerGone() const { return peerGone; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override;
    bool canReadLine() const override;
    // Hands over what is written at once.
    bool waitForBytesWritten(int msecs) override;
    // Nothing arrives without the event loop.
    bool waitForReadyRead(int msecs) override;
    // Hands over what is written, then closes this end.
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    // Hands the oldest packet over to the peer.
    void deliverOne();
    void deliverAll();
    void peerHungUp();

    PipeDevice *peer = nullptr;
    bool peerGone = false;
    bool hungUp = false;
    bool hangUpNoticePending = false;
    QByteArray incoming;
    QList<QByteArray> outgoing;
};
