/*
 * Emulates the flash array, its two controllers and the non-volatile bits. Bytes written to flash
 * addresses gather in the latch of their plane until a command word, arriving through
 * writeRegister(), makes execute() merge them into the array. Each controller has its own latch,
 * lock bits, result and errors, while the non-volatile bits are shared and reached through
 * controller 0 alone. Errors add up until the status register is read.
 */
#include "samflash.h"

#include <QFile>

namespace {

constexpr char kErasedByte = char(0xFF);

// A command word: key in bits 31..24, argument in bits 23..8, command in 7..0.
constexpr quint32 kCommandKey = 0x5A;
constexpr int kKeyShift = 24;
constexpr int kArgumentShift = 8;
constexpr quint32 kArgumentMask = 0xFFFF;
constexpr quint32 kCommandMask = 0xFF;

// The order matters: execute() tests for page commands and non-volatile bit commands as ranges of
// these values.
enum FlashCommand : quint32 {
    GetDescriptor = 0x00,
    WritePage = 0x01,
    WritePageAndLock = 0x02,
    EraseWritePage = 0x03,
    EraseWritePageAndLock = 0x04,
    EraseAll = 0x05,
    SetLockBit = 0x08,
    ClearLockBit = 0x09,
    GetLockBits = 0x0A,
    SetNonVolatileBit = 0x0B,
    ClearNonVolatileBit = 0x0C,
    GetNonVolatileBits = 0x0D,
};

// Page 130 of a plane lies in region 130 / 64 = 2, so its lock bit is 1 << 2 = 4.
constexpr int kPagesPerLockRegion = 64; // 16 KB lock regions
constexpr int kNonVolatileBitCount = 3; // security, boot mode, boot plane

QString hex(quint32 value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// A new flash is fully erased, has no pages latched and is set to boot from flash.
SamFlash::SamFlash()
    : memory(kSize, kErasedByte)
    , nonVolatileBits(1u << kBootFromFlashBit)
{
    for (Controller &controller : controllers)
        controller.latch = QByteArray(kPageSize, kErasedByte);
}

// The lower bound is tested first, since the unsigned subtraction would wrap for smaller
// addresses.
bool SamFlash::contains(quint32 address) const
{
    return address >= kBase && address - kBase < quint32(kSize);
}

quint8 SamFlash::readByte(quint32 address) const
{
    return quint8(memory.at(int(address - kBase)));
}

// The address must lie in the flash, because the result is used as an index into the controllers.
int SamFlash::planeOf(quint32 address)
{
    return int((address - kBase) / quint32(kPagesPerPlane * kPageSize));
}

// Only the offset within the page is kept. Which page gets the bytes is decided by the later
// command, so writes to different pages of a plane before that command overwrite each other.
void SamFlash::writeLatch(quint32 address, quint8 value)
{
    controllers[size_t(planeOf(address))].latch[int((address - kBase) % kPageSize)] = char(value);
}

bool SamFlash::isRegister(quint32 address) const
{
    return (address >= kController0 && address < kController0 + kRegisterSpan)
        || (address >= kController1 && address < kController1 + kRegisterSpan);
}

// Expects an address that isRegister() accepts, as anything below the second controller is taken
// for the first. It cannot be const, since reading the status clears the errors.
quint32 SamFlash::readRegister(quint32 address)
{
    const int plane = address >= kController1 ? 1 : 0;
    Controller &controller = controllers[size_t(plane)];
    switch (address - (plane == 0 ? kController0 : kController1)) {
    case kModeRegister:
        return controller.mode;
    case kStatusRegister: {
        // Commands complete at once; error bits are reported once.
        const quint32 status = kStatusReady | controller.errors;
        controller.errors = 0;
        return status;
    }
    case kResultRegister:
        return controller.result;
    default:
        return 0; // the command register reads as zero
    }
}

void SamFlash::writeRegister(quint32 address, quint32 value)
{
    const int plane = address >= kController1 ? 1 : 0;
    switch (address - (plane == 0 ? kController0 : kController1)) {
    case kModeRegister:
        // The mode is stored to be read back and influences nothing else here.
        controllers[size_t(plane)].mode = value;
        break;
    case kCommandRegister:
        execute(plane, value);
        break;
    default:
        break; // read-only registers
    }
}

void SamFlash::execute(int plane, quint32 command)
{
    Controller &controller = controllers[size_t(plane)];
    // For example, 0x5A000503 splits into key 0x5A, argument 5 and command 3: erase and write page
    // 5.
    const quint32 code = command & kCommandMask;
    const quint32 argument = (command >> kArgumentShift) & kArgumentMask;
    const QString prefix = QStringLiteral("EEFC%1 %2: ").arg(plane).arg(hex(command));
    // The checks run before anything is changed, so a refused command leaves only an error bit and
    // a log line.
    if ((command >> kKeyShift) != kCommandKey) {
        controller.errors |= kStatusCommandError;
        describe(prefix + QStringLiteral("wrong key"));
        return;
    }
    const bool pageCommand = code >= WritePage && code <= EraseWritePageAndLock;
    if ((pageCommand || code == SetLockBit || code == ClearLockBit)
        && argument >= quint32(kPagesPerPlane)) {
        controller.errors |= kStatusCommandError;
        describe(prefix + QStringLiteral("page out of range"));
        return;
    }
    const bool nonVolatileCommand = code >= SetNonVolatileBit && code <= GetNonVolatileBits;
    // Bounds the argument for the shifts below. Reading the bits passes the same check, so it too
    // is refused on controller 1.
    if (nonVolatileCommand && (plane != 0 || argument >= quint32(kNonVolatileBitCount))) {
        controller.errors |= kStatusCommandError;
        describe(prefix + QStringLiteral("no such non-volatile bit"));
        return;
    }

    const int page = int(argument);
    const quint32 regionBit = 1u << (page / kPagesPerLockRegion);
    switch (code) {
    case WritePage:
    case WritePageAndLock:
    case EraseWritePage:
    case EraseWritePageAndLock:
        // Returning before writePage() leaves the latch filled as well as the page unchanged.
        if (isLocked(plane, page)) {
            controller.errors |= kStatusLockError;
            describe(prefix + QStringLiteral("page %1 is locked").arg(page));
            return;
        }
        writePage(plane, page, code == EraseWritePage || code == EraseWritePageAndLock);
        if (code == WritePageAndLock || code == EraseWritePageAndLock)
            controller.lockBits |= regionBit;
        describe(prefix + QStringLiteral("write page %1").arg(plane * kPagesPerPlane + page));
        break;
    case EraseAll:
        // A single locked region refuses the erase of the whole plane.
        if (controller.lockBits != 0) {
            controller.errors |= kStatusLockError;
            describe(prefix + QStringLiteral("erase refused: locked regions"));
            return;
        }
        eraseAll(plane);
        describe(prefix + QStringLiteral("erase plane %1").arg(plane));
        break;
    case SetLockBit:
        controller.lockBits |= regionBit;
        describe(prefix + QStringLiteral("lock page %1").arg(page));
        break;
    case ClearLockBit:
        controller.lockBits &= ~regionBit;
        describe(prefix + QStringLiteral("unlock page %1").arg(page));
        break;
    case GetLockBits:
        // The result stays in its register until another query replaces it. Queries are not
        // logged.
        controller.result = controller.lockBits;
        break;
    case SetNonVolatileBit:
        nonVolatileBits |= 1u << argument;
        describe(prefix + QStringLiteral("set non-volatile bit %1").arg(argument));
        break;
    case ClearNonVolatileBit:
        nonVolatileBits &= ~(1u << argument);
        describe(prefix + QStringLiteral("clear non-volatile bit %1").arg(argument));
        break;
    case GetNonVolatileBits:
        controller.result = nonVolatileBits;
        break;
    case GetDescriptor:
        controller.result = 0; // the descriptor is not simulated
        break;
    default:
        controller.errors |= kStatusCommandError;
        describe(prefix + QStringLiteral("unknown command"));
        break;
    }
}

// Merges the latch into the page with a bitwise AND: old 0xF0 and latched 0x3C give 0x30, or 0x3C
// when the page is erased first. The caller has already checked the page range and the lock.
void SamFlash::writePage(int plane, int pageInPlane, bool eraseFirst)
{
    Controller &controller = controllers[size_t(plane)];
    const int start = (plane * kPagesPerPlane + pageInPlane) * kPageSize;
    for (int i = 0; i < kPageSize; ++i) {
        // Programming clears bits; only an erase sets them again.
        const char old = eraseFirst ? kErasedByte : memory.at(start + i);
        memory[start + i] = char(old & controller.latch.at(i));
    }
    // With 0xFF as the idle value, bytes not written before the next command leave the old content
    // alone.
    controller.latch.fill(kErasedByte);
}

// Replaces the content with a block of equal length, so the array keeps its size. The latch, lock
// bits and non-volatile bits are not touched.
void SamFlash::eraseAll(int plane)
{
    const int planeSize = kPagesPerPlane * kPageSize;
    memory.replace(plane * planeSize, planeSize, QByteArray(planeSize, kErasedByte));
}

bool SamFlash::isLocked(int plane, int pageInPlane) const
{
    return controllers[size_t(plane)].lockBits & (1u << (pageInPlane / kPagesPerLockRegion));
}

bool SamFlash::bootFromFlash() const
{
    return nonVolatileBits & (1u << kBootFromFlashBit);
}

// Changes the bit directly, without a command word and without a log line.
void SamFlash::setBootFromFlash(bool on)
{
    if (on)
        nonVolatileBits |= 1u << kBootFromFlashBit;
    else
        nonVolatileBits &= ~(1u << kBootFromFlashBit);
}

// Writes only the flash content, replacing an existing file; a short write counts as failure, like
// a failed open.
bool SamFlash::saveTo(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(memory) == memory.size();
}

void SamFlash::describe(const QString &text) const
{
    if (onCommand)
        onCommand(text);
}
