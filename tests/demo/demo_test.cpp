// The demo cartridge end to end: it runs without a BIOS, draws, and keeps its high score
// in SRAM across runs.
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A private copy, so the save files land in a temporary folder.
std::string DemoCopy() {
    std::string image = MakeTempDir() + "/demo.gba";
    std::filesystem::copy_file(PALIMAR_DEMO_IMAGE, image);
    return image;
}

u32 Hex(const std::string& text) {
    return static_cast<u32>(std::stoul(text, nullptr, 16));
}

TEST(Demo, HighScoreSurvivesARestartThroughTheSramSave) {
    std::string image = DemoCopy();
    std::string data = MakeTempDir();
    HeadlessResult first = RunHeadless(
        {"--frames", "90", "--keys", "60:A:down,62:A:up", "--peek", "3007000:4", "--data-dir", data, image});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.values["mem[0x0300700C]"], "4F4D4544") << "the demo reached its main loop";
    EXPECT_EQ(Hex(first.values["mem[0x03007000]"]), 0u) << "nothing saved before";
    u32 score = Hex(first.values["mem[0x03007008]"]);
    EXPECT_GT(score, 40u);
    EXPECT_LT(score, 70u);
    EXPECT_TRUE(std::filesystem::exists(image.substr(0, image.size() - 3) + "nyxsav"));

    HeadlessResult second = RunHeadless({"--frames", "5", "--peek", "3007000:4", "--data-dir", data, image});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Hex(second.values["mem[0x03007000]"]), score) << "loaded from the save file";
}

TEST(Demo, DrawsAMovingPicture) {
    std::string image = DemoCopy();
    std::string data = MakeTempDir();
    HeadlessResult a = RunHeadless({"--frames", "30", "--data-dir", data, image});
    HeadlessResult b = RunHeadless({"--frames", "31", "--data-dir", data, image});
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_NE(a.values["frame_hash"], b.values["frame_hash"]);
    HeadlessResult blank = RunHeadless({"--frames", "1", "--data-dir", data, image});
    EXPECT_NE(a.values["frame_hash"], blank.values["frame_hash"]);
}

} // namespace
