// Games started in a running program: a switch writes the old game's saves and starts the new
// one at power-on; screenshots are the current picture at native size, named beside the game.
#include "core/frame.h"
#include "core/machine_snapshot.h"
#include "core/machine_state.h"
#include "host_common/fixed_settings.h"
#include "host_common/game_session.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

void FixedConfiguration() {
    Machine.ScanSaveLib = 0;
    Machine.ConfiguredSaveMethod = 16;
    ApplyFixedSettings();
}

class Session : public ::testing::Test {
protected:
    // Each test copies two programs into a fresh temp folder, so the save files written beside a
    // game land there and can be checked.
    void SetUp() override {
        dir = MakeTempDir();
        first = dir + "/first.gba";
        second = dir + "/second.gba";
        fs::copy_file(TestProgram("backup_sram"), first);
        fs::copy_file(TestProgram("io_timer_vblank_irq"), second);
    }
    void TearDown() override { StopMachine(); }
    std::string dir, first, second;
};

TEST_F(Session, SwitchingGamesWritesTheSavesAndStartsAtPowerOn) {
    MachineConfig config;
    config.saveMethod = 16;
    // StartMachine returns 0 on success, as the asserts here expect.
    ASSERT_EQ(StartMachine(first, config), 0u);
    RunFrames(20);
    ASSERT_FALSE(fs::exists(dir + "/first.nyxsav")) << "not written yet: the game is still running";
    // The switch must write the first game's save before it starts the second game.
    ASSERT_EQ(StartGame(second, FixedConfiguration), 0u);
    EXPECT_TRUE(fs::exists(dir + "/first.nyxsav"));
    EXPECT_TRUE(GameRunning());
    EXPECT_EQ(Machine.RomPath, second);
    // A frame counter of 0 shows that the new game starts at power-on and does not carry on from
    // the old one.
    EXPECT_EQ(Machine.FrameCounter, 0u);
    RunFrames(30);
    // The switched game, run 30 frames, must match the second game started afresh and run 30
    // frames. Equal snapshots show that nothing of the first game leaks into the switch.
    std::vector<u8> switched = SnapshotMachine();
    ASSERT_EQ(StartMachine(second, config), 0u);
    RunFrames(30);
    EXPECT_TRUE(SnapshotMachine() == switched) << "the switched game runs as one started on its own";

    // A game that cannot start leaves none running, the log says why, the old saves are kept.
    EXPECT_EQ(StartGame(dir + "/missing.gba", FixedConfiguration), 129u);
    EXPECT_FALSE(GameRunning());
    EXPECT_TRUE(fs::exists(dir + "/first.nyxsav"));
    PlacedWrite write;
    // With no game running, neither a state slot nor a screenshot has anything to write.
    EXPECT_EQ(SaveStateSlot(1, write), StateResult::kCannotWrite);
    EXPECT_FALSE(TakeScreenshot(0).result);
}

TEST_F(Session, ScreenshotNamesFollowTheGameAndNeverOverwrite) {
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0. A tm_isdst of -1 lets mktime work out daylight
    // saving, so the local time comes back unchanged in the name.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 15;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    when.tm_isdst = -1;
    std::time_t t = std::mktime(&when);
    // The name is the game's stem plus the date and time as digits, in the game's folder.
    EXPECT_EQ(ScreenshotPath(dir + "/first.gba", t), dir + "/first-20261215-090507.png");
    std::ofstream(dir + "/first-20261215-090507.png") << "taken";
    // An existing file with that name gets the suffix -2 instead of being overwritten.
    EXPECT_EQ(ScreenshotPath(dir + "/first.gba", t), dir + "/first-20261215-090507-2.png");
}

// Decodes the writer's own PNG (8-bit RGB, no filter) into rows of RGB bytes.
std::vector<u8> PngPixels(const std::string& path, u32& width, u32& height) {
    std::ifstream in(path, std::ios::binary);
    std::vector<u8> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto be32 = [&](size_t at) {
        return u32(png[at]) << 24 | u32(png[at + 1]) << 16 | u32(png[at + 2]) << 8 | png[at + 3];
    };
    // After the 8-byte signature, the IHDR chunk's 4-byte length and 4-byte type put the
    // big-endian width at offset 16 and the height at offset 20.
    width = be32(16);
    height = be32(20);
    std::vector<u8> compressed;
    // Each chunk is length, type, data and CRC, so the next chunk starts 12 + length bytes further
    // on. The data of all IDAT chunks joined together form one zlib stream.
    for (size_t at = 8; at + 8 <= png.size();) {
        u32 length = be32(at);
        if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT") {
            compressed.insert(compressed.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        }
        at += 12 + length;
    }
    // Each row is one filter byte followed by 3 bytes per pixel. For 240x160 that is 160 * 721 =
    // 115360 bytes.
    std::vector<u8> raw(height * (1 + width * 3));
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &size, compressed.data(), compressed.size()), Z_OK);
    return raw;
}

TEST_F(Session, ScreenshotIsTheFrameAtNativeSize) {
    ASSERT_EQ(StartMachine(TestProgram("video_brightness_bands")), 0u);
    RunFrames(10);
    PlacedWrite shot = TakeScreenshot(std::time(nullptr));
    ASSERT_TRUE(shot.result);
    std::string path = shot.path;
    // The screenshot is written beside the game it was taken from.
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(TestProgram("video_brightness_bands")).parent_path());
    u32 width = 0, height = 0;
    std::vector<u8> raw = PngPixels(path, width, height);
    fs::remove(path);
    ASSERT_EQ(width, 240u);
    ASSERT_EQ(height, 160u);
    u32 differing = 0;
    for (u32 y = 0; y < 160; ++y) {
        for (u32 x = 0; x < 240; ++x) {
            u16 p = Machine.FrameBuffer[y * 240 + x];
            // The +1 skips the row's filter byte.
            const u8* rgb = &raw[y * (1 + 240 * 3) + 1 + x * 3];
            // The three 5-bit channels are taken from the 16-bit pixel: the top five bits, then
            // bits 6 to 10, then the low five bits.
            std::array<u32, 3> fives = {u32(p >> 11), u32((p >> 6) & 0x1F), u32(p & 0x1F)};
            for (u32 c = 0; c < 3; ++c) {
                // Shifting the 8-bit channel right by 3 must give back the 5-bit value. For p =
                // 0xFFFF each channel is 31, and 255 >> 3 is 31.
                differing += (rgb[c] >> 3) != fives[c] ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(differing, 0u);
}

} // namespace
