// Idle-loop skipping: a short backward loop that only reads memory which cannot change inside
// the running slice, and that comes back to its head with the same registers and flags, would
// repeat itself unchanged until the slice ends. Its remaining passes are charged at once.
#pragma once

#include "core/types.h"

// Every taken branch passes its own address; only a jump back by at most kIdleLoopSpan bytes
// is a candidate, which one unsigned compare tells (a forward jump wraps to a large distance).
constexpr u32 kIdleLoopSpan = 32;

void WatchIdleLoop(u32 branchAddress);

// Every pipeline refill (jump, exception entry) counts here, so that a pass of a watched loop
// is known to have taken no other way than its own branch.
extern u32 PipelineRefills;

[[gnu::always_inline]] inline void NoteTakenBranch(u32 branchAddress, u32 target) {
    if (branchAddress - target <= kIdleLoopSpan) {
        WatchIdleLoop(branchAddress);
    }
}

// Forgets the loop being watched: called at the start of every slice, since devices change
// memory and raise interrupts only between slices.
void ForgetIdleLoop();
// Also forgets the loops found not to be idle: called once per frame.
void ResetIdleLoops();
// Passes charged without running them since the program started (for tests and profiling).
u64 IdleLoopPassesSkipped();
