// The register table of the I/O file: one read and one write routine per halfword of
// 0x000-0x3FE. Each device file lists its registers as spans; the dispatch in
// io_registers.cpp expands them into the dense table once.
#pragma once

#include "bus/io_memory.h"

#include <span>

// Handlers receive the register's own offset (address & 0x3FE), mirrors already folded.
using IoReadFn = u16 (*)(u32 offset);
using IoWriteFn = void (*)(u32 offset, u16 value);

// Halfwords first..last (inclusive, both even) served by the same pair of routines.
struct IoRegisterSpan {
    u32 first;
    u32 last;
    IoReadFn read;
    IoWriteFn write;
};

constexpr u32 kIoTableSize = 0x200; // halfwords of 0x000-0x3FE

// The register lists of the device files.
std::span<const IoRegisterSpan> VideoRegisterSpans();
std::span<const IoRegisterSpan> SoundRegisterSpans();
std::span<const IoRegisterSpan> DmaRegisterSpans();
std::span<const IoRegisterSpan> TimerRegisterSpans();
std::span<const IoRegisterSpan> SerialRegisterSpans();
std::span<const IoRegisterSpan> SystemRegisterSpans();

// Number of halfword slots that more than one span claims (0 in a sound table).
u32 IoTableConflicts();

namespace io {

// The common register shapes: stored and read back through a fixed mask.
inline u16 ReadStored(u32 offset) {
    return Stored16(offset);
}
inline u16 ReadZero(u32) {
    return 0;
}
template <u16 Mask> u16 ReadMasked(u32 offset) {
    return Stored16(offset) & Mask;
}

inline void WriteStore(u32 offset, u16 value) {
    Store16(offset, value);
}
inline void WriteIgnore(u32, u16) {}
template <u16 Mask> void WriteMasked(u32 offset, u16 value) {
    Store16(offset, value & Mask);
}

} // namespace io
