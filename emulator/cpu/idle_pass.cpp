// The recorded pass of the proven idle loop and its replay at the start of a slice.
#include "cpu/idle_pass.h"

#include "cpu/code_fetch.h"
#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"
#include "cpu/idle_loop.h"

#include <cstring>

namespace {

// The CPU state at a point of the pass: everything an instruction of an idle loop can change.
struct PassPoint {
    u32 regs[16];
    u32 cpsr;
    u32 prefetch[2];
    u32 prefetchIndex;
    i32 cost; // cycles of the instruction that leads to the next point
};

// Point 0 is the loop's head, reached by its backward branch; point i follows i instructions.
// A pass is kept only for the current proof: every new proof forgets it.
struct Pass {
    u32 head = 0; // 0: nothing recorded
    u32 branch = 0;
    u32 count = 0;
    i32 cost = 0;
    PassPoint points[kIdleLoopSpan / 2 + 1];
};

Pass pass;

void Capture(PassPoint& point) {
    const CpuState& cpu = Machine.Cpu;
    std::memcpy(point.regs, cpu.Regs, sizeof(point.regs));
    point.cpsr = cpu.Cpsr;
    std::memcpy(point.prefetch, cpu.Prefetch.Arm, sizeof(point.prefetch));
    point.prefetchIndex = cpu.PrefetchIndex;
}

bool Matches(const PassPoint& point) {
    const CpuState& cpu = Machine.Cpu;
    return std::memcmp(point.regs, cpu.Regs, sizeof(point.regs)) == 0 && point.cpsr == cpu.Cpsr &&
           std::memcmp(point.prefetch, cpu.Prefetch.Arm, sizeof(point.prefetch)) == 0 &&
           point.prefetchIndex == cpu.PrefetchIndex;
}

// Charges the slice from point `at` on: to the end of the pass under way, whole passes, then
// into the last one, which ends after the instruction that uses the slice up.
void Replay(u32 at) {
    MachineState& m = Machine;
    i32 counter = m.SliceCounter;
    while (at != 0 && counter > 0) {
        counter -= pass.points[at].cost;
        at = at + 1 == pass.count ? 0 : at + 1;
    }
    if (counter > pass.cost) {
        const i32 passes = (counter - 1) / pass.cost;
        counter -= passes * pass.cost;
        CountSkippedPasses(static_cast<u32>(passes));
    }
    while (counter > 0) {
        counter -= pass.points[at].cost;
        at = at + 1 == pass.count ? 0 : at + 1;
    }
    const PassPoint& point = pass.points[at];
    CpuState& cpu = m.Cpu;
    std::memcpy(cpu.Regs, point.regs, sizeof(point.regs));
    std::memcpy(cpu.Prefetch.Arm, point.prefetch, sizeof(point.prefetch));
    cpu.PrefetchIndex = point.prefetchIndex;
    m.SliceCounter = counter;
}

// Runs the loop as the interpreter would, one instruction at a time, with the watcher off (the
// steps are the passes it would watch).
class Stepper {
public:
    Stepper() : thumb_(Machine.Cpu.Cpsr & kFlagT) { Machine.DisableIdleSkip = true; }
    ~Stepper() { Machine.DisableIdleSkip = false; }
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;

    // False when the slice is used up.
    bool Step() {
        thumb_ ? StepThumbIn(thumbWindow_) : StepArmIn(armWindow_);
        return Machine.SliceCounter > 0;
    }

private:
    bool thumb_;
    CodeWindow<u16> thumbWindow_;
    CodeWindow<u32> armWindow_;
};

// Runs one pass from point `at` round to it again, recording each point. The pass's cost when it
// came back to the state it began in with the loop's branch as its only jump, 0 otherwise (the
// CPU is then where the steps left it, as after interpreting them).
i32 RecordPass(Stepper& stepper, u32 head, u32 at, u32 count) {
    MachineState& m = Machine;
    const u32 unit = (m.Cpu.Cpsr & kFlagT) ? 2 : 4;
    const u32 free = m.FreeInstructions;
    const u32 refills = PipelineRefills;
    i32 total = 0;
    for (u32 i = 0, point = at; i < count; ++i, point = point + 1 == count ? 0 : point + 1) {
        Capture(pass.points[point]);
        const i32 before = m.SliceCounter;
        const bool more = stepper.Step();
        pass.points[point].cost = before - m.SliceCounter;
        total += pass.points[point].cost;
        if ((!more && i + 1 < count) || m.Cpu.Regs[15] - head >= count * unit) {
            return 0; // the slice ended inside the pass, or the loop was left
        }
    }
    const bool closed =
        Matches(pass.points[at]) && total > 0 && m.FreeInstructions == free && PipelineRefills == refills + 1;
    return closed ? total : 0;
}

// Proves the loop again for the recorded pass, which the CPU has just run from point `at` round
// to it: the proof is made on the head's state in that pass.
bool ReproveFromPoint(i32 cost) {
    CpuState& cpu = Machine.Cpu;
    PassPoint here;
    Capture(here);
    const PassPoint& head = pass.points[0];
    std::memcpy(cpu.Regs, head.regs, sizeof(head.regs));
    cpu.Cpsr = head.cpsr; // the flags: mode and state are the same at every point
    const bool proven = ReproveIdleLoop(cost);
    std::memcpy(cpu.Regs, here.regs, sizeof(here.regs));
    cpu.Cpsr = here.cpsr;
    return proven;
}

} // namespace

void ForgetIdlePass() {
    pass.head = 0;
}

bool ResumeIdlePass() {
    MachineState& m = Machine;
    const CpuState& cpu = m.Cpu;
    if (m.SliceCounter <= 0 || m.DisableIdleSkip) {
        return false;
    }
    if (cpu.Executor != ((cpu.Cpsr & kFlagT) ? StepThumb : StepArm)) {
        return false;
    }
    // Straight-line code between the head and the branch: r15 tells the point.
    const u32 unit = (cpu.Cpsr & kFlagT) ? 2 : 4;
    if (pass.head != 0) {
        const u32 at = (cpu.Regs[15] - pass.head) / unit;
        if (at < pass.count && Matches(pass.points[at]) && IdleProofHolds(pass.head, pass.branch)) {
            Replay(at);
            return true;
        }
    }
    const ProvenLoop loop = CurrentIdleProof();
    constexpr u32 kStateBits = kModeMask | kFlagT;
    if (loop.head == 0 || ((cpu.Cpsr ^ loop.cpsr) & kStateBits) != 0) {
        return false;
    }
    const u32 offset = cpu.Regs[15] - loop.head;
    if (offset > loop.branch - loop.head || offset % unit != 0) {
        return false;
    }
    // Something changed between the slices, most often the value a wait reads: run the loop a
    // pass at a time from here until a pass comes back to where it began, then prove it again.
    // The first pass may still carry a value read before the change; the second cannot.
    const u32 at = offset / unit;
    const u32 count = (loop.branch - loop.head) / unit + 1;
    ForgetIdlePass();
    Stepper stepper;
    for (u32 attempt = 0; attempt < 2; ++attempt) {
        const i32 cost = RecordPass(stepper, loop.head, at, count);
        if (m.SliceCounter <= 0) {
            return true;
        }
        if (cost > 0 && ReproveFromPoint(cost)) {
            pass.head = loop.head;
            pass.branch = loop.branch;
            pass.count = count;
            pass.cost = cost;
            Replay(at);
            return true;
        }
        // Still in the loop, at the same point, by its own branch only?
        if (cpu.Regs[15] != loop.head + at * unit) {
            return false;
        }
    }
    return false;
}
