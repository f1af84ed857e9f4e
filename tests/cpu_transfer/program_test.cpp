// Assembled programs run end to end through the run loop: interworking, BL pairs, mode
// returns through LDM, the transfer edge cases in real instruction streams (STM with the
// base in the list among them), and a compiled C program that depends on them.
#include "bus/bus.h"
#include "core/machine_state.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProgramCase {
    const char* program;
    std::vector<u32> results; // words at 0x03000000 upwards, the end marker last
};

constexpr u32 kEndMarker = 0xD0E0D0E0;

class MachineProgram : public ::testing::Test {
protected:
    void TearDown() override { StopMachine(); }
};

class ProgramTest : public MachineProgram, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramTest, StoresTheExpectedResults) {
    const ProgramCase& c = GetParam();
    ASSERT_EQ(StartMachine(TestProgram(c.program)), 0u);
    RunFrames(2);
    for (size_t i = 0; i < c.results.size(); ++i) {
        EXPECT_EQ(BusRead32(0x03000000 + 4 * static_cast<u32>(i)), c.results[i]) << "result " << i;
    }
}

const ProgramCase kPrograms[] = {
    {"thumb_interwork", {55, 25, 0x12345678, 0xFFFFFF80, 0x1234, 0x7F000080, 0, kEndMarker}},
    {"cpu_transfer_modes",
     {0x44332211 + 0x00FFEEDD, 0x11443322, 12, 0, 0x1F, 0x03007F00, 0x02000100, 0xFFFF8877, 0x44338877,
      kEndMarker}},
    // Stored base and final base: STMDB, STMIA, STMDA, STMIB with the base first, STMDB and
    // STMIA with the base second, PUSH {sp, lr}.
    {"cpu_stm_base_first",
     {0x03000110, 0x03000108, 0x03000120, 0x03000128, 0x03000130, 0x03000128, 0x03000140, 0x03000148,
      0x03000158, 0x03000158, 0x03000178, 0x03000178, 0x03000180, 0x03000178, kEndMarker}},
};

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.program); });

u64 Read64(u32 address) {
    return BusRead32(address) | u64{BusRead32(address + 4)} << 32;
}

// A C program dividing 64-bit numbers through the compiler's runtime: it runs once, to its
// end, and every quotient and remainder is the exact one.
TEST_F(MachineProgram, CLongDivisionThroughTheCompilerRuntime) {
    ASSERT_EQ(StartMachine(TestProgram("cpu_long_division")), 0u);
    RunFrames(2);
    EXPECT_EQ(BusRead32(0x03000000), 1u) << "the program restarted";
    const u32 signedCount = BusRead32(0x03000004);
    const u32 unsignedCount = BusRead32(0x03000008);
    ASSERT_EQ(signedCount, 7u);
    ASSERT_EQ(unsignedCount, 4u);
    u32 at = 0x0300000C;
    for (u32 i = 0; i < signedCount + unsignedCount; ++i, at += 32) {
        SCOPED_TRACE(i);
        const u64 n = Read64(at), d = Read64(at + 8), q = Read64(at + 16), r = Read64(at + 24);
        if (i < signedCount) {
            const i64 sn = static_cast<i64>(n), sd = static_cast<i64>(d);
            EXPECT_EQ(static_cast<i64>(q), sn / sd);
            EXPECT_EQ(static_cast<i64>(r), sn % sd);
        } else {
            EXPECT_EQ(q, n / d);
            EXPECT_EQ(r, n % d);
        }
    }
    EXPECT_EQ(BusRead32(at), kEndMarker);
}

} // namespace
