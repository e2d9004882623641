#pragma once

// The SAM-BA monitor in the ROM of the controller's processor (a SAM3X8E),
// as a flasher sees it on the serial line after the 1200-baud touch.
//
// Commands are ASCII ending in '#': "N" binary mode (answer "\n\r"), "T"
// terminal mode, "V" the version line, "w<addr>,4" / "W<addr>,<value>" read
// and write a word (the read answers four bytes, little-endian, in binary
// mode), "o"/"O" and "h"/"H" the same for bytes and half-words, "S<addr>,
// <size>" and "R<addr>,<size>" move memory with XMODEM-CRC, "G<addr>" runs
// code. Bytes before a command that cannot belong to it (the 0x80s of the
// auto-baud sequence, line ends) are dropped.
//
// The memory map holds what a flasher touches: ROM at 0 (its first word is
// a stack pointer, so it is not taken for an ARM7 branch), the flash and
// its two controllers (SamFlash), SRAM, the CPU and chip identification
// registers and the reset controller. Code is not executed; a "G" to the
// word-copy routine that flashers load at 0x20001000 performs that copy
// from the parameters stored after the code.

#include "xmodemtransfer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class SamFlash;

class SambaMonitor
{
public:
    // With `corruptReadback`, the first byte of the flash reads back
    // inverted, so a flasher's verification fails.
    SambaMonitor(SamFlash &flash, bool corruptReadback);

    // The state after a processor reset: terminal mode, nothing pending.
    void reset();
    // Bytes received on the line.
    void receive(const QByteArray &bytes);

    // Bytes to send on the line.
    std::function<void(const QByteArray &)> onOutput;
    // The reset controller was told to reset the processor.
    std::function<void()> onReset;
    // One line per command, for the boot log (only called when set).
    std::function<void(const QString &)> onLog;

private:
    void parseCommands();
    void execute(const QByteArray &command);
    void answer(const QByteArray &binary, const QByteArray &terminalText);
    void finishTransfer();
    void runCode(quint32 address);

    quint8 readByte(quint32 address);
    void writeByte(quint32 address, quint8 value);
    quint32 readWord(quint32 address);
    void writeWord(quint32 address, quint32 value);
    QByteArray *ramAt(quint32 address, int *offset);
    void log(const QString &text) const;

    SamFlash &flash;
    const bool corruptReadback;
    bool terminalMode = true;
    QByteArray input;
    QElapsedTimer sinceInput;
    std::optional<XmodemTransfer> transfer;
    quint32 transferAddress = 0;
    bool transferIsUpload = false;
    bool resetPending = false; // reported once the current input is handled
    QByteArray sram0;
    QByteArray sram1;
    // Peripherals that are not simulated keep what was written to them.
    QHash<quint32, quint8> otherMemory;
};
