// The cartridge's GPIO port at 0x080000C4-0x080000C9 and the real-time clock chip on it.
// Plain data inside BackupState, so that a copy of the emulated state carries the clock.
#pragma once

#include "core/types.h"

struct RtcState {
    u8 Phase;          // RtcPhase: idle, command bits, data to the chip, data from the chip
    u8 Command;        // the command byte, taken most significant bit first
    u8 BitIndex;       // bits of the current byte done
    u8 ByteIndex;      // bytes of the current transfer done
    u8 ByteCount;      // bytes the command moves
    u8 Bytes[7];       // data of the command, least significant bit of each byte first on the wire
    u8 SioOut;         // the level the chip drives on SIO (bit 1) while it sends
    u8 Control;        // the chip's control register; bit 6 selects the 24-hour mode
    i64 ClockOffset;   // seconds between the game's clock and the host's local time
    bool ClockChanged; // a game write to the clock not yet in the clock file
};

struct CartridgePortState {
    bool Present;  // a GPIO device answers: the game-code table says so, or the game enabled it
    u8 Data;       // 0x080000C4, last written
    u8 Direction;  // 0x080000C6: bit set = the console drives the pin
    u8 Control;    // 0x080000C8: bit 0 = the registers can be read back
    u8 PinsDriven; // Data & Direction as the clock chip last saw them
    RtcState Rtc;
};
