// Idle-loop skipping. A loop is watched from one pass to the next: when a pass leaves every
// register, the flags and the free-instruction count as they were, and its instructions write
// nothing but registers and read only memory that nothing but the CPU changes within a slice,
// every further pass is the same. The whole passes that fit in the slice are then charged
// without running them; the last, partial pass runs as usual, so the slice ends on the same
// instruction and cycle as without skipping. A loop so proven stays proven in the next slices
// while it comes back to the same state and the memory it reads still holds the same values.
#include "cpu/idle_loop.h"

#include "cpu/idle_pass.h"

#include "bus/memory_regions.h"
#include "cpu/code_fetch.h"
#include "cpu/cpu_internal.h"

#include <algorithm>
#include <cstring>

namespace {

struct Watch {
    u32 head; // r15 after the backward jump; 0 when no loop is watched
    u32 branch;
    u32 regs[15];
    u32 cpsr;
    u32 freeInstructions;
    i32 sliceCounter;
    u32 jumps;
    u32 mismatches;
    u32 rejectedHead; // a loop found not to be idle in this frame
};

Watch watch;
u64 passesSkipped;

} // namespace

u32 PipelineRefills;

namespace {

// A loop whose registers change on two passes in a row is counting, not waiting.
constexpr u32 kMismatchLimit = 2;

// I/O registers that only change between slices: DISPCNT to VCOUNT and the background
// controls, the serial data and control (a transfer ends at a device event), KEYINPUT and
// KEYCNT, IE, IF, WAITCNT and IME. Timer counters and the sound status move with the cycle
// inside a slice and are not among them.
bool IsStableIo(u32 offset, u32 width) {
    const u32 last = offset + width - 1;
    return last <= 0x00F || (offset >= 0x120 && last <= 0x12B) || (offset >= 0x130 && last <= 0x133) ||
           (offset >= 0x200 && last <= 0x20B);
}

// A plain cartridge read: not the GPIO port, not the EEPROM, not a region with no image.
template <typename T> bool IsPlainCartridge(u32 address) {
    if (address >= 0x080000C4 && address <= 0x080000C9) {
        return false;
    }
    CodeReadHandler<T> handler = nullptr;
    if constexpr (sizeof(T) == 4) {
        handler = Machine.Read32Table[RegionOf(address)];
    } else if constexpr (sizeof(T) == 2) {
        handler = Machine.Read16Table[RegionOf(address)];
    } else {
        handler = Machine.Read8Table[RegionOf(address)];
    }
    return FindCodeWindow<T>(handler).handler != nullptr;
}

// Whether a read of `width` bytes at address has no side effect and gives the same value for
// the rest of the slice unless the CPU stores there.
bool IsStableRead(u32 address, u32 width) {
    switch (RegionOf(address)) {
    case 0x2:
    case 0x3:
    case 0x5:
    case 0x6:
    case 0x7:
        return true;
    case 0x4:
        return (address & 0x00FFFFFF) < 0x400 && IsStableIo(address & 0x3FF, width);
    case 0x8:
    case 0x9:
    case 0xA:
    case 0xB:
    case 0xC:
    case 0xD:
        return width == 4   ? IsPlainCartridge<u32>(address)
               : width == 2 ? IsPlainCartridge<u16>(address)
                            : IsPlainCartridge<u8>(address);
    default:
        return false; // BIOS latch, backup memory, unmapped
    }
}

u32 ReadStable(u32 address, u32 width) {
    const u32 region = RegionOf(address);
    if (width == 4) {
        return Machine.Read32Table[region](address);
    }
    if (width == 2) {
        return Machine.Read16Table[region](address);
    }
    return Machine.Read8Table[region](address);
}

// What the analysis knows of the registers inside one pass: at the head they hold their
// current values (the pass starts from them every time); a write by anything but a literal
// load or a move of a constant makes a register unknown.
// Registers read for an address while they still hold their value from the head are `used`:
// the verdict on the loop holds for any pass that starts with the same values in them.
struct Registers {
    u32 value[16];
    u16 known;
    u16 initial;
    u16 used;

    bool Get(u32 r, u32& v) {
        if (!((known >> r) & 1)) {
            return false;
        }
        used |= static_cast<u16>(initial & (1u << r));
        v = value[r];
        return true;
    }
    void Set(u32 r, u32 v) {
        value[r] = v;
        known |= static_cast<u16>(1u << r);
        initial &= static_cast<u16>(~(1u << r));
    }
    void Forget(u32 r) {
        known &= static_cast<u16>(~(1u << r));
        initial &= static_cast<u16>(~(1u << r));
    }
};

// The reads of a pass outside the cartridge image, whose values may change between slices.
// A loop spans at most kIdleLoopSpan bytes, so at most one read per THUMB instruction.
struct Reads {
    u32 address[kIdleLoopSpan / 2];
    u8 width[kIdleLoopSpan / 2];
    u32 count;
};

// Notes a stable read of the pass; false when the read is not stable.
bool NoteRead(Reads& reads, u32 address, u32 width) {
    if (!IsStableRead(address, width)) {
        return false;
    }
    const u32 region = RegionOf(address);
    if (region < 0x8 || region > 0xD) {
        if (reads.count == kIdleLoopSpan / 2) {
            return false; // more reads than a loop can hold: not followed
        }
        reads.address[reads.count] = address;
        reads.width[reads.count] = static_cast<u8>(width);
        ++reads.count;
    }
    return true;
}

// A load from base + offset: stable, and its value when the loaded register is wanted.
bool Load(Registers& regs, Reads& reads, u32 rd, u32 address, u32 width) {
    if (!NoteRead(reads, address, width)) {
        return false;
    }
    const u32 region = RegionOf(address);
    if ((address & (width - 1)) || region < 0x8 || region > 0xD) {
        regs.Forget(rd); // only constants of the cartridge image are followed
    } else {
        regs.Set(rd, ReadStable(address, width));
    }
    return true;
}

// ARM: data processing without a write to r15, multiplies, loads without write-back. Anything
// else may have an effect or leave the loop.
bool ArmInstructionIsIdle(u32 word, u32 address, Registers& regs, Reads& reads) {
    const u32 rd = (word >> 12) & 15;
    const u32 rn = (word >> 16) & 15;
    const u32 pc = address + 8;
    switch ((word >> 25) & 7) {
    case 0:
    case 1: {
        const bool immediate = (word >> 25) & 1;
        if (!immediate && (word & 0x90) == 0x90) {
            const u32 kind = (word >> 5) & 3;
            if (kind == 0) { // MUL, MLA, long multiplies; SWP stores
                if ((word >> 24) & 1) {
                    return false;
                }
                regs.Forget(rn);
                regs.Forget(rd);
                return rn != 15 && rd != 15;
            }
            // Halfword and signed loads: pre-indexed, no write-back, loading.
            const bool load = (word >> 20) & 1;
            const bool preIndex = (word >> 24) & 1;
            const bool writeBack = (word >> 21) & 1;
            if (!load || !preIndex || writeBack || rd == 15) {
                return false;
            }
            const u32 rm = word & 15;
            u32 base = pc;
            if (rn != 15 && !regs.Get(rn, base)) {
                return false;
            }
            u32 offset = ((word >> 4) & 0xF0) | (word & 15);
            if (!((word >> 22) & 1) && (rm == 15 || !regs.Get(rm, offset))) {
                return false;
            }
            const u32 target = (word >> 23) & 1 ? base + offset : base - offset;
            const u32 width = kind == 2 ? 1 : 2; // LDRSB; LDRH and LDRSH
            if (!NoteRead(reads, target, width)) {
                return false;
            }
            regs.Forget(rd);
            return true;
        }
        const u32 op = (word >> 21) & 15;
        const bool setFlags = (word >> 20) & 1;
        const bool compare = op >= 8 && op <= 11;
        if (compare) {
            return setFlags; // without S these are status transfers, BX and the 0x34 slot
        }
        if (rd == 15) {
            return false;
        }
        if (immediate && op == 13) { // MOV of a constant
            const u32 rotate = (word >> 7) & 30;
            const u32 v = (word & 0xFF) >> rotate | (word & 0xFF) << ((32 - rotate) & 31);
            regs.Set(rd, v);
        } else {
            regs.Forget(rd);
        }
        return true;
    }
    case 2:
    case 3: {
        const bool registerOffset = (word >> 25) & 1;
        const bool load = (word >> 20) & 1;
        const bool preIndex = (word >> 24) & 1;
        const bool writeBack = (word >> 21) & 1;
        if ((registerOffset && (word & 0x10)) || !load || !preIndex || writeBack || rd == 15) {
            return false;
        }
        u32 base = pc;
        if (rn != 15 && !regs.Get(rn, base)) {
            return false;
        }
        u32 offset = word & 0xFFF;
        if (registerOffset) {
            const u32 rm = word & 15;
            if (rm == 15 || ((word >> 5) & 3) != 0 || !regs.Get(rm, offset)) {
                return false; // only the plain LSL form is followed
            }
            offset <<= (word >> 7) & 31;
        }
        const u32 target = (word >> 23) & 1 ? base + offset : base - offset;
        return Load(regs, reads, rd, target, (word >> 22) & 1 ? 1 : 4);
    }
    default:
        return false; // branches, block transfers, coprocessor, SWI
    }
}

// THUMB: the register, constant and ALU forms and the loads.
bool ThumbInstructionIsIdle(u16 half, u32 address, Registers& regs, Reads& reads) {
    const u32 pc = address + 4;
    switch (half >> 11) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x03: // shifts by a constant, ADD and SUB
        regs.Forget(half & 7);
        return true;
    case 0x04: // MOV of a constant
        regs.Set((half >> 8) & 7, half & 0xFF);
        return true;
    case 0x05: // CMP
        return true;
    case 0x06:
    case 0x07:
        regs.Forget((half >> 8) & 7);
        return true;
    case 0x08: {
        if (!((half >> 10) & 1)) { // ALU operations; TST, CMP and CMN write no register
            const u32 op = (half >> 6) & 15;
            if (op != 8 && op != 10 && op != 11) {
                regs.Forget(half & 7);
            }
            return true;
        }
        const u32 op = (half >> 8) & 3;
        const u32 rd = (half & 7) | ((half >> 4) & 8);
        if (op == 3 || (op != 1 && rd == 15)) {
            return false; // BX, or a write to the PC
        }
        if (op != 1) {
            regs.Forget(rd);
        }
        return true;
    }
    case 0x09: // LDR from a literal
        return Load(regs, reads, (half >> 8) & 7, (pc & ~3u) + (half & 0xFF) * 4, 4);
    case 0x0A:
    case 0x0B: { // register offset: STR, STRH, STRB, LDRSB, LDR, LDRH, LDRB, LDRSH
        static constexpr u8 kWidths[8] = {0, 0, 0, 1, 4, 2, 1, 2};
        const u32 op = (half >> 9) & 7;
        const u32 rb = (half >> 3) & 7;
        const u32 ro = (half >> 6) & 7;
        u32 base = 0;
        u32 offset = 0;
        if (op < 3 || !regs.Get(rb, base) || !regs.Get(ro, offset) ||
            !NoteRead(reads, base + offset, kWidths[op])) {
            return false;
        }
        regs.Forget(half & 7);
        return true;
    }
    case 0x0D:
    case 0x0F:
    case 0x11: { // LDR, LDRB, LDRH with a constant offset
        const u32 width = (half >> 11) == 0x0D ? 4 : (half >> 11) == 0x0F ? 1 : 2;
        u32 base = 0;
        return regs.Get((half >> 3) & 7, base) &&
               Load(regs, reads, half & 7, base + ((half >> 6) & 31) * width, width);
    }
    case 0x13: { // LDR relative to SP
        u32 base = 0;
        return regs.Get(13, base) && Load(regs, reads, (half >> 8) & 7, base + (half & 0xFF) * 4, 4);
    }
    case 0x14:
    case 0x15: // ADD to the PC or SP
        regs.Forget((half >> 8) & 7);
        return true;
    default:
        return false; // branches, stack and block transfers, SWI
    }
}

// Decodes the loop from its head up to its backward branch. No other branch may be inside: with
// the jump count of the pass this proves that the pass ran exactly these instructions.
bool LoopIsIdle(u32 head, u32 branch, bool thumb, u16& used, Reads& reads) {
    const u32 unit = thumb ? 2 : 4;
    if (!IsStableRead(head, unit) || !IsStableRead(branch, unit) || RegionOf(head) == 0x4) {
        return false;
    }
    Registers regs;
    std::memcpy(regs.value, Machine.Cpu.Regs, sizeof(regs.value));
    regs.known = regs.initial = 0x7FFF;
    regs.used = 0;
    reads.count = 0;
    for (u32 address = head; address < branch; address += unit) {
        const bool idle =
            thumb ? ThumbInstructionIsIdle(static_cast<u16>(ReadStable(address, 2)), address, regs, reads)
                  : ArmInstructionIsIdle(ReadStable(address, 4), address, regs, reads);
        if (!idle) {
            return false;
        }
    }
    used = regs.used;
    return true;
}

// The last loop found idle, with the registers its analysis depended on. A loop in the
// cartridge image cannot change, so the same head, branch, state and those registers give the
// same verdict without decoding again; code in RAM is decoded every time.
struct Verdict {
    u32 head;
    u32 branch;
    u32 state; // mode and THUMB bit
    u16 used;
    u32 values[15];
    Reads reads;
};

Verdict lastIdle;

bool KnownIdle(u32 head, u32 branch, u32 state) {
    if (lastIdle.head != head || lastIdle.branch != branch || lastIdle.state != state) {
        return false;
    }
    for (u32 r = 0; r < 15; ++r) {
        if (((lastIdle.used >> r) & 1) && lastIdle.values[r] != Machine.Cpu.Regs[r]) {
            return false;
        }
    }
    return true;
}

bool IsIdle(u32 head, u32 branch) {
    const u32 state = Machine.Cpu.Cpsr & (kModeMask | kFlagT);
    if (KnownIdle(head, branch, state)) {
        return true;
    }
    u16 used = 0;
    Reads reads;
    if (!LoopIsIdle(head, branch, (state & kFlagT) != 0, used, reads)) {
        return false;
    }
    const u32 region = RegionOf(head);
    if (region >= 0x8 && region <= 0xD) {
        lastIdle = {head, branch, state, used, {}, reads};
        std::memcpy(lastIdle.values, Machine.Cpu.Regs, sizeof(lastIdle.values));
    }
    return true;
}

// A loop in the cartridge image proven idle in an earlier slice: the state it came back to, the
// cost of a pass, the values its reads gave and the bus costs the pass was charged with. A pass
// from that state with those values and costs runs as the proven pass did, so it comes back to
// the same state again whatever happened between the slices.
struct Proof {
    u32 head; // 0 when there is none
    u32 branch;
    u32 regs[15];
    u32 cpsr;
    u32 freeInstructions;
    i32 passCost;
    Reads reads;
    u32 values[kIdleLoopSpan / 2];
    u8 accessCycles[4][16];
};

Proof proof;

// Called right after IsIdle: a loop in the cartridge image is then lastIdle.
void Prove(u32 head, u32 branch, i32 passCost) {
    const MachineState& m = Machine;
    ForgetIdlePass(); // recorded for the proof this one replaces
    const u32 region = RegionOf(head);
    if (region < 0x8 || region > 0xD) {
        proof.head = 0; // code in RAM may change between slices
        return;
    }
    const Reads& reads = lastIdle.reads;
    proof.head = head;
    proof.branch = branch;
    std::memcpy(proof.regs, m.Cpu.Regs, sizeof(proof.regs));
    proof.cpsr = m.Cpu.Cpsr;
    proof.freeInstructions = m.FreeInstructions;
    proof.passCost = passCost;
    proof.reads = reads;
    for (u32 i = 0; i < reads.count; ++i) {
        proof.values[i] = ReadStable(reads.address[i], reads.width[i]);
    }
    std::memcpy(proof.accessCycles, m.AccessCycles, sizeof(proof.accessCycles));
}

// Equality of two small arrays a word at a time, inline: these compares run at every slice.
template <typename T, std::size_t N> bool SameBytes(const T (&a)[N], const T (&b)[N]) {
    static_assert(sizeof(a) % 8 == 0);
    u64 differ = 0;
    for (std::size_t i = 0; i < sizeof(a); i += 8) {
        u64 x, y;
        std::memcpy(&x, reinterpret_cast<const u8*>(a) + i, 8);
        std::memcpy(&y, reinterpret_cast<const u8*>(b) + i, 8);
        differ |= x ^ y;
    }
    return differ == 0;
}

bool StillProven(u32 head, u32 branch) {
    const MachineState& m = Machine;
    return proof.cpsr == m.Cpu.Cpsr && std::memcmp(proof.regs, m.Cpu.Regs, sizeof(proof.regs)) == 0 &&
           IdleProofHolds(head, branch);
}

void StartWatching(u32 head, u32 branch) {
    const CpuState& cpu = Machine.Cpu;
    watch.head = head;
    watch.branch = branch;
    std::memcpy(watch.regs, cpu.Regs, sizeof(watch.regs));
    watch.cpsr = cpu.Cpsr;
    watch.freeInstructions = Machine.FreeInstructions;
    watch.sliceCounter = Machine.SliceCounter;
    watch.jumps = PipelineRefills;
}

// Charges the whole passes that fit in the slice, leaving between 1 and passCost cycles, so
// that the last pass runs and ends the slice on the instruction where it would have ended anyway.
void SkipPasses(i32 passCost) {
    MachineState& m = Machine;
    if (m.SliceCounter > passCost) {
        const i32 passes = (m.SliceCounter - 1) / passCost;
        m.SliceCounter -= passes * passCost;
        passesSkipped += static_cast<u32>(passes);
    }
}

} // namespace

bool IdleProofHolds(u32 head, u32 branch) {
    const MachineState& m = Machine;
    if (proof.head != head || proof.branch != branch || proof.freeInstructions != m.FreeInstructions ||
        !SameBytes(proof.accessCycles, m.AccessCycles)) {
        return false;
    }
    const Reads& reads = proof.reads;
    for (u32 i = 0; i < reads.count; ++i) {
        if (ReadStable(reads.address[i], reads.width[i]) != proof.values[i]) {
            return false;
        }
    }
    return true;
}

ProvenLoop CurrentIdleProof() {
    return {proof.head, proof.branch, proof.cpsr};
}

bool ReproveIdleLoop(i32 passCost) {
    const u32 head = proof.head;
    const u32 branch = proof.branch;
    if (head == 0 || !IsIdle(head, branch)) {
        return false;
    }
    Prove(head, branch, passCost);
    return proof.head != 0;
}

void CountSkippedPasses(u32 passes) {
    passesSkipped += passes;
}

void WatchIdleLoop(u32 branchAddress) {
    MachineState& m = Machine;
    if (m.DisableIdleSkip) {
        return;
    }
    const u32 head = m.Cpu.Regs[15];
    if (head == watch.rejectedHead) {
        return;
    }
    if (head != watch.head || branchAddress != watch.branch) {
        watch.mismatches = 0;
        StartWatching(head, branchAddress);
        if (StillProven(head, branchAddress)) {
            SkipPasses(proof.passCost);
            watch.sliceCounter = m.SliceCounter;
        }
        return;
    }
    const i32 passCost = watch.sliceCounter - m.SliceCounter;
    // One jump since the last arrival: the loop's own branch, nothing taken inside, no exception.
    const bool samePass = PipelineRefills - watch.jumps == 1 &&
                          std::memcmp(watch.regs, m.Cpu.Regs, sizeof(watch.regs)) == 0 &&
                          watch.cpsr == m.Cpu.Cpsr && watch.freeInstructions == m.FreeInstructions;
    if (!samePass) {
        if (++watch.mismatches >= kMismatchLimit) {
            watch.rejectedHead = head;
        }
        StartWatching(head, branchAddress);
        return;
    }
    if (passCost <= 0 || !IsIdle(head, branchAddress)) {
        watch.rejectedHead = head;
        return;
    }
    Prove(head, branchAddress, passCost);
    SkipPasses(passCost);
    watch.sliceCounter = m.SliceCounter;
    watch.jumps = PipelineRefills;
}

void ForgetIdleLoop() {
    watch.head = 0;
}

void ResetIdleLoops() {
    watch.head = 0;
    watch.rejectedHead = 0;
    lastIdle.head = 0;
    proof.head = 0;
    ForgetIdlePass();
}

u64 IdleLoopPassesSkipped() {
    return passesSkipped;
}
