// A state saved at frame N and loaded into a fresh run continues exactly as the uninterrupted
// run: same pictures, same sound samples, same registers and the same save files.
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// 44 bytes of WAV header come before the samples, then 735 samples of 4 bytes for each emulated
// frame, so file sizes follow from the frame counts.
constexpr size_t kWavHeader = 44;
constexpr size_t kBytesPerFrame = 735 * 4;

// Reads a whole file as bytes; a file that cannot be opened yields an empty string, which lets the
// save-file check below treat two missing files as equal.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of the image in a folder of its own, so that its save files stay apart.
std::string GameIn(const std::string& dir, const std::string& image) {
    // copy_file with default options throws if the target exists; each run uses a new temp folder,
    // so each copy is the first there.
    std::string copy = dir + "/game.gba";
    fs::copy_file(image, copy);
    return copy;
}

// One program, the frame at which run A saves, how many frames both runs cover after that, and
// options passed to both runs.
struct Continuation {
    const char* name;
    std::string image;
    u32 saveFrame;
    u32 moreFrames;
    std::vector<std::string> extra; // further options for both runs
};

void PrintTo(const Continuation& c, std::ostream* out) {
    *out << c.name;
}

class StateContinuation : public ::testing::TestWithParam<Continuation> {};

// Run A plays saveFrame + moreFrames in one go and saves the state at saveFrame; run B loads that
// state and plays moreFrames, so both stop at the same emulated frame.
TEST_P(StateContinuation, LoadedStateRunsAsTheUninterruptedRun) {
    const Continuation& c = GetParam();
    std::string dirA = MakeTempDir();
    std::string dirB = MakeTempDir();
    std::string state = dirA + "/game.ss1";
    u32 total = c.saveFrame + c.moreFrames;

    std::vector<std::string> argsA = {"--frames",
                                      std::to_string(total),
                                      "--save-state",
                                      std::to_string(c.saveFrame) + ":" + state,
                                      "--wav",
                                      dirA + "/a.wav",
                                      "--regs",
                                      "--peek",
                                      "03000000:4",
                                      "--data-dir",
                                      dirA};
    argsA.insert(argsA.end(), c.extra.begin(), c.extra.end());
    // The image path goes last, after every option.
    argsA.push_back(GameIn(dirA, c.image));
    HeadlessResult a = RunHeadless(argsA);
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(a.values["state"], "saved");

    std::vector<std::string> argsB = {
        "--load-state", state,           "--frames", std::to_string(c.moreFrames),
        "--wav",        dirB + "/b.wav", "--regs",   "--peek",
        "03000000:4",   "--data-dir",    dirB};
    argsB.insert(argsB.end(), c.extra.begin(), c.extra.end());
    argsB.push_back(GameIn(dirB, c.image));
    HeadlessResult b = RunHeadless(argsB);
    ASSERT_EQ(b.exitCode, 0) << b.output;
    ASSERT_EQ(b.values["state"], "loaded");

    // Compares the frame hash, then each reported value whose key starts with 'r', is cpsr, or
    // starts with mem[ (the --peek output).
    EXPECT_EQ(a.values["frame_hash"], b.values["frame_hash"]);
    for (auto& [key, value] : a.values) {
        if (key[0] == 'r' || key == "cpsr" || key.rfind("mem[", 0) == 0) {
            EXPECT_EQ(b.values[key], value) << key;
        }
    }
    std::string wavA = ReadFile(dirA + "/a.wav");
    std::string wavB = ReadFile(dirB + "/b.wav");
    // For timer_irq, 13 + 30 frames give 44 + 43 * 2940 = 126464 bytes in A, and 30 frames give 44
    // + 30 * 2940 = 88244 bytes in B.
    ASSERT_EQ(wavA.size(), kWavHeader + total * kBytesPerFrame);
    ASSERT_EQ(wavB.size(), kWavHeader + c.moreFrames * kBytesPerFrame);
    // A's samples from the save frame on must equal all of B's samples.
    EXPECT_TRUE(wavA.compare(kWavHeader + c.saveFrame * kBytesPerFrame, std::string::npos, wavB, kWavHeader,
                             std::string::npos) == 0)
        << "the sound after the state differs";
    // Each save file must exist in both folders or in neither, and the two copies must hold equal
    // bytes.
    for (const char* saveFile : {"/game.nyxsav", "/game.info"}) {
        EXPECT_EQ(fs::exists(dirA + saveFile), fs::exists(dirB + saveFile)) << saveFile;
        EXPECT_EQ(ReadFile(dirA + saveFile), ReadFile(dirB + saveFile)) << saveFile;
    }
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Programs, StateContinuation,
    ::testing::Values(
        Continuation{"demo", PALIMAR_DEMO_IMAGE, 97, 70, {"--keys", "120:A:down,124:A:up"}},
        Continuation{"fifo_ramp", TestProgram("sound_fifo_ramp"), 31, 40, {}},
        // Through our BIOS, whose IRQ handler calls the program's: timer and VBlank
        // interrupts, halts and the BIOS latch.
        Continuation{"timer_irq", TestProgram("io_timer_vblank_irq"), 13, 30, {"--bios", PALIMAR_BIOS_IMAGE}},
        Continuation{"boot_through_bios",
                     TestProgram("bios_intrwait"),
                     4,
                     30,
                     {"--bios", PALIMAR_BIOS_IMAGE, "--boot-bios"}},
        Continuation{"dma_no_progress", TestProgram("io_dma_no_progress"), 5, 10, {}},
        Continuation{"sram", TestProgram("backup_sram"), 1, 5, {"--no-scan"}},
        Continuation{"flash", TestProgram("backup_flash"), 1, 5, {"--no-scan"}},
        Continuation{"eeprom", TestProgram("backup_eeprom"), 1, 5, {"--no-scan"}},
        Continuation{
            "flash_1m_bank", TestProgram("backup_flash1m"), 1, 5, {"--no-scan", "--save-method", "33"}},
        Continuation{"thumb", TestProgram("thumb_interwork"), 3, 5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
