// The recorded pass of the proven idle loop and its replay at the start of a slice.
#include "cpu/idle_pass.h"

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
// steps are the passes it would watch). The steps fetch through the windows the run loop keeps,
// which already hold the loop's code.
class Stepper {
public:
    Stepper() : thumb_(Machine.Cpu.Cpsr & kFlagT) { Machine.DisableIdleSkip = true; }
    ~Stepper() { Machine.DisableIdleSkip = false; }
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;

    // False when the slice is used up.
    bool Step() {
        thumb_ ? StepThumb() : StepArm();
        return Machine.SliceCounter > 0;
    }

private:
    bool thumb_;
};

// Runs the loop from point `at`, recording each point, until the CPU comes back to a state that
// it was in a pass before with the loop's branch as the only jump in between: from there on every
// pass is the same. Gives the cost of that pass and the point it closed at; 0 when the slice
// ends or the loop is left first (the CPU is then where the steps left it, as after
// interpreting them). The first pass may still carry a value read before the slice began.
i32 RecordPass(Stepper& stepper, u32 head, u32 at, u32 count, u32& closedAt) {
    MachineState& m = Machine;
    const u32 unit = (m.Cpu.Cpsr & kFlagT) ? 2 : 4;
    const u32 free = m.FreeInstructions;
    u32 refillsBefore[kIdleLoopSpan / 2 + 1];
    for (u32 step = 0, point = at; step < 2 * count; ++step, point = point + 1 == count ? 0 : point + 1) {
        if (step >= count && Matches(pass.points[point]) && PipelineRefills - refillsBefore[point] == 1 &&
            m.FreeInstructions == free) {
            i32 total = 0;
            for (u32 i = 0; i < count; ++i) {
                total += pass.points[i].cost;
            }
            closedAt = point;
            return total > 0 ? total : 0;
        }
        Capture(pass.points[point]);
        refillsBefore[point] = PipelineRefills;
        const i32 before = m.SliceCounter;
        const bool more = stepper.Step();
        pass.points[point].cost = before - m.SliceCounter;
        if (!more || m.Cpu.Regs[15] - head >= count * unit) {
            return 0; // the slice ended, or the loop was left
        }
    }
    return 0;
}

// Proves the loop again for the recorded pass, which the CPU has just run: the proof is made on
// the head's state in that pass.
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
    // Something changed between the slices, most often the value a wait reads: run the loop from
    // here until its passes repeat, then prove it again.
    const u32 count = (loop.branch - loop.head) / unit + 1;
    ForgetIdlePass();
    Stepper stepper;
    u32 closedAt = 0;
    const i32 cost = RecordPass(stepper, loop.head, offset / unit, count, closedAt);
    if (m.SliceCounter <= 0) {
        return true;
    }
    if (cost > 0 && ReproveFromPoint(cost)) {
        pass.head = loop.head;
        pass.branch = loop.branch;
        pass.count = count;
        pass.cost = cost;
        Replay(closedAt);
        return true;
    }
    return false;
}
