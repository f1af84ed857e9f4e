// Loops of instructions that cost nothing (condition NV, SWI, reserved encodings) through a
// BIOS: every frame still ends, and the log does not grow without bound.
#include "core/log.h"
#include "core/machine_state.h"
#include "support/machine_fixture.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct LoopCase {
    const char* name;
    std::vector<u32> bios; // words from address 0; the rest of the 16 KB is zero
};

constexpr u32 kSwi = 0xEF000000;

const LoopCase kLoops[] = {
    // Both vectors land on free instructions and the SWI at 0x08 jumps back to itself.
    {"SwiToItself", {kSwi, 0, kSwi}},
    // Never-executed words from the SWI vector on, then a SWI back to it.
    {"NeverConditionsThenSwi", {kSwi, 0, 0xF3A00001, 0xFFFFFFFF, 0xF0000000, kSwi}},
    // A reserved store (signed column) and a compare with S clear, which logs.
    {"ReservedEncodingsThenSwi", {kSwi, 0, 0xE04000D0, 0xE3400000, kSwi}},
};

class FreeInstructionLoopTest : public ::testing::Test {
protected:
    void TearDown() override { StopMachine(); }
    std::string dir = MakeTempDir();

    void BootThrough(const std::vector<u8>& bios) {
        std::vector<u8> image(16384, 0);
        std::copy(bios.begin(), bios.begin() + std::min(bios.size(), image.size()), image.begin());
        MachineConfig config;
        config.useBios = true;
        config.bootBios = true;
        config.biosPath = WriteBytes(dir + "/loop.bios", image);
        ASSERT_EQ(StartMachine(TestProgram("idle_loop"), config), 0u);
    }
};

std::string LogText() {
    std::ifstream in(DataFilePath("PALIMARLOG.TXT"));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

class FreeInstructionLoops : public FreeInstructionLoopTest,
                             public ::testing::WithParamInterface<LoopCase> {};

TEST_P(FreeInstructionLoops, FramesStillEnd) {
    std::vector<u8> bios;
    for (u32 word : GetParam().bios) {
        for (int shift = 0; shift < 32; shift += 8) {
            bios.push_back(static_cast<u8>(word >> shift));
        }
    }
    BootThrough(bios);
    RunFrames(3);
    EXPECT_EQ(Machine.FrameCounter, 3u);
    EXPECT_EQ(Machine.Cpu.Regs[15] & ~0xFFu, 0u) << "the loop stays in the BIOS";
    EXPECT_LE(Count(LogText(), "\nCMP I1S0\n"), 100u);
}

INSTANTIATE_TEST_SUITE_P(Bios, FreeInstructionLoops, ::testing::ValuesIn(kLoops), NameOfCase());

// The input the BIOS fuzzer found (121 bytes): a first word that is no branch, 0xFF bytes through
// the undefined-instruction vector, and a SWI (condition LS) at 0x70 that sends execution back to
// 0x08, for ever at no cost.
TEST_F(FreeInstructionLoopTest, FuzzerFindingSwiVectorLoop) {
    std::vector<u8> bios(121, 0xFF);
    const u8 start[] = {0x18, 0x0e, 0x27, 0x17, 0x5e};
    const u8 end[] = {0x20, 0xe3, 0xb6, 0x9f, 0x2b, 0x22, 0xe6, 0x22, 0xe6};
    std::copy(std::begin(start), std::end(start), bios.begin());
    std::copy(std::begin(end), std::end(end), bios.begin() + 0x70);
    BootThrough(bios);
    RunFrames(2);
    EXPECT_EQ(Machine.FrameCounter, 2u);
}

} // namespace
