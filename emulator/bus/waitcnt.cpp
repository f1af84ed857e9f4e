// Cartridge wait states and the EWRAM wait control, turned into AccessCycles entries.
#include "bus/waitcnt.h"

#include "core/machine_state.h"

namespace {

// First-access cycles by the two-bit code of each wait state (and of SRAM).
constexpr u8 kFirstAccess[4] = {4, 3, 2, 8};

struct WaitState {
    u32 firstShift;  // two-bit first-access code
    u32 secondBit;   // second-access bit
    u8 slowSecond;   // second-access cycles when that bit is 0 (it gives 1 when set)
    u32 firstRegion; // the wait state serves this region and the next
};

constexpr WaitState kWaitStates[3] = {{2, 4, 2, 8}, {5, 7, 4, 10}, {8, 10, 8, 12}};

void SetRegionCosts(u32 region, u32 n32, u32 s32, u32 n16, u32 s16) {
    Machine.AccessCycles[N32][region] = static_cast<u8>(n32);
    Machine.AccessCycles[S32][region] = static_cast<u8>(s32);
    Machine.AccessCycles[N16][region] = static_cast<u8>(n16);
    Machine.AccessCycles[S16][region] = static_cast<u8>(s16);
}

} // namespace

void ApplyWaitcntCosts(u16 waitcnt) {
    for (const WaitState& state : kWaitStates) {
        u32 first = kFirstAccess[(waitcnt >> state.firstShift) & 3];
        u32 second = (waitcnt >> state.secondBit) & 1 ? 1 : state.slowSecond;
        for (u32 region = state.firstRegion; region < state.firstRegion + 2; ++region) {
            SetRegionCosts(region, first + second + 2, (second + 1) * 2, first + 1, second + 1);
        }
    }
    u32 sram = kFirstAccess[waitcnt & 3];
    for (u32 region = 14; region <= 15; ++region) {
        SetRegionCosts(region, 4 * sram, 4 * sram, 2 * sram, 2 * sram);
    }
}

void ApplyMemControlCosts(u8 top) {
    u32 waits = 15 - (top & 0xF);
    SetRegionCosts(2, (waits + 1) * 2, (waits + 1) * 2, waits + 1, waits + 1);
}
