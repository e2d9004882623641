/*
 * Interprets boot loader commands against an emulated memory map. receive() collects bytes in one
 * buffer, and parseCommands() drains it either into the running XMODEM transfer or, command by
 * command, into execute(). The byte and word helpers then route each address to flash, registers,
 * ROM, SRAM or a sparse map of other bytes. Replies, log lines and the processor reset leave
 * through the callbacks, the reset only after parsing has stopped.
 */
#include "sambamonitor.h"

#include "samflash.h"

namespace {

constexpr char kCommandEnd = '#';
constexpr char kArgumentSeparator = ',';
constexpr int kMaxCommandLength = 64; // longer junk before a '#' is dropped
constexpr int kStaleTransferMs = 3000; // a transfer idle this long is abandoned
constexpr int kMaxTransferSize = 0x100000; // larger S/R requests are refused
constexpr int kHexBase = 16;
constexpr char kFirstPrintable = 0x20;
constexpr char kLastPrintable = 0x7E;

const QByteArray kLineEnd("\n\r");
const QByteArray kPrompt(">");
const QByteArray kVersionLine("v1.1 Dec 15 2010 19:25:04");

// Memory map of the SAM3X8E.
constexpr quint32 kBootMemoryEnd = 0x00080000; // ROM or flash, mapped at 0
constexpr quint32 kRomBase = 0x00100000;
constexpr quint32 kRomSize = 0x00008000;
constexpr quint32 kRomInitialStack = 0x20001000; // the ROM's first word
constexpr quint32 kSram0Base = 0x20000000;
constexpr int kSram0Size = 0x10000;
constexpr quint32 kSram1Base = 0x20080000;
constexpr int kSram1Size = 0x8000;

constexpr quint32 kCpuIdRegister = 0xE000ED00;
constexpr quint32 kCpuId = 0x412FC230; // Cortex-M3 r2p0
constexpr quint32 kOtherChipIdRegister = 0x400E0740; // where other SAM3/SAM4 chips keep it
constexpr quint32 kChipIdRegister = 0x400E0940;
constexpr quint32 kChipId = 0x285E0A60; // ATSAM3X8E
constexpr quint32 kChipIdExtensionRegister = 0x400E0944;

constexpr quint32 kResetControl = 0x400E1A00; // RSTC_CR
constexpr quint32 kResetKey = 0xA5;
constexpr int kResetKeyShift = 24;
constexpr quint32 kResetProcessor = 0x1; // PROCRST

// The word-copy routine flashers load into SRAM: code, then the stack
// pointer, the return slot, destination, source and number of words.
constexpr quint32 kCopyRoutine = 0x20001000;
// Branch targets on a Cortex-M carry bit 0 set, so the routine at 0x20001000 may be started as
// 0x20001001.
constexpr quint32 kThumbBit = 0x1;
constexpr quint32 kCopyStackSlot = 0x20;
constexpr quint32 kCopyDestination = 0x28;
constexpr quint32 kCopySource = 0x2C;
constexpr quint32 kCopyWords = 0x30;
constexpr int kWordBytes = 4;
// Caps a copy at the size of the flash, so that a garbage count left in SRAM cannot keep runCode()
// looping for billions of words.
constexpr quint32 kMaxCopyWords = SamFlash::kSize / kWordBytes;
constexpr int kHalfWordBytes = 2;
constexpr int kByteBits = 8;
constexpr quint32 kByteMask = 0xFF;

QString hex(quint32 value)
{
    return QStringLiteral("%1").arg(value, 8, kHexBase, QLatin1Char('0')).toUpper();
}

QByteArray littleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (i * kByteBits)) & kByteMask));
    return out;
}

// Works whether char is signed or not: 0x80 is then -128 or 128, and both lie outside the range.
bool isPrintable(char c)
{
    return c >= kFirstPrintable && c <= kLastPrintable;
}

} // namespace

// Keeps a reference to the flash, which must outlive the monitor. Both SRAM banks start as zeros.
SambaMonitor::SambaMonitor(SamFlash &flash, bool corruptReadback)
    : flash(flash)
    , corruptReadback(corruptReadback)
    , sram0(kSram0Size, '\0')
    , sram1(kSram1Size, '\0')
{ }

// SRAM and the sparse map keep their content; only the state of the conversation is cleared,
// including input that is not parsed yet.
void SambaMonitor::reset()
{
    terminalMode = true;
    input.clear();
    transfer.reset();
    resetPending = false;
}

void SambaMonitor::receive(const QByteArray &bytes)
{
    // There is no timer behind this: a stalled transfer is noticed only when the next bytes
    // arrive. After a pause of 3001 ms they are read as commands, after 3000 ms they still belong
    // to the transfer. The check has to come before the clock is restarted.
    if (transfer && sinceInput.isValid() && sinceInput.elapsed() > kStaleTransferMs) {
        log(QStringLiteral("transfer abandoned"));
        transfer.reset();
        input.clear();
    }
    sinceInput.start();
    input.append(bytes);
    parseCommands();
    if (resetPending) {
        // Cleared before the callback, so that a handler which calls back into the monitor does
        // not find the same reset still pending.
        resetPending = false;
        if (onReset)
            onReset();
    }
}

// One buffer may hold several commands, or a command followed by transfer data, so what the bytes
// mean is decided anew on each pass. A pending reset stops the loop, and commands behind it are
// not executed in this call.
void SambaMonitor::parseCommands()
{
    while (!input.isEmpty() && !resetPending) {
        if (transfer) {
            const QByteArray reply = transfer->feed(&input);
            if (!reply.isEmpty() && onOutput)
                onOutput(reply);
            if (!transfer->isFinished())
                return;
            // Bytes left in the buffer after the transfer are parsed as commands on the next pass.
            finishTransfer();
            continue;
        }
        const int end = input.indexOf(kCommandEnd);
        if (end < 0) {
            // Only the newest 64 bytes can still be the start of a command: of 100 bytes without a
            // '#', the first 36 are dropped.
            if (input.size() > kMaxCommandLength)
                input.remove(0, input.size() - kMaxCommandLength);
            return;
        }
        QByteArray command = input.left(end);
        input.remove(0, end + 1);
        // Keep what follows the last byte that cannot be part of a command.
        for (int i = command.size() - 1; i >= 0; --i) {
            // Scanning from the end finds the last unprintable byte, so 0x80 0x80 LF "V" leaves
            // just "V".
            if (!isPrintable(command.at(i))) {
                command.remove(0, i + 1);
                break;
            }
        }
        execute(command);
    }
}

// Picks the reply for the current mode. Terminal text gets a line end and the prompt even when it
// is empty; an empty binary reply sends nothing, which is how commands without a result stay
// silent in binary mode.
void SambaMonitor::answer(const QByteArray &binary, const QByteArray &terminalText)
{
    const QByteArray bytes = terminalMode ? terminalText + kLineEnd + kPrompt : binary;
    if (!bytes.isEmpty() && onOutput)
        onOutput(bytes);
}

void SambaMonitor::execute(const QByteArray &command)
{
    if (command.isEmpty()) {
        answer(QByteArray(), QByteArray());
        return;
    }
    const char letter = command.at(0);
    // Both arguments are hexadecimal: "S20001000,100" gives address 0x20001000 and value 256. A
    // missing argument becomes an empty array, which fails to convert and leaves its flag false.
    const QList<QByteArray> arguments = command.mid(1).split(kArgumentSeparator);
    bool addressOk = false;
    const quint32 address = arguments.value(0).toUInt(&addressOk, kHexBase);
    bool valueOk = false;
    const quint32 value = arguments.value(1).toUInt(&valueOk, kHexBase);
    const QString text = QString::fromLatin1(command);

    // These letters take no address, so they are handled before the address check that would
    // reject them.
    switch (letter) {
    case 'N':
        terminalMode = false;
        log(text);
        if (onOutput)
            onOutput(kLineEnd);
        return;
    case 'T':
        terminalMode = true;
        log(text);
        answer(QByteArray(), QByteArray());
        return;
    case 'V':
        log(text);
        answer(kVersionLine + kLineEnd, kLineEnd + kVersionLine);
        return;
    default:
        break;
    }
    if (!addressOk) {
        log(text + QStringLiteral(": bad address"));
        answer(QByteArray(), QByteArray());
        return;
    }

    switch (letter) {
    case 'w': {
        const quint32 word = readWord(address);
        log(QStringLiteral("%1 -> %2").arg(text, hex(word)));
        answer(littleEndian(word, kWordBytes), kLineEnd + "0x" + hex(word).toLatin1());
        break;
    }
    case 'h': {
        // The byte at the lower address is the low half: 0x34 followed by 0x12 reads as 0x1234. In
        // terminal mode it is still printed with eight digits, as 0x00001234.
        const quint32 half = readByte(address) | (readByte(address + 1) << kByteBits);
        log(QStringLiteral("%1 -> %2").arg(text, hex(half)));
        answer(littleEndian(half, kHalfWordBytes), kLineEnd + "0x" + hex(half).toLatin1());
        break;
    }
    case 'o': {
        const quint32 byte = readByte(address);
        log(QStringLiteral("%1 -> %2").arg(text, hex(byte)));
        answer(littleEndian(byte, 1), kLineEnd + "0x" + hex(byte).toLatin1());
        break;
    }
    case 'W':
        log(text);
        writeWord(address, value);
        answer(QByteArray(), QByteArray());
        break;
    case 'H':
        log(text);
        writeByte(address, quint8(value & kByteMask));
        writeByte(address + 1, quint8((value >> kByteBits) & kByteMask));
        answer(QByteArray(), QByteArray());
        break;
    case 'O':
        log(text);
        writeByte(address, quint8(value & kByteMask));
        answer(QByteArray(), QByteArray());
        break;
    case 'S':
    case 'R': {
        // Checked before the casts to int and the reserve() below, so neither sees a huge value.
        // Exactly 0x100000 is still accepted.
        if (!valueOk || value > quint32(kMaxTransferSize)) {
            log(text + QStringLiteral(": bad size"));
            answer(QByteArray(), QByteArray());
            break;
        }
        log(text);
        transferAddress = address;
        transferIsUpload = letter == 'S';
        if (transferIsUpload) {
            transfer = XmodemTransfer::receiving(int(value));
        } else {
            // The memory is copied before the transfer starts, so later writes do not change what
            // is sent. Reading through readByte() also lets the inverted first flash byte show up
            // here.
            QByteArray data;
            data.reserve(int(value));
            for (quint32 i = 0; i < value; ++i)
                data.append(char(readByte(address + i)));
            transfer = XmodemTransfer::sending(data);
        }
        const QByteArray opening = transfer->start();
        if (!opening.isEmpty() && onOutput)
            onOutput(opening);
        break;
    }
    case 'G':
        log(text);
        // Runs before the answer, so in terminal mode the prompt tells the flasher that the copy
        // is done.
        runCode(address);
        answer(QByteArray(), QByteArray());
        break;
    default:
        log(text + QStringLiteral(": unknown command"));
        answer(QByteArray(), QByteArray());
        break;
    }
}

// Called only with a finished transfer. An upload reaches memory here and not block by block, so a
// cancelled one changes nothing.
void SambaMonitor::finishTransfer()
{
    if (transfer->isCancelled()) {
        log(QStringLiteral("transfer cancelled"));
    } else if (transferIsUpload) {
        // Refers to data inside the transfer, which therefore may be reset only after the loop and
        // the log line.
        const QByteArray &data = transfer->data();
        for (int i = 0; i < data.size(); ++i)
            writeByte(transferAddress + quint32(i), quint8(data.at(i)));
        log(QStringLiteral("received %1 bytes at %2").arg(data.size()).arg(hex(transferAddress)));
    }
    transfer.reset();
    if (terminalMode && onOutput)
        onOutput(kLineEnd + kPrompt);
}

void SambaMonitor::runCode(quint32 address)
{
    // Accepts 0x20001000, 0x20001001 and 0x20001020, the last being the slot that holds the stack
    // pointer.
    const bool copyRoutine
        = address == kCopyRoutine + kCopyStackSlot || (address & ~kThumbBit) == kCopyRoutine;
    if (!copyRoutine) {
        log(QStringLiteral("no known code at %1").arg(hex(address)));
        return;
    }
    const quint32 destination = readWord(kCopyRoutine + kCopyDestination);
    const quint32 source = readWord(kCopyRoutine + kCopySource);
    const quint32 words = qMin(readWord(kCopyRoutine + kCopyWords), kMaxCopyWords);
    // Going through writeWord() makes a copy into flash fill the page latch; the flash content
    // changes only with a later page command.
    for (quint32 i = 0; i < words; ++i)
        writeWord(destination + i * kWordBytes, readWord(source + i * kWordBytes));
    log(QStringLiteral("copied %1 words from %2 to %3")
            .arg(words)
            .arg(hex(source), hex(destination)));
}

// Returns null, with the offset untouched, for an address outside both banks, such as 0x20010000.
// Comparing with the base first keeps the unsigned subtraction from wrapping.
QByteArray *SambaMonitor::ramAt(quint32 address, int *offset)
{
    if (address >= kSram0Base && address - kSram0Base < quint32(kSram0Size)) {
        *offset = int(address - kSram0Base);
        return &sram0;
    }
    if (address >= kSram1Base && address - kSram1Base < quint32(kSram1Size)) {
        *offset = int(address - kSram1Base);
        return &sram1;
    }
    return nullptr;
}

quint8 SambaMonitor::readByte(quint32 address)
{
    if (flash.contains(address)) {
        const quint8 byte = flash.readByte(address);
        // Only the value handed out is inverted; the stored flash content stays as it was written.
        return corruptReadback && address == SamFlash::kBase ? quint8(~byte) : byte;
    }
    const bool inBootMemory = address < kBootMemoryEnd;
    if (inBootMemory || (address >= kRomBase && address - kRomBase < kRomSize)) {
        // The monitor runs from ROM, so ROM is what is mapped at 0.
        const quint32 offset = inBootMemory ? address : address - kRomBase;
        // The first word is served low byte first, as 00 10 00 20: offset 1 gives (0x20001000 >>
        // 8) & 0xFF = 0x10. The rest of the ROM reads as zero.
        return offset < quint32(kWordBytes)
            ? quint8((kRomInitialStack >> (offset * kByteBits)) & kByteMask)
            : 0;
    }
    int offset = 0;
    if (QByteArray *ram = ramAt(address, &offset))
        return quint8(ram->at(offset));
    // An address never written reads as 0 and adds no entry to the map.
    return otherMemory.value(address, 0);
}

// Bytes for the flash go into a latch, not into its content. Flash controller registers are not
// recognised here; they respond only to whole words through writeWord().
void SambaMonitor::writeByte(quint32 address, quint8 value)
{
    if (flash.contains(address)) {
        flash.writeLatch(address, value);
        return;
    }
    if (address < kBootMemoryEnd || (address >= kRomBase && address - kRomBase < kRomSize))
        return; // ROM
    int offset = 0;
    if (QByteArray *ram = ramAt(address, &offset))
        (*ram)[offset] = char(value);
    else
        otherMemory.insert(address, value);
}

// Registers come before memory because their values exist only as whole words. Reading a flash
// status register has a side effect: it clears the recorded errors.
quint32 SambaMonitor::readWord(quint32 address)
{
    if (flash.isRegister(address))
        return flash.readRegister(address);
    switch (address) {
    case kCpuIdRegister:
        return kCpuId;
    case kOtherChipIdRegister:
    case kChipIdExtensionRegister:
        return 0;
    case kChipIdRegister:
        return kChipId;
    default:
        break;
    }
    quint32 word = 0;
    for (int i = 0; i < kWordBytes; ++i)
        word |= quint32(readByte(address + quint32(i))) << (i * kByteBits);
    return word;
}

void SambaMonitor::writeWord(quint32 address, quint32 value)
{
    if (flash.isRegister(address)) {
        flash.writeRegister(address, value);
        return;
    }
    if (address == kResetControl) {
        // Needs both the key in the top byte and bit 0: 0xA5000001 resets, 0xA5000004 does not. It
        // only sets a flag, because a handler that calls reset() would clear the input while
        // parseCommands() is still working on it.
        if ((value >> kResetKeyShift) == kResetKey && (value & kResetProcessor))
            resetPending = true;
        return;
    }
    for (int i = 0; i < kWordBytes; ++i)
        writeByte(address + quint32(i), quint8((value >> (i * kByteBits)) & kByteMask));
}

void SambaMonitor::log(const QString &text) const
{
    if (onLog)
        onLog(text);
}
