// Assembled programs run end to end through the run loop: interworking, BL pairs, mode
// returns through LDM, and the transfer edge cases in real instruction streams.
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

class ProgramTest : public ::testing::TestWithParam<ProgramCase> {
protected:
    void TearDown() override { StopMachine(); }
};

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
     {0x44332211 + 0x00FFEEDD, 0x11443322, 12, 0, 0x1F, 0x03007F00, 0x020000F8, 0xFFFF8877, 0x44338877,
      kEndMarker}},
};

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.program); });

} // namespace
