#pragma once

// The controller's side of the serial protocol, played on the master side of
// a pseudo-terminal: reads command lines, answers them with "\r\n"-terminated
// lines and counted binary blocks, and receives uploaded images. Faults
// (silence, garbage, NUL-prefixed lines, a controller that vanishes in the
// middle of a transfer) are switched on through SimulatorOptions.
//
// With a line rate set, both directions go through a simulated serial line:
// bytes wait in a queue per direction and are handed on in packets (as the
// controller's USB port delivers them), each once the line has had time to
// carry its last byte, counted from the moment the line last fell idle. The
// editor thus sees replies arrive at the line's speed, and a command or an
// uploaded image takes effect only once all of it has crossed the line.
//
// The 1200-baud touch restarts the processor into its ROM boot loader: from
// then on the SAM-BA monitor answers instead of the controller, until a
// processor reset finds boot-from-flash set. The controller then answers
// "version" with the version text found in the new flash content. With
// leavesOnReset, that reset also takes the port off the bus for a while, as a
// USB device that re-enumerates.

#include "controllerfirmware.h"
#include "samflash.h"
#include "sambamonitor.h"
#include "simulatoroptions.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>

#include <memory>

class PseudoTerminal;
class QSocketNotifier;
class QTimer;
class TouchDetector;

class ControllerSimulator : public QObject
{
    Q_OBJECT

public:
    ControllerSimulator(const PseudoTerminal &terminal, const SimulatorOptions &options,
                        QObject *parent = nullptr);
    // Writes the flash content once more (see SimulatorOptions::flashOutFile).
    ~ControllerSimulator() override;
    // Loads the served image and opens the record and log files; prints why
    // it fails.
    bool start();

private:
    enum class Mode {
        Controller, // the controller's firmware answers
        BootLoader, // the processor's ROM monitor answers
    };

    // One direction of the simulated line.
    struct LineDirection
    {
        QByteArray waiting; // bytes not carried yet
        QElapsedTimer clock; // runs since the line last fell idle
        qint64 carried = 0; // bytes carried since then
    };

    void onReadable();
    // Bytes that have reached the controller: recorded, then acted on.
    void receive(const QByteArray &bytes);
    void onWritable();
    bool linePaced() const { return options.lineRate > 0; }
    void putOnLine(LineDirection &direction, const QByteArray &bytes);
    // Time the line takes to carry `bytes` bytes, rounded up.
    qint64 lineNanoseconds(qint64 bytes) const;
    // Takes the whole packets (and a last short one) whose last byte the
    // line has carried by now.
    QByteArray takeCarried(LineDirection &direction);
    // Nanoseconds until the next packet of `direction` is carried (-1: none waiting).
    qint64 nanosecondsToNextPacket(const LineDirection &direction) const;
    void onLineTimer();
    void scheduleLine();
    void record(const QByteArray &bytes);
    // Sends one answer of the firmware after `delayMs`, unless the mode
    // changes meanwhile.
    void answer(const QByteArray &bytes, int delayMs);
    void send(const QByteArray &bytes);
    // Exits once everything queued has been written and read by the editor
    // (a hang-up would discard what the editor has not read yet).
    void vanishWhenSent();
    void vanishWhenRead();
    void vanishNow();
    void saveImage(const QByteArray &image);

    void enterBootLoader();
    void onProcessorReset();
    void saveFlash();
    // Lists the port on the bus (the presence file exists) or takes it off.
    void setListed(bool listed);
    void bootLog(const QString &text);

    const PseudoTerminal &terminal;
    const int master;
    const SimulatorOptions options;
    QSocketNotifier *readNotifier = nullptr;
    QSocketNotifier *writeNotifier = nullptr;
    QTimer *vanishPoll = nullptr;
    QElapsedTimer sinceVanishing;
    QFile recordFile;
    QFile bootLogFile;
    TouchDetector *touchDetector = nullptr;
    SamFlash flash;
    SambaMonitor monitor;
    Mode mode = Mode::Controller;
    bool bootLoaderRan = false;
    // Counts mode changes; an answer queued before one is dropped.
    int generation = 0;
    QByteArray versionText;
    QByteArray servedImage;
    std::unique_ptr<ControllerFirmware> firmware;
    QElapsedTimer sinceStart;
    QByteArray output;
    LineDirection lineIn; // from the editor
    LineDirection lineOut; // to the editor
    QTimer *lineTimer = nullptr;
    bool vanishing = false;
};
