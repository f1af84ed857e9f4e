// Assembled programs end to end: SWI and IRQ through the test BIOS, and the benchmark loop.
#include "cpu_harness.h"

#include "bus/bus.h"
#include "cpu/cpu.h"
#include "support/machine_fixture.h"

namespace {

class BiosProgram : public ::testing::Test {
protected:
    void SetUp() override {
        MachineConfig config;
        config.useBios = true;
        config.biosPath = TestBios("test_bios");
        config.bootBios = true;
        ASSERT_EQ(StartMachine(TestProgram("cpu_exceptions"), config), 0u);
        RunFrames(1);
    }
    void TearDown() override { StopMachine(); }
    static u32 R(u32 i) { return Machine.Cpu.Regs[i]; }

    // An IRQ handler in IWRAM that marks r9 and returns to the BIOS.
    static void InstallHandler() {
        BusWrite32(0x03000000, 0xE3A09099); // MOV r9, #0x99
        BusWrite32(0x03000004, 0xE12FFF1E); // BX lr
        BusWrite32(0x03FFFFFC, 0x03000000);
    }
};

TEST_F(BiosProgram, SoftwareInterruptsReturnInBothStates) {
    EXPECT_EQ(R(0), 1u);
    EXPECT_EQ(R(1), 0x1Fu);
    EXPECT_EQ(R(2), 0x03007F00u);
    EXPECT_EQ(R(3), 0x03007FA0u);
    EXPECT_EQ(R(5), 5u);
    EXPECT_EQ(R(6), 6u);
    EXPECT_EQ(Machine.Cpu.Cpsr & 0xFF, 0x3Fu); // System mode, THUMB state
    EXPECT_EQ(Machine.Cpu.Executor, StepThumb);
}

TEST_F(BiosProgram, IrqFromThumbReturnsToTheInterruptedLoop) {
    InstallHandler();
    u32 loop = R(15);
    u32 r0 = R(0), sp = R(13);
    TryEnterIrq();
    EXPECT_EQ(R(14), loop + 4);
    RunCpu(300);
    EXPECT_EQ(R(9), 0x99u);
    EXPECT_EQ(Machine.Cpu.Cpsr & 0xFF, 0x3Fu);
    EXPECT_EQ(Machine.Cpu.Executor, StepThumb);
    EXPECT_EQ(R(0), r0);
    EXPECT_EQ(R(13), sp);
    EXPECT_GE(R(15), loop);
    EXPECT_LE(R(15), loop + 2);
}

TEST_F(BiosProgram, IrqFromArmReturnsToTheInterruptedLoop) {
    InstallHandler();
    BusWrite32(0x03000100, 0xE2877001); // ADD r7, r7, #1
    BusWrite32(0x03000104, 0xEAFFFFFD); // B back
    Machine.Cpu.Regs[15] = 0x03000100;
    Machine.Cpu.Cpsr = 0x1F;
    Machine.Cpu.Executor = StepArm;
    RefillArmPipeline();
    RunCpu(10);
    TryEnterIrq();
    RunCpu(300);
    EXPECT_EQ(R(9), 0x99u);
    EXPECT_EQ(Machine.Cpu.Cpsr & 0xFF, 0x1Fu);
    EXPECT_GE(R(15), 0x03000100u);
    EXPECT_LE(R(15), 0x03000104u);
    EXPECT_GT(R(7), 5u);
}

TEST(BenchmarkProgram, RunsItsLoopFromIwram) {
    HeadlessResult result = RunHeadless({"--frames", "2", "--regs", TestProgram("cpu_bench_alu")});
    ASSERT_EQ(result.exitCode, 0);
    u32 pc = std::stoul(result.values["r15"], nullptr, 16);
    EXPECT_EQ(pc >> 24, 3u);
    EXPECT_GT(std::stoul(result.values["r4"], nullptr, 16), 1000u);
}

} // namespace
