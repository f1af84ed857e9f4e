// The real frontend: RetroArch runs the core under Xvfb for a few hundred frames and takes its
// screenshot from the core's own frame, which must be the runner's frame pixel for pixel. Its
// configuration, home and saves live in a folder of the test's own.
#include "png_reader.h"
#include "runner_reference.h"

#include "core/file_access.h"
#include "support/child_process.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// FNV-1a 64 over the picture taken back to RGB 5-6-5, as palimar-headless hashes its frame. The
// frontend widens each field by repeating its top bits; any other value would be a picture the
// core never sent.
bool HashAs565(const RgbImage& image, u64& hash, std::string& error) {
    hash = 0xcbf29ce484222325ull;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        u32 r = image.rgb[i] >> 3, g = image.rgb[i + 1] >> 2, b = image.rgb[i + 2] >> 3;
        if (image.rgb[i] != (r << 3 | r >> 2) || image.rgb[i + 1] != (g << 2 | g >> 4) ||
            image.rgb[i + 2] != (b << 3 | b >> 2)) {
            error = "pixel " + std::to_string(i / 3) + " is no widened RGB 5-6-5 colour";
            return false;
        }
        u16 pixel = static_cast<u16>(r << 11 | g << 5 | b);
        for (u8 byte : {static_cast<u8>(pixel), static_cast<u8>(pixel >> 8)}) {
            hash = (hash ^ byte) * 0x100000001b3ull;
        }
    }
    return true;
}

class RetroArch : public ::testing::Test {
protected:
    void SetUp() override {
        dir = MakeTempDir();
        for (const char* folder : {"home", "saves", "states", "system", "data"}) {
            fs::create_directories(PathFromUtf8(dir + "/" + folder));
        }
        std::ofstream config(PathFromUtf8(dir + "/retroarch.cfg"));
        // The core's frame for the screenshot, no sound device, no waiting for the display.
        config
            << "video_driver = \"gl\"\naudio_driver = \"null\"\ninput_driver = \"x\"\n"
            << "video_gpu_screenshot = \"false\"\nvideo_vsync = \"false\"\nvideo_threaded = \"false\"\n"
            << "video_fullscreen = \"false\"\npause_nonactive = \"false\"\nconfig_save_on_exit = \"false\"\n"
            << "history_list_enable = \"false\"\nglobal_core_options = \"true\"\n"
            << "core_options_path = \"" << dir << "/core-options.cfg\"\n"
            << "savefile_directory = \"" << dir << "/saves\"\n"
            << "savestate_directory = \"" << dir << "/states\"\n"
            << "system_directory = \"" << dir << "/system\"\n"
            << "screenshot_directory = \"" << dir << "\"\n"
            << "playlist_directory = \"" << dir << "\"\n"
            << "libretro_info_path = \"" << fs::path(PALIMAR_LIBRETRO_CORE).parent_path().string() << "\"\n";
    }

    // The screenshot's hash after `frames` frames of the image.
    u64 ScreenshotAfter(const std::string& image, u32 frames) {
        std::string shot = dir + "/shot.png";
        std::string home = dir + "/home";
        ProcessResult run = RunProgram(
            "/usr/bin/env",
            {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config", "PALIMAR_DATA_DIR=" + dir + "/data",
             PALIMAR_TIMEOUT, "--kill-after=10", "120", PALIMAR_XVFB_RUN, "-a", PALIMAR_RETROARCH, "--config",
             dir + "/retroarch.cfg", "-L", PALIMAR_LIBRETRO_CORE, "--max-frames", std::to_string(frames),
             "--max-frames-ss", "--max-frames-ss-path", shot, image});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        RgbImage picture;
        std::string error;
        u64 hash = 0;
        EXPECT_TRUE(ReadPng(shot, picture, error)) << error;
        EXPECT_EQ(picture.width, 240u);
        EXPECT_EQ(picture.height, 160u);
        EXPECT_TRUE(HashAs565(picture, hash, error)) << error;
        return hash;
    }

    std::string dir;
};

TEST_F(RetroArch, ScreenshotIsTheRunnersFrame) {
    struct Case {
        std::string image;
        u32 frames;
    };
    for (const Case& c : {Case{PALIMAR_DEMO_IMAGE, 300}, Case{TestProgram("video_brightness_bands"), 200}}) {
        EXPECT_EQ(ScreenshotAfter(c.image, c.frames), RunRunner(c.image, c.frames).frameHash) << c.image;
    }
    // RetroArch kept the demo's (blank) save at the size of its type.
    EXPECT_EQ(fs::file_size(PathFromUtf8(dir + "/saves/demo.srm")), 65536u);
}

// The demo's score in the frontend's .srm (with the core's record of its SRAM type) is on the
// screen as the runner shows it with the same save beside the game. The file is larger than the
// chip, and RetroArch writes it back whole.
TEST_F(RetroArch, SaveInTheSrmComesBackAndIsNeverCut) {
    std::vector<u8> save(65536, 0xFF);
    save.resize(131072, 0x11);
    const u8 kScore[9] = {'P', 'L', 'M', 'R', 0x34, 0x12, 0, 0, 0x5A ^ 0x34 ^ 0x12};
    std::copy(std::begin(kScore), std::end(kScore), save.begin());
    const std::vector<u8> kSram = {16, 0, 0, 0};
    WriteBytes(dir + "/saves/demo.srm", save);
    WriteBytes(dir + "/saves/demo.info", kSram);

    std::string runnerDir = MakeTempDir();
    std::string game = runnerDir + "/demo.gba";
    fs::copy_file(PathFromUtf8(PALIMAR_DEMO_IMAGE), PathFromUtf8(game));
    WriteBytes(runnerDir + "/demo.nyxsav", save);
    WriteBytes(runnerDir + "/demo.info", kSram);
    u64 withScore = RunRunner(game, 60).frameHash;
    ASSERT_NE(withScore, RunRunner(PALIMAR_DEMO_IMAGE, 60).frameHash);

    EXPECT_EQ(ScreenshotAfter(PALIMAR_DEMO_IMAGE, 60), withScore);
    EXPECT_EQ(ReadWholeFile(dir + "/saves/demo.srm"), std::string(save.begin(), save.end()));
}

} // namespace
