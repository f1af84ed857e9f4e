// The instruction-level test machine.
#include "cpu_harness.h"

#include "bus/bus.h"
#include "bus/io_memory.h"
#include "cpu/cpu.h"
#include "support/machine_fixture.h"

namespace {

// Distinct costs per row so that a wrong row or region shows: region 2 (EWRAM), 3 (IWRAM),
// 8 (cartridge).
void SetDistinctCosts() {
    // Columns are address regions and rows are access kinds. Only columns 2, 3 and 8 are set, and
    // each gets four different values, so a cycle total shows which row and region was charged.
    u8(&cycles)[4][16] = Machine.AccessCycles;
    const u8 ewram[4] = {11, 12, 13, 14}, iwram[4] = {2, 3, 5, 7}, rom[4] = {17, 19, 23, 29};
    for (u32 row = 0; row < 4; ++row) {
        cycles[row][2] = ewram[row];
        cycles[row][3] = iwram[row];
        cycles[row][8] = rom[row];
    }
}

} // namespace

void CpuTest::SetUp() {
    // The costs are overwritten after StartMachine, so the values set up at start-up do not
    // replace them.
    ASSERT_EQ(StartMachine(TestProgram("idle_loop")), 0u);
    SetDistinctCosts();
}

void CpuTest::TearDown() {
    StopMachine();
}

void CpuTest::Place(u32 address, std::initializer_list<u32> words) {
    for (u32 word : words) {
        BusWrite32(address, word);
        address += 4;
    }
}

void CpuTest::PlaceThumb(u32 address, std::initializer_list<u16> halves) {
    for (u16 half : halves) {
        BusWrite16(address, half);
        address += 2;
    }
}

void CpuTest::LoadArm(std::initializer_list<u32> words, u32 address) {
    Place(address, words);
    Machine.Cpu.Regs[15] = address;
    // Clears the Thumb bit (0x20) and selects the ARM step before the refill, so the pipeline is
    // refilled from the new r15.
    Machine.Cpu.Cpsr &= ~0x20u;
    Machine.Cpu.Executor = StepArm;
    RefillArmPipeline();
}

void CpuTest::LoadThumb(std::initializer_list<u16> halves, u32 address) {
    PlaceThumb(address, halves);
    Machine.Cpu.Regs[15] = address;
    // Sets the Thumb bit and selects the Thumb step, then refills the pipeline from the new r15.
    Machine.Cpu.Cpsr |= 0x20u;
    Machine.Cpu.Executor = StepThumb;
    RefillThumbPipeline();
}

// Each executed instruction lowers SliceCounter by the cycles it charges, and the drop from kStart
// is returned. For example, one data-processing op in IWRAM takes 100000 to 99997 and returns 3.
i32 CpuTest::Run(u32 count) {
    constexpr i32 kStart = 100000;
    Machine.SliceCounter = kStart;
    for (u32 i = 0; i < count; ++i) {
        Machine.Cpu.Executor();
    }
    return kStart - Machine.SliceCounter;
}

u32& CpuTest::R(u32 index) {
    return Machine.Cpu.Regs[index];
}
u32 CpuTest::Flags() {
    // Keeps only the N, Z, C and V bits.
    return Machine.Cpu.Cpsr & 0xF0000000;
}
void CpuTest::SetFlags(u32 flags) {
    // Replaces N, Z, C and V while keeping the mode and Thumb bits below them.
    Machine.Cpu.Cpsr = (Machine.Cpu.Cpsr & 0x0FFFFFFF) | flags;
}
void CpuTest::SetIo16(u32 offset, u16 value) {
    io::Store16(offset, value);
}
