// The core shows what the headless runner shows: the same frames and sound for the test programs
// and the demo, keys one frame earlier (the core sets the keypad before the frame, the runner
// after it), and the BIOS from the system folder when there is one.
#include "core_frontend.h"
#include "runner_reference.h"

#include "support/machine_fixture.h"
#include "support/test_names.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct FramesCase {
    const char* name;
    const char* image; // a test program, or "demo"
    u32 frames;
    bool compareSound;
};

std::string ImagePath(const char* image) {
    return std::string(image) == "demo" ? std::string(PALIMAR_DEMO_IMAGE) : TestProgram(image);
}

class CoreFrames : public ::testing::TestWithParam<FramesCase> {};

TEST_P(CoreFrames, SameFramesAndSoundAsTheRunner) {
    const FramesCase& c = GetParam();
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(ImagePath(c.image)));
    core.RunFrames(c.frames);
    RunnerRun runner = RunRunner(ImagePath(c.image), c.frames, {}, c.compareSound);
    ASSERT_EQ(runner.exitCode, 0);
    EXPECT_EQ(core.FrameHash(), runner.frameHash);
    if (c.compareSound) {
        ASSERT_EQ(core.sound.size(), runner.sound.size());
        EXPECT_TRUE(core.sound == runner.sound);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, CoreFrames,
                         ::testing::Values(FramesCase{"demo", "demo", 300, true},
                                           FramesCase{"tone", "sound_tone440", 60, true},
                                           FramesCase{"fifo", "sound_fifo_ramp", 60, true},
                                           FramesCase{"bios_calls", "bios_calls", 30, false},
                                           FramesCase{"bands", "video_brightness_bands", 20, false},
                                           FramesCase{"sprites", "video_bench_sprites", 90, false},
                                           FramesCase{"layers", "video_bench_layers", 90, false},
                                           FramesCase{"interwork", "thumb_interwork", 10, false},
                                           FramesCase{"long_division", "cpu_long_division", 10, false}),
                         NameOfCase());

// The ball moves while Right and Down are held, exactly as the runner's keys move it one frame later.
TEST(CoreInput, JoypadMovesTheDemoBallAsTheRunnersKeysDo) {
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    core.RunFrames(29);
    core.RunFrames(40, kRight | kDown); // runs 30 to 69
    core.RunFrames(11);                 // to 80
    RunnerRun moved =
        RunRunner(PALIMAR_DEMO_IMAGE, 80, {"--keys", "29:RIGHT:down,29:DOWN:down,69:RIGHT:up,69:DOWN:up"});
    RunnerRun still = RunRunner(PALIMAR_DEMO_IMAGE, 80);
    EXPECT_EQ(core.FrameHash(), moved.frameHash);
    EXPECT_NE(moved.frameHash, still.frameHash);
}

// The system folder's BIOS boots when it is there under the chosen name; the built-in one
// otherwise. The test BIOS paints the screen red.
TEST(CoreBios, SystemFolderBiosIsUsedUnlessTheBuiltInOneIsChosen) {
    std::string system = MakeTempDir();
    std::filesystem::copy_file(TestBios("red_screen"), system + "/gba_bios.bin");
    std::string image = TestProgram("video_brightness_bands");
    RunnerRun red = RunRunner(image, 10, {"--bios", TestBios("red_screen"), "--boot-bios"});
    RunnerRun ours = RunRunner(image, 10, {"--boot-bios"});
    ASSERT_NE(red.frameHash, ours.frameHash);

    struct Case {
        const char* bios;
        u64 expected;
    };
    for (const Case& c : {Case{"gba_bios.bin", red.frameHash}, Case{"builtin", ours.frameHash},
                          Case{"gba.bios", ours.frameHash}}) {
        CoreFrontend::Settings settings;
        settings.systemFolder = system;
        settings.options = {{"palimar_bios", c.bios}, {"palimar_boot_bios", "enabled"}};
        CoreFrontend core(settings);
        ASSERT_TRUE(core.LoadGameFile(image)) << c.bios;
        core.RunFrames(10);
        EXPECT_EQ(core.FrameHash(), c.expected) << c.bios;
        if (c.expected == red.frameHash) {
            EXPECT_EQ(core.frame565[240 * 80 + 120], 0xF800) << "red in RGB 5-6-5";
        }
    }
}

TEST(CoreBios, ShortSystemFolderBiosRefusesTheGameWithAMessage) {
    std::string system = MakeTempDir();
    WriteBytes(system + "/gba_bios.bin", std::vector<u8>(100, 0));
    CoreFrontend::Settings settings;
    settings.systemFolder = system;
    CoreFrontend core(settings);
    EXPECT_FALSE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    ASSERT_EQ(core.messages.size(), 1u);
    EXPECT_NE(core.messages[0].find("gba_bios.bin cannot be read: it must be a 16384-byte BIOS image"),
              std::string::npos)
        << core.messages[0];
    // The frontend goes on: the built-in BIOS starts the game.
    core.SetOption("palimar_bios", "builtin");
    EXPECT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
}

// Skipping idle loops changes the speed, never the frames; the option applies at once.
TEST(CoreOptions, IdleSkippingOffGivesTheSameFrames) {
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(TestProgram("cpu_idle_waits")));
    core.RunFrames(10);
    core.SetOption("palimar_idle_skip", "disabled");
    core.RunFrames(20);
    EXPECT_EQ(core.FrameHash(), RunRunner(TestProgram("cpu_idle_waits"), 30, {"--no-idle-skip"}).frameHash);
}

} // namespace
