// The serial registers and transfers without a partner. Normal mode on the internal clock
// shifts 8 or 32 bits at 256 KHz or 2 MHz and reads the idle (high) line; a multi-player
// parent clocks its own slot and the three children's, which stay empty. Everything else
// (external clock, UART, general-purpose and JOY bus) waits for a partner and never ends.
#include "bus/serial.h"

#include "bus/device_events.h"
#include "bus/interrupts.h"
#include "bus/io_register_table.h"

using namespace io;

namespace {

constexpr u32 kSiodata32 = 0x120; // SIOMULTI0-3 in multi-player mode
constexpr u32 kSiocnt = 0x128;
constexpr u32 kSiodata8 = 0x12A; // SIOMLT_SEND in multi-player mode
constexpr u32 kRcnt = 0x134;

constexpr u16 kInternalClock = 0x0001;
constexpr u16 kFastClock = 0x0002; // 2 MHz instead of 256 KHz
constexpr u16 kStart = 0x0080;
constexpr u16 kIrqEnable = 0x4000;
// Multi-player SIOCNT bits 2-6 are the port's status: SI (child), SD (all ready), the ID
// and the error flag. Alone, the parent keeps ID 0, sees no one ready, and flags the error
// of the slots that nobody answered.
constexpr u16 kMultiPlayerStatus = 0x007C;
constexpr u16 kAloneAfterTransfer = 0x0040;

enum class Mode { Normal8, Normal32, MultiPlayer, WaitsForPartner };

Mode ModeOf(u16 siocnt) {
    if (Stored16(kRcnt) & 0x8000) {
        return Mode::WaitsForPartner; // general-purpose and JOY bus
    }
    constexpr Mode kModes[4] = {Mode::Normal8, Mode::Normal32, Mode::MultiPlayer, Mode::WaitsForPartner};
    return kModes[(siocnt >> 12) & 3];
}

// Cycles per bit at 9600, 38400, 57600 and 115200 baud.
constexpr i32 kBaudCycles[4] = {1748, 437, 291, 146};
// A multi-player slot is a start bit, 16 data bits and a stop bit; the parent clocks four.
constexpr i32 kMultiPlayerBits = 4 * 18;

// The length of a transfer started with this SIOCNT; 0 when it waits for an outside clock.
i32 TransferCycles(u16 siocnt) {
    switch (ModeOf(siocnt)) {
    case Mode::Normal8:
    case Mode::Normal32: {
        if (!(siocnt & kInternalClock)) {
            return 0;
        }
        i32 bits = ModeOf(siocnt) == Mode::Normal8 ? 8 : 32;
        return bits * ((siocnt & kFastClock) ? 8 : 64);
    }
    case Mode::MultiPlayer:
        return kMultiPlayerBits * kBaudCycles[siocnt & 3];
    case Mode::WaitsForPartner:
        break;
    }
    return 0;
}

void FinishTransfer() {
    u16 siocnt = Stored16(kSiocnt);
    switch (ModeOf(siocnt)) {
    case Mode::Normal8:
        Store16(kSiodata8, static_cast<u16>(Stored16(kSiodata8) | 0x00FF));
        break;
    case Mode::Normal32:
        Store16(kSiodata32, 0xFFFF);
        Store16(kSiodata32 + 2, 0xFFFF);
        break;
    case Mode::MultiPlayer:
        Store16(kSiodata32, Stored16(kSiodata8)); // the parent's own slot
        for (u32 child = 1; child < 4; ++child) {
            Store16(kSiodata32 + 2 * child, 0xFFFF);
        }
        siocnt = static_cast<u16>((siocnt & ~kMultiPlayerStatus) | kAloneAfterTransfer);
        break;
    case Mode::WaitsForPartner:
        break; // switched away while clocking: the bits shifted so far are lost
    }
    Store16(kSiocnt, static_cast<u16>(siocnt & ~kStart));
    if (siocnt & kIrqEnable) {
        RaiseIrq(0x0080);
    }
}

// Bit 7 set starts a transfer, cleared cancels one. The multi-player status bits are
// read-only; outside that mode bits 2 and 4-6 read 0.
void WriteSiocnt(u32 offset, u16 value) {
    u16 old = Stored16(offset);
    bool multiPlayer = ModeOf(value) == Mode::MultiPlayer;
    u16 writable = multiPlayer ? 0x7083 : 0x708B;
    u16 siocnt = static_cast<u16>((value & writable) | (multiPlayer ? old & kMultiPlayerStatus : 0));
    i32 cycles = (siocnt & kStart) ? TransferCycles(siocnt) : 0;
    bool starts = cycles != 0 && !SerialTransferRunning();
    bool cancels = !(siocnt & kStart) && SerialTransferRunning();
    if (!starts && !cancels) {
        Store16(offset, siocnt);
        return;
    }
    // The end of the transfer is a device event: the schedule is brought up to now first.
    CatchUpDevices();
    Store16(offset, siocnt);
    Machine.Io.SerialCycles = cycles;
    RescheduleDevices(kWriteMarkerThreshold);
}

constexpr IoRegisterSpan kSerialRegisters[] = {
    {kSiodata32, 0x126, ReadStored, WriteStore},         // SIODATA32, SIOMULTI0-3
    {kSiocnt, kSiocnt, ReadMasked<0x70FF>, WriteSiocnt}, // SIOCNT
    {kSiodata8, kSiodata8, ReadStored, WriteStore},      // SIODATA8, SIOMLT_SEND
    {0x12C, 0x12E, ReadStored, WriteStore},              // unused serial halfwords
};

} // namespace

void AdvanceSerial(i32 cycles) {
    i32& left = Machine.Io.SerialCycles;
    if (left <= 0 || cycles <= 0) {
        return;
    }
    left = cycles < left ? left - cycles : 0;
    if (left == 0) {
        FinishTransfer();
    }
}

bool SerialTransferRunning() {
    return Machine.Io.SerialCycles > 0;
}

std::span<const IoRegisterSpan> SerialRegisterSpans() {
    return kSerialRegisters;
}
