// The run loop: slices bounded by the next timer event, DMA passes, the instruction loop
// and the removal of the markers that devices use to end a slice early.
#include "bus/dma.h"
#include "bus/interrupts.h"
#include "bus/timers.h"
#include "cpu/code_fetch.h"
#include "cpu/conditions.h"
#include "cpu/cpu.h"
#include "cpu/cpu_internal.h"
#include "cpu/decode_tables.h"
#include "cpu/idle_loop.h"

namespace {

// Reloads both prefetch entries from r15 onwards; no cycles are charged.
template <typename T> void RefillPipeline(T (&entries)[2], CodeReadTable<T> table) {
    ++PipelineRefills;
    u32 pc = Machine.Cpu.Regs[15];
    entries[0] = table[RegionOf(pc)](pc);
    entries[1] = table[RegionOf(pc + sizeof(T))](pc + sizeof(T));
    Machine.Cpu.PrefetchIndex = 0;
}

// Takes the next instruction from the prefetch buffer, advances r15 past it and fetches the
// instruction two ahead into the freed entry. A store to that address from now on leaves the
// stale copy in place. The fetch sees r15 already advanced.
template <typename T>
[[gnu::always_inline]] inline T FetchNext(T (&entries)[2], CodeReadTable<T> table, CodeWindow<T>& window) {
    CpuState& cpu = Machine.Cpu;
    const u32 index = cpu.PrefetchIndex;
    const T instruction = entries[index];
    const u32 pc = cpu.Regs[15] + sizeof(T);
    cpu.Regs[15] = pc;
    entries[index] = FetchCode(window, table, pc + sizeof(T));
    cpu.PrefetchIndex = index ^ 1;
    return instruction;
}

[[gnu::always_inline]] inline void ExecuteArm(CodeWindow<u32>& window) {
    const u32 word = FetchNext(Machine.Cpu.Prefetch.Arm, Machine.Read32Table, window);
    const u32 condition = word >> 28;
    // Most instructions are unconditional: AL needs no look at the flags.
    if (condition == 0xE || ConditionPasses(condition, Machine.Cpu.Cpsr)) [[likely]] {
        ArmTable[(word >> 20) & 0xFF](word);
    } else {
        ArmConditionTable[condition](word); // the gate charges the failed condition
    }
}

[[gnu::always_inline]] inline void ExecuteThumb(CodeWindow<u16>& window) {
    const u16 half = FetchNext(Machine.Cpu.Prefetch.Thumb, Machine.Read16Table, window);
    ThumbTable[half >> 7](half);
}

// One loop per state, so that the state is tested once per instruction by the loop condition
// instead of by an indirect call; the switch takes effect with the next instruction. Kept apart
// so that each loop has the host registers to itself.
[[gnu::hot, gnu::noinline]] void RunArm() {
    CodeWindow<u32> window;
    do {
        ExecuteArm(window);
    } while (Machine.SliceCounter > 0 && Machine.Cpu.Executor == StepArm);
}

[[gnu::hot, gnu::noinline]] void RunThumb() {
    CodeWindow<u16> window;
    do {
        ExecuteThumb(window);
    } while (Machine.SliceCounter > 0 && Machine.Cpu.Executor == StepThumb);
}

// Runs instructions until the slice is used up. Only SliceCounter is tested: everything that
// must stop execution lowers it.
void ExecuteSlice() {
    CpuState& cpu = Machine.Cpu;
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
    RefillPipeline(Machine.Cpu.Prefetch.Arm, Machine.Read32Table);
}
void RefillThumbPipeline() {
    RefillPipeline(Machine.Cpu.Prefetch.Thumb, Machine.Read16Table);
}

void StepArm() {
    CodeWindow<u32> window;
    ExecuteArm(window);
}

void StepThumb() {
    CodeWindow<u16> window;
    ExecuteThumb(window);
}

void RunCpu(i32 cycles) {
    MachineState& m = Machine;
    m.CycleBudget += cycles;
    if (m.CycleBudget <= 0) {
        return;
    }
    do {
        if (m.TimerCountdown <= 0) {
            AdvanceTimers(m.TimerInterval);
            m.TimerInterval = NextTimerEvent();
            m.TimerCountdown += m.TimerInterval;
        }
        i32 slice = m.TimerCountdown < m.CycleBudget ? m.TimerCountdown : m.CycleBudget;
        m.SliceCounter = slice;
        m.SliceLength = slice;
        ForgetIdleLoop();
        m.FrameCycles += static_cast<u32>(slice);

        if (m.RunFlags & kRunFlagsDmaArmed) {
            DmaPass();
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
                // The timer access that set the marker has already advanced the timers.
                m.SliceCounter += kTimerMarker;
                m.CycleBudget -= m.SliceLength - m.SliceCounter;
                m.FrameCycles -= static_cast<u32>(m.SliceCounter);
                m.TimerInterval = NextTimerEvent();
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
