// The DMA controller: arming by start timing, transfer passes inside the CPU budget.
#pragma once

#include "core/types.h"

// Arms a channel (0-3), or with 5 and 6 asks channels 1 and 2 for a sound FIFO refill.
void RunDma(u32 code);
// Moves data for the armed channels; called by the run loop at the start of a slice.
void DmaPass();

// Register layout of channel n, offsets from 0x04000000.
constexpr u32 DmaBase(u32 channel) {
    return 0xB0 + 12 * channel;
}
constexpr u32 DmaControlOffset(u32 channel) {
    return DmaBase(channel) + 10;
}
// Writable bits of the high halves of SAD and DAD, of CNT_L and of CNT_H.
constexpr u16 DmaSourceHighMask(u32 channel) {
    return channel == 0 ? 0x07FF : 0x0FFF;
}
constexpr u16 DmaDestHighMask(u32 channel) {
    return channel == 3 ? 0x0FFF : 0x07FF;
}
constexpr u16 DmaCountMask(u32 channel) {
    return channel == 3 ? 0xFFFF : 0x3FFF;
}
constexpr u16 DmaControlMask(u32 channel) {
    return channel == 3 ? 0xFFE0 : 0xF7E0;
}
// RunFlags bit of an armed channel (one of kRunFlagsDmaArmed).
constexpr u8 DmaArmedFlag(u32 channel) {
    return static_cast<u8>(4u << channel);
}
// The internal destination as the registers give it (also the reload of control 3).
u32 DmaRegisterDest(u32 channel);
