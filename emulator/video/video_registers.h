// Display register offsets and the small helpers the renderer uses to read them.
#pragma once

#include "bus/io_memory.h"
#include "core/machine_state.h"

#include <cstring>

namespace video {

constexpr u32 kDispcnt = 0x00;
constexpr u32 kVcount = 0x06;
constexpr u32 kBgControl = 0x08; // + 2b
constexpr u32 kBgScroll = 0x10;  // + 4b: HOFS, then VOFS
constexpr u32 kBg2Params = 0x20; // PA, PB, PC, PD; BG3's at + 0x10
constexpr u32 kBg2X = 0x28;
constexpr u32 kBg2Y = 0x2C;
constexpr u32 kWin0H = 0x40;
constexpr u32 kWin1H = 0x42;
constexpr u32 kWin0V = 0x44;
constexpr u32 kWin1V = 0x46;
constexpr u32 kWinIn = 0x48;
constexpr u32 kWinOut = 0x4A;
constexpr u32 kMosaic = 0x4C;
constexpr u32 kBldcnt = 0x50;

constexpr u32 kWindowsOn = 0xE000; // DISPCNT bits 13-15
constexpr u32 kEffectAlpha = 1;

inline u16 Reg16(u32 offset) {
    return io::Stored16(offset);
}

inline u32 Reg32(u32 offset) {
    return io::Stored32(offset);
}

inline u32 Vcount() {
    return Reg16(kVcount);
}
inline u32 BlendEffect() {
    return (Reg16(kBldcnt) >> 6) & 3;
}

// Loads from Vram that yield 0 for any byte beyond its end: tile numbers near the top of
// the range can point past the 96 KB.
template <typename T> inline T VramLoad(u32 offset) {
    // Callers load naturally aligned units, so a unit is either wholly inside or wholly beyond.
    T v = 0;
    if (offset + sizeof(T) <= kVramSize) {
        std::memcpy(&v, &Machine.Vram[offset], sizeof(T));
    }
    return v;
}

// Mosaic block sizes from MOSAIC: background (Obj = false) or object fields.
template <bool Obj> inline u32 MosaicWidth() {
    return ((Reg16(kMosaic) >> (Obj ? 8 : 0)) & 15) + 1;
}

template <bool Obj> inline u32 MosaicHeight() {
    return ((Reg16(kMosaic) >> (Obj ? 12 : 4)) & 15) + 1;
}

} // namespace video
