// The stored bytes of the I/O registers, read and set directly: for code that keeps a
// register's stored value without going through the register's read or write routine.
#pragma once

#include "bus/memory_regions.h"
#include "core/machine_state.h"

namespace io {

inline u16 Stored16(u32 offset) {
    return bus::LoadLe<u16>(&Machine.IoRegisters[offset]);
}
inline u32 Stored32(u32 offset) {
    return bus::LoadLe<u32>(&Machine.IoRegisters[offset]);
}
inline void Store16(u32 offset, u16 value) {
    bus::StoreLe<u16>(&Machine.IoRegisters[offset], value);
}
// An affine reference point register pair: 28 bits, sign-extended from bit 27.
inline i32 StoredReference(u32 lowOffset) {
    return static_cast<i32>(Stored32(lowOffset) << 4) >> 4;
}

} // namespace io
