// Idle loops across slices. Devices end a slice at every timer event and line boundary, so a
// program waiting for the next frame meets its wait loop again in hundreds of slices per frame.
// One pass of the proven loop is recorded instruction by instruction; a slice that starts
// anywhere inside the loop is then charged without interpreting, and ends on the instruction
// and cycle where the interpreted passes would have ended it.
#pragma once

#include "core/types.h"

// At the start of a slice: true when the slice was used up in the proven loop (replayed, or
// run a pass at a time to prove the loop again for values that changed between slices). False
// when the CPU is elsewhere or the loop no longer waits; the slice then goes on from the state
// the CPU is in.
bool ResumeIdlePass();
void ForgetIdlePass();

// The proven loop, from the watcher: its head (0 when there is none), branch and CPSR.
struct ProvenLoop {
    u32 head;
    u32 branch;
    u32 cpsr;
};
ProvenLoop CurrentIdleProof();
// The proof still holds: the loop's reads give the values they gave, and the bus costs and the
// free-instruction count are as they were.
bool IdleProofHolds(u32 head, u32 branch);
// With the CPU on the proven loop's head after a pass of passCost cycles that came back to the
// state it began in: proves the loop again for that state and the values it reads now.
bool ReproveIdleLoop(i32 passCost);
void CountSkippedPasses(u32 passes);
