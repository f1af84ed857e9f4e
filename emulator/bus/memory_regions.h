// Handler templates of the plain memory regions. Each instantiation fixes its buffer and
// mask, so an access is one masked load or store with no run-time tests.
#pragma once

#include "core/machine_state.h"
#include "core/memory_writes.h"

#include <cstring>

namespace bus {

template <typename T> inline T LoadLe(const u8* p) {
    T v;
    std::memcpy(&v, p, sizeof(T)); // the host is little-endian, like the emulated machine
    return v;
}

template <typename T> inline void StoreLe(u8* p, T v) {
    std::memcpy(p, &v, sizeof(T));
}

// A buffer of MachineState reached by masking the address; T is the access width.
template <auto Buffer, u32 Mask, typename T> T RamRead(u32 address) {
    return LoadLe<T>(&(Machine.*Buffer)[address & Mask & ~u32(sizeof(T) - 1)]);
}

template <auto Buffer, u32 Mask, typename T> void RamWrite(u32 address, T value) {
    StoreLe<T>(&(Machine.*Buffer)[address & Mask & ~u32(sizeof(T) - 1)], value);
}

// OAM stores are counted for the renderer's sprite index.
template <typename T> void OamWrite(u32 address, T value) {
    RamWrite<&MachineState::Oam, 0x3FF, T>(address, value);
    ++MemoryWrites.Oam;
}

// The upper 32 KB of every 128 KB VRAM window mirror 0x10000-0x17FFF.
inline u32 VramOffset(u32 address) {
    u32 o = address & 0x1FFFF;
    return o > 0x17FFF ? o & 0x17FFF : o;
}

template <typename T> T VramRead(u32 address) {
    return LoadLe<T>(&Machine.Vram[VramOffset(address & ~u32(sizeof(T) - 1))]);
}

template <typename T> void VramWrite(u32 address, T value) {
    StoreLe<T>(&Machine.Vram[VramOffset(address & ~u32(sizeof(T) - 1))], value);
}

// Byte writes to VRAM land in both bytes of the halfword.
inline void VramWrite8(u32 address, u8 value) {
    StoreLe<u16>(&Machine.Vram[VramOffset(address & ~1u)], static_cast<u16>(value * 0x101));
}

// Cartridge image as the bus sees it; the mask is chosen by RomUnits when the tables are built.
template <u32 Mask, typename T> T CartridgeRead(u32 address) {
    return LoadLe<T>(&Machine.RomView[address & Mask & ~u32(sizeof(T) - 1)]);
}

template <typename T> T ReadZero(u32) {
    return 0;
}

template <typename T> void IgnoreWrite(u32, T) {}

} // namespace bus
