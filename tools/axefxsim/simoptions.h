#pragma once

// Behaviour of the simulated AxeFx, chosen on the command line.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

struct SimOptions
{
    // Ports. The JACK client names get the process id appended, so that
    // several simulators (and several test runs) never share a client name.
    QString clientName = QStringLiteral("AXE-FX SIM");
    QString inPortName = QStringLiteral("AXE-FX in");
    QString outPortName = QStringLiteral("AXE-FX out");
    QString api = QStringLiteral("jack"); // "jack" or "alsa"

    // Content.
    int modelId = 3;
    uint32_t seed = 0;
    QStringList tableFiles; // loaded in order
    QString writeTableFile; // the table in use is written here at start

    // Faults and traffic.
    bool answerIdentify = true;
    bool answerNames = true;
    QSet<int> silentSlots; // parameter-information requests never answered (slot keys)
    QSet<int> badEndSlots; // answered first by a look-alike whose byte 32 is not F7
    QByteArray replyPrefix; // bytes put before every reply, in the same message
    bool chatter = false; // other messages sent before every reply
    int replyDelayMs = 0;

    QString recordFile; // every received message, one hex line each

    static int slotKey(int block, int param) { return (block << 16) | param; }
};

// Parses the command line; on error prints the problem and returns false.
bool parseSimOptions(const QStringList &arguments, SimOptions *options);
