#pragma once

// Behaviour of the simulated controller, chosen on the command line.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct SimulatorOptions
{
    // Replies.
    QByteArray versionText = "1.5.4";
    int versionDelayMs = 0; // "version" is answered no earlier than this after the first one
    int replyDelayMs = 0; // delay before every answer
    int delayedAnswers = -1; // the reply delay holds for this many first answers (-1: all)
    int lightLevel = 255; // answered to "light", changed by "light N"
    bool hasLightReply = false; // answer lightReply to "light" instead of the level
    QByteArray lightReply;
    QByteArray whereText = "TALOX here";
    QByteArray resetText = "TALOX restarting";
    QByteArray logText = "TALOX log\nno entries\n";
    bool hasLogAnnounce = false; // announce logAnnounce instead of the text's size
    int logAnnounce = 0;

    // "getconfig".
    QString configFile; // image served; empty: a built-in pattern
    int configAnnounce = -1; // announced size; -1: the image's size
    int configSend = -1; // bytes actually sent; -1: as announced (none for 255)

    // "setconfig".
    QByteArray setConfigAnswer = "OK"; // "CRC?" asks for the checksum
    int linesAfterChecksum = 1; // lines sent after the checksum line
    QString imageOutFile; // where the last received image is written

    // Faults.
    bool silent = false; // never answer
    bool garbage = false; // answer every line with garbage
    int leadingNulReplies = 0; // this many first reply lines start with a NUL
    int unansweredCommands = 0; // the answers to this many first commands are lost
    qint64 vanishAfter = -1; // exit after this many image bytes of a transfer

    // Line speed. Above 0, both directions carry bytes no faster than a serial
    // line of this many baud (ten bits a byte: start, eight data, stop),
    // handed on in packets of up to 64 bytes, so a reply arrives and a
    // received command takes effect only once the line has had time to carry
    // it. 0: bytes pass at once.
    int lineRate = 0;

    // Boot loader (entered with the 1200-baud touch).
    QString flashOutFile; // flash content, written at every processor reset and at exit
    bool corruptReadback = false; // the first flash byte reads back inverted: verification fails
    bool silentBootLoader = false; // the boot loader never answers
    QString bootLogFile; // one line per boot-loader command and mode change

    // The controller's presence on the bus, as a file that exists while its
    // port is listed. A reset that starts the controller takes the port off
    // the listing when leavesOnReset; it is listed again reenumerateDelayMs
    // later (never when kNeverReenumerates). The controller runs meanwhile:
    // only the listing tells that it is away.
    QString presenceFile;
    bool leavesOnReset = false;
    static constexpr int kNeverReenumerates = -1;
    int reenumerateDelayMs = kNeverReenumerates;

    QString recordFile; // every received byte is appended here, in both modes
};

// Parses the command line; on error prints the problem and returns false.
bool parseSimulatorOptions(const QStringList &arguments, SimulatorOptions *options);
