// The run loop: slices bounded by the next device event, DMA passes, the instruction loop
// and the removal of the markers that devices use to end a slice early.
#include "bus/device_events.h"
#include "bus/dma.h"
#include "bus/interrupts.h"
#include "cpu/code_fetch.h"
#include "cpu/conditions.h"
#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"
#include "cpu/decode_tables.h"
#include "cpu/idle_loop.h"
#include "cpu/idle_pass.h"
#include "cpu/pipeline.h"

namespace {

// Takes the next instruction from the prefetch buffer, advances r15 past it and fetches the
// instruction two ahead into the freed entry. A store to that address from now on leaves the
// stale copy in place. The fetch sees r15 already advanced.
template <typename T>
[[gnu::always_inline]] inline T FetchNext(T (&entries)[2], CodeReadTable<T> table, CodeWindow<T>& kept) {
    CodeWindow<T>& window = KeptCodeWindow(kept);
    CpuState& cpu = Machine.Cpu;
    const u32 index = cpu.PrefetchIndex;
    const T instruction = entries[index];
    const u32 pc = cpu.Regs[15] + sizeof(T);
    cpu.Regs[15] = pc;
    entries[index] = FetchCode(window, window, table, pc + sizeof(T));
    cpu.PrefetchIndex = index ^ 1;
    return instruction;
}

// A dispatch answers whether the loop must look at more than the next instruction. kRun runs an
// instruction whose condition holds and answers the same.
template <bool (*kRun)(u32)> [[gnu::always_inline]] inline bool DispatchArmThrough(u32 word) {
    const u32 condition = word >> 28;
    // Most instructions are unconditional: AL needs no look at the flags.
    if (word - 0xE0000000 < 0x10000000 || ConditionPasses(condition, Machine.Cpu.Cpsr)) [[likely]] {
        return kRun(word);
    }
    if (condition != 0xF) [[likely]] {
        // What the condition gate does for a failed condition, without the call: one cycle and
        // nothing else, so only the count needs a look.
        Charge(1);
        return Machine.SliceCounter <= 0;
    }
    ArmConditionTable[condition](word); // NV
    return true;
}

[[gnu::always_inline]] inline bool RunArmHandler(u32 word) {
    ArmTable[(word >> 20) & 0xFF](word);
    return true;
}

[[gnu::always_inline]] inline bool RunArmLoopHandler(u32 word) {
    return ArmLoopTable[(word >> 20) & 0xFF](word);
}

[[gnu::always_inline]] inline bool DispatchArm(u32 word) {
    return DispatchArmThrough<RunArmHandler>(word);
}

[[gnu::always_inline]] inline bool DispatchArmInLoop(u32 word) {
    return DispatchArmThrough<RunArmLoopHandler>(word);
}

[[gnu::always_inline]] inline bool DispatchThumb(u16 half) {
    ThumbTable[u32{half} >> 7](half);
    return true;
}

// Takes the halfword widened: the index then needs no masking.
[[gnu::always_inline]] inline bool DispatchThumbInLoop(u32 half) {
    return ThumbLoopTable[half >> 7](static_cast<u16>(half));
}

// What the loop does after an instruction: go on with the other prefetch entry, start again at
// entry 0 after a refill, or stop (slice used up or state switched).
enum class Next { kOtherEntry, kFirstEntry, kStop };

// Executes the instruction in prefetch entry kIndex and refills that entry with the instruction
// two ahead; a store to that address from now on leaves the stale copy in place. The fetch sees
// r15 already advanced. Every refill (jumps, state switches, exceptions) resets the index to 0
// and counts in PipelineRefills, so one compare notices both a refill and a switch of state.
// None of this is needed after a handler that touches only registers, flags and the cycle
// count: its dispatch answers false while the slice goes on.
template <u32 kIndex, typename T, void (*kStep)(), bool (*kDispatch)(u32)>
[[gnu::always_inline]] inline Next ExecuteEntry(T (&entries)[2], CodeReadTable<T> table,
                                                CodeWindow<T>& window, CodeWindow<T>& kept, u32& pc,
                                                u32& refills) {
    CpuState& cpu = Machine.Cpu;
    const T instruction = entries[kIndex];
    pc += sizeof(T);
    cpu.Regs[15] = pc;
    entries[kIndex] = FetchCode(window, kept, table, pc + sizeof(T));
    const bool look = kDispatch(instruction);
    // Read back rather than kept across the call: r15 is the loop's own value unless the
    // instruction jumped or (ARM, a load with r15 as base) wrote it without a refill.
    pc = cpu.Regs[15];
    if (!look) [[likely]] {
        return Next::kOtherEntry;
    }
    if (PipelineRefills != refills) [[unlikely]] {
        refills = PipelineRefills;
        return Machine.SliceCounter <= 0 || cpu.Executor != kStep ? Next::kStop : Next::kFirstEntry;
    }
    if (Machine.SliceCounter <= 0) [[unlikely]] {
        cpu.PrefetchIndex = kIndex ^ 1;
        return Next::kStop;
    }
    return Next::kOtherEntry;
}

// One loop per state, unrolled over the two prefetch entries so that the entry in use is known
// without looking at PrefetchIndex, which is written only when the loop ends. r15 stays in a host
// register and is only stored for the handlers.
template <typename T, void (*kStep)(), bool (*kDispatch)(u32)>
[[gnu::hot, gnu::always_inline]] inline void RunState(T (&entries)[2], CodeReadTable<T> table,
                                                      CodeWindow<T>& kept) {
    CodeWindow<T> window = KeptCodeWindow(kept);
    u32 refills = PipelineRefills;
    u32 pc = Machine.Cpu.Regs[15];
    if (Machine.Cpu.PrefetchIndex != 0) {
        goto second;
    }
    for (;;) {
        switch (ExecuteEntry<0, T, kStep, kDispatch>(entries, table, window, kept, pc, refills)) {
        case Next::kStop:
            return;
        case Next::kFirstEntry:
            continue;
        case Next::kOtherEntry:
            break;
        }
    second:
        // Entry 0 follows entry 1 whether or not the pipeline was refilled.
        if (ExecuteEntry<1, T, kStep, kDispatch>(entries, table, window, kept, pc, refills) == Next::kStop) {
            return;
        }
    }
}

[[gnu::hot, gnu::noinline]] void RunArm() {
    RunState<u32, StepArm, DispatchArmInLoop>(Machine.Cpu.Prefetch.Arm, Machine.Read32Table, ArmCodeWindow);
}

[[gnu::hot, gnu::noinline]] void RunThumb() {
    RunState<u16, StepThumb, DispatchThumbInLoop>(Machine.Cpu.Prefetch.Thumb, Machine.Read16Table,
                                                  ThumbCodeWindow);
}

// Runs instructions until the slice is used up. Only SliceCounter is tested: everything that
// must stop execution lowers it.
void ExecuteSlice() {
    CpuState& cpu = Machine.Cpu;
    if (ResumeIdlePass()) {
        return;
    }
    while (Machine.SliceCounter > 0) {
        if (cpu.Executor == StepArm) {
            RunArm();
        } else if (cpu.Executor == StepThumb) {
            RunThumb();
        } else {
            cpu.Executor();
        }
    }
}

} // namespace

void RefillArmPipeline() {
    RefillArmPipelineInline();
}
void RefillThumbPipeline() {
    RefillThumbPipelineInline();
}

void StepArm() {
    DispatchArm(FetchNext(Machine.Cpu.Prefetch.Arm, Machine.Read32Table, ArmCodeWindow));
}

void StepThumb() {
    DispatchThumb(FetchNext(Machine.Cpu.Prefetch.Thumb, Machine.Read16Table, ThumbCodeWindow));
}

void RunCpu(i32 cycles) {
    MachineState& m = Machine;
    m.CycleBudget += cycles;
    if (m.CycleBudget <= 0) {
        return;
    }
    do {
        if (m.TimerCountdown <= 0) {
            AdvanceDevices(m.TimerInterval);
            m.TimerInterval = NextDeviceEvent();
            m.TimerCountdown += m.TimerInterval;
        }
        i32 slice = m.TimerCountdown < m.CycleBudget ? m.TimerCountdown : m.CycleBudget;
        m.SliceCounter = slice;
        m.SliceLength = slice;
        ForgetIdleLoop();
        m.FrameCycles += static_cast<u32>(slice);

        if (m.RunFlags & (kRunFlagIrqDue | kRunFlagsDmaArmed)) {
            // An interrupt enabled while requested is taken before anything else runs.
            if (m.RunFlags & kRunFlagIrqDue) {
                TakeDueIrq();
            }
            if (m.RunFlags & kRunFlagsDmaArmed) {
                DmaPass();
            }
        }

        // An enabled request ends the halt even when IME or the I flag keep the interrupt out;
        // the program then simply continues after the halt.
        if ((m.RunFlags & kRunFlagsHaltOrStop) && IrqRequested()) {
            m.RunFlags &= static_cast<u8>(~kRunFlagsHaltOrStop);
        }
        bool removeMarkers = true;
        if (m.RunFlags & kRunFlagsHaltOrStop) {
            if (m.SliceCounter > 0) {
                m.SliceCounter = 0; // the whole slice passes while halted
                removeMarkers = false;
            }
        } else {
            ExecuteSlice();
        }

        if (removeMarkers) {
            if (m.SliceCounter < kDmaMarkerThreshold) {
                m.SliceCounter += kDmaMarker;
            }
            if (m.SliceCounter < kTimerMarkerThreshold) {
                // The register access that set the marker has already advanced the devices.
                m.SliceCounter += kTimerMarker;
                m.CycleBudget -= m.SliceLength - m.SliceCounter;
                m.FrameCycles -= static_cast<u32>(m.SliceCounter);
                m.TimerInterval = NextDeviceEvent();
                m.TimerCountdown = m.TimerInterval;
                continue;
            }
        }
        i32 executed = m.SliceLength - m.SliceCounter;
        m.FrameCycles -= static_cast<u32>(m.SliceCounter);
        m.CycleBudget -= executed;
        m.TimerCountdown -= executed;
    } while (m.CycleBudget > 0);
}
