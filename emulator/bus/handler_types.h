// Shapes of the bus handlers: full 32-bit address in, value of the access width out (or in).
#pragma once

#include "core/types.h"

using Read8Handler = u8 (*)(u32 address);
using Read16Handler = u16 (*)(u32 address);
using Read32Handler = u32 (*)(u32 address);
using Write8Handler = void (*)(u32 address, u8 value);
using Write16Handler = void (*)(u32 address, u16 value);
using Write32Handler = void (*)(u32 address, u32 value);

// Region of a bus address: bits 27-24 (bits 31-28 are ignored by the bus).
constexpr u32 RegionOf(u32 address) {
    return (address >> 24) & 15;
}
