#pragma once

// The embedded flash of the controller's processor (a SAM3X8E): 512 KB at
// 0x80000 in 2048 pages of 256 bytes, split into two planes of 1024 pages,
// each run by its own enhanced flash controller (EEFC0 at 0x400E0A00 for
// the first plane, EEFC1 at 0x400E0C00 for the second).
//
// Writing works as on the chip: words written into a plane's address range
// land in that controller's page latch (the offset within the page selects
// the position), and a "write page" command naming a page number copies the
// latch into that page. "Erase and write page" erases first; a plain
// "write page" can only clear bits, as real flash does. The controllers also
// hold the lock bits and, on the first controller, the general-purpose
// non-volatile bits, among them bit 1: boot from flash instead of the ROM's
// boot loader.

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

class SamFlash
{
public:
    static constexpr quint32 kBase = 0x00080000;
    static constexpr int kPageSize = 256;
    static constexpr int kPageCount = 2048;
    static constexpr int kPlaneCount = 2;
    static constexpr int kPagesPerPlane = kPageCount / kPlaneCount;
    static constexpr int kSize = kPageSize * kPageCount;

    static constexpr quint32 kController0 = 0x400E0A00;
    static constexpr quint32 kController1 = 0x400E0C00;
    // Register offsets within a controller.
    static constexpr quint32 kModeRegister = 0x0; // FMR
    static constexpr quint32 kCommandRegister = 0x4; // FCR
    static constexpr quint32 kStatusRegister = 0x8; // FSR
    static constexpr quint32 kResultRegister = 0xC; // FRR
    static constexpr quint32 kRegisterSpan = 0x10;

    // Status bits.
    static constexpr quint32 kStatusReady = 0x1; // FRDY
    static constexpr quint32 kStatusCommandError = 0x2; // FCMDE
    static constexpr quint32 kStatusLockError = 0x4; // FLOCKE

    // Non-volatile bits.
    static constexpr int kSecurityBit = 0;
    static constexpr int kBootFromFlashBit = 1;

    // Erased, with boot-from-flash set: the controller runs its firmware.
    SamFlash();

    // The flash's address range.
    bool contains(quint32 address) const;
    quint8 readByte(quint32 address) const;
    // A byte written into the flash's address range: goes to a page latch.
    void writeLatch(quint32 address, quint8 value);

    // Controller registers: true when `address` is one of them.
    bool isRegister(quint32 address) const;
    quint32 readRegister(quint32 address);
    void writeRegister(quint32 address, quint32 value);

    bool bootFromFlash() const;
    void setBootFromFlash(bool on);

    const QByteArray &content() const { return memory; }
    bool saveTo(const QString &path) const;

    // Each executed controller command is described here (for the boot log).
    std::function<void(const QString &)> onCommand;

private:
    struct Controller
    {
        quint32 mode = 0;
        quint32 result = 0;
        quint32 errors = 0; // error bits, cleared when the status is read
        quint32 lockBits = 0; // one bit per lock region of the plane
        QByteArray latch;
    };

    static int planeOf(quint32 address);
    void execute(int plane, quint32 command);
    void writePage(int plane, int pageInPlane, bool eraseFirst);
    void eraseAll(int plane);
    bool isLocked(int plane, int pageInPlane) const;
    void describe(const QString &text) const;

    QByteArray memory;
    std::array<Controller, kPlaneCount> controllers;
    quint32 nonVolatileBits;
};
