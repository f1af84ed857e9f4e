// The real-time clock chip on the cartridge's GPIO port: a serial device on three pins
// (bit 0 SCK, bit 1 SIO, bit 2 CS) that keeps the date and the time in BCD.
#pragma once

#include "core/types.h"

constexpr u8 kPinSck = 0x1;
constexpr u8 kPinSio = 0x2;
constexpr u8 kPinCs = 0x4;

// Control register bits the game can set (bit 6: 24-hour mode), and the value of a new chip.
constexpr u8 kRtcControlMask = 0x6A;
constexpr u8 kRtcControl24Hour = 0x40;

// The pins the console drives changed from `before` to `after`.
void RtcPinsChanged(u8 before, u8 after);
// The level the chip drives on SIO, in bit 1.
u8 RtcSioLevel();
