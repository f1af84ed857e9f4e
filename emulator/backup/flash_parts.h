// The Flash chips the emulator can report when a game identifies its chip (command 0x90):
// maker byte at offset 0, device byte at offset 1. The launcher offers the 512 Kbit parts;
// the choice reaches the emulator as FlashIdSetting (maker in the low byte, device in the high).
#pragma once

#include "core/types.h"

struct FlashPart {
    const char* menuName; // the launcher's item
    const char* caption;
    u8 maker;
    u8 device;
};

constexpr u16 FlashIdWord(u8 maker, u8 device) {
    return static_cast<u16>(maker | device << 8);
}

// The first four are the makers of the launcher's original list, with their JEDEC maker codes;
// no cartridge carried their parts, so save libraries turn them down as they would on such a
// cartridge. The other four are the 512 Kbit parts that cartridges did carry.
inline constexpr FlashPart kFlashParts[] = {
    {"AMD1", "AMD", 0x01, 0x20},
    {"INTEL1", "INTEL", 0x89, 0xB8},
    {"SAMSUMG1", "SAMSUNG", 0xEC, 0x20},
    {"FUJI1", "FUJITSU", 0x04, 0x20},
    {"PANASONIC1", "Panasonic", 0x32, 0x1B},
    {"ATMEL1", "Atmel", 0x1F, 0x3D},
    {"SST1", "SST", 0xBF, 0xD4},
    {"MACRONIX1", "Macronix", 0xC2, 0x1C},
};

// Reported when no part is chosen (FlashIdSetting 0): one that every common library accepts.
inline constexpr u16 kDefaultFlashId = FlashIdWord(0x32, 0x1B);
// The 1 Mbit chips: a Macronix part when Macronix is the chosen maker, else the other common
// 1 Mbit part (0x62/0x13).
inline constexpr u8 kMakerMacronix = 0xC2;
inline constexpr u8 kMakerAtmel = 0x1F;
inline constexpr u16 kFlash1MMacronixId = FlashIdWord(0xC2, 0x09);
inline constexpr u16 kFlash1MCommonId = FlashIdWord(0x62, 0x13);
