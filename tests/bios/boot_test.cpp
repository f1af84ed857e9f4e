// The image itself, the boot into the cartridge, the resets and the IRQ vector.
#include "bios_harness.h"

#include "core/machine_state.h"
#include "support/machine_fixture.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr u32 kBootDone = 0x0300004C;

u16 Io(u32 offset) {
    u16 value;
    std::memcpy(&value, &Machine.IoRegisters[offset], 2);
    return value;
}

TEST(BiosImage, IsExactly16KbBesideThePrograms) {
    ASSERT_TRUE(std::filesystem::exists(BiosImagePath()));
    EXPECT_EQ(std::filesystem::file_size(BiosImagePath()), 16384u);
    EXPECT_EQ(std::filesystem::path(BiosImagePath()).parent_path(), std::filesystem::path(PALIMAR_BIN_DIR));
}

class BiosBoot : public BiosCalls, public ::testing::WithParamInterface<bool> {};

// Booting through the BIOS leaves the cartridge the same state as a direct start.
TEST_P(BiosBoot, CartridgeFindsTheStateOfADirectStart) {
    Start(GetParam(), TestProgram("bios_boot_state"));
    RunFrames(1);
    ASSERT_EQ(ReadWord(kBootDone), 0x600D600Du) << "the entry point was not reached within one frame";
    for (u32 r = 1; r <= 12; ++r) {
        EXPECT_EQ(ReadWord(0x03000000 + 4 * r), 0u) << "r" << r;
    }
    EXPECT_EQ(ReadWord(0x03000034), 0x03007F00u);  // sp
    EXPECT_EQ(ReadWord(0x03000038), 0u);           // lr
    EXPECT_EQ(ReadWord(0x03000040) & 0xFF, 0x1Fu); // System mode, IRQs enabled, ARM
    EXPECT_EQ(ReadWord(0x03000044), 0x03007FA0u);  // IRQ stack
    EXPECT_EQ(ReadWord(0x03000048), 0x03007FE0u);  // supervisor stack
    EXPECT_EQ(Io(0x20), 0x100);                    // BG2PA
    EXPECT_EQ(Io(0x26), 0x100);                    // BG2PD
    EXPECT_EQ(Io(0x88), 0x200);                    // SOUNDBIAS
}

INSTANTIATE_TEST_SUITE_P(Start, BiosBoot, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ThroughBios" : "Direct"; });

TEST(BiosBootHeadless, ReachesTheCartridgeWithinTheFirstFrame) {
    HeadlessResult result =
        RunHeadless({"--bios", BiosImagePath(), "--boot-bios", "--frames", "1", "--peek", "0300004C",
                     "--data-dir", MakeTempDir(), TestProgram("bios_boot_state")});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.values["mem[0x0300004C]"], "600D600D");
}

// The demo draws the same frames whether it starts directly or through our BIOS, and a
// test program's interrupts reach its handler through our IRQ vector.
TEST(BiosBootHeadless, ProgramsRunTheSameThroughOurBios) {
    struct Case {
        std::string image;
        std::vector<std::string> extra;
    };
    const Case cases[] = {
        {PALIMAR_BIN_DIR "/demo.gba", {}},
        {TestProgram("io_timer_vblank_irq"), {"--peek", "03000000:2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> direct = {"--frames", "60", "--data-dir", MakeTempDir()};
        direct.insert(direct.end(), c.extra.begin(), c.extra.end());
        std::vector<std::string> booted = direct;
        booted.insert(booted.end(), {"--bios", BiosImagePath(), "--boot-bios"});
        std::vector<std::string> reference = direct;
        if (c.image.find("io_timer") != std::string::npos) {
            reference.insert(reference.end(), {"--bios", TestBios("test_bios")});
        }
        reference.push_back(c.image);
        booted.push_back(c.image);
        HeadlessResult expected = RunHeadless(reference);
        HeadlessResult actual = RunHeadless(booted);
        ASSERT_EQ(actual.exitCode, 0) << actual.output;
        EXPECT_EQ(actual.values["frame_hash"], expected.values["frame_hash"]) << c.image;
        EXPECT_EQ(actual.values["mem[0x03000000]"], expected.values["mem[0x03000000]"]) << c.image;
        EXPECT_EQ(actual.values["mem[0x03000004]"], expected.values["mem[0x03000004]"]) << c.image;
    }
}

// SoftReset with the byte at 0x03007FFA set enters 0x02000000, where this test left a
// program that marks IWRAM; the top of IWRAM and the stacks are reset on the way.
TEST_F(BiosCalls, SoftResetEntersEwramWhenAskedAndResetsTheStacks) {
    Start();
    Place({{0x00, true}}); // the list itself decodes as harmless ARM instructions
    const u32 program[] = {
        0xE3A00403, // mov r0, #0x03000000
        0xE3E01000, // mvn r1, #0
        0xE5801200, // str r1, [r0, #0x200]
        0xEAFFFFFE, // b .
    };
    for (u32 i = 0; i < 4; ++i) {
        WriteWord(0x02000040 + 4 * i, program[i]);
    }
    WriteWord(0x03007FF8, 0x00010000); // the EWRAM flag byte at 0x03007FFA
    WriteWord(0x03007F80, 0x12345678);
    RunFrames(2);
    EXPECT_EQ(ReadWord(0x03000200), 0xFFFFFFFFu);
    EXPECT_EQ(ReadWord(0x03007FF8), 0u);
    EXPECT_EQ(ReadWord(0x03007F80), 0u);
    EXPECT_EQ(Machine.Cpu.Cpsr & 0x3F, 0x1Fu);
    EXPECT_EQ(Machine.Cpu.Regs[13], 0x03007F00u);
}

// HardReset boots again: the cartridge keeps restarting into the call, and every pass
// leaves the boot state behind.
TEST_F(BiosCalls, HardResetBootsAgain) {
    Start();
    Place({{0x26, false}});
    WriteWord(0x03007F80, 0x12345678);
    Machine.IoRegisters[0x20] = 0x34;
    RunFrames(1);
    EXPECT_EQ(ReadWord(0x03007F80), 0u);
    EXPECT_EQ(Io(0x20), 0x100);
    EXPECT_EQ(Machine.IoRegisters[0x300], 1); // POSTFLG: boot completed
}

} // namespace
