// The demo cartridge end to end: it runs without a BIOS, draws, and keeps its high score
// in SRAM across runs.
#include "host_common/key_bindings.h"
#include "host_common/key_names.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

// A private copy, so the save files land in a temporary folder.
std::string DemoCopy() {
    // copy_file with its default options throws if demo.gba already exists at the target, so it
    // relies on MakeTempDir giving a folder without one.
    std::string image = MakeTempDir() + "/demo.gba";
    std::filesystem::copy_file(PALIMAR_DEMO_IMAGE, image);
    return image;
}

// Reads a peeked value as base-16 text, so "2A" gives 42; stoul throws when the text does not
// start with a hex digit, and that throw fails the test.
u32 Hex(const std::string& text) {
    return static_cast<u32>(std::stoul(text, nullptr, 16));
}

TEST(Demo, HighScoreSurvivesARestartThroughTheSramSave) {
    std::string image = DemoCopy();
    std::string data = MakeTempDir();
    // A is pressed at frame 60 and released at frame 62. The peek of four words from 0x03007000
    // gives the keys read below: the words at offset 0 (saved score), 8 (current score) and 12
    // (the main-loop marker).
    HeadlessResult first = RunHeadless(
        {"--frames", "90", "--keys", "60:A:down,62:A:up", "--peek", "3007000:4", "--data-dir", data, image});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Compared as raw text against the marker word, so a run that stops before the demo's main
    // loop fails here and not on the score.
    EXPECT_EQ(first.values["mem[0x0300700C]"], "4F4D4544") << "the demo reached its main loop";
    EXPECT_EQ(Hex(first.values["mem[0x03007000]"]), 0u) << "nothing saved before";
    // Only scores from 41 to 69 pass, so a zero score or one far off the press at frame 60 fails.
    u32 score = Hex(first.values["mem[0x03007008]"]);
    EXPECT_GT(score, 40u);
    EXPECT_LT(score, 70u);
    // The image path ends in "gba"; cutting those three characters leaves ".../demo.", so the
    // expected save file is ".../demo.nyxsav" beside the private copy.
    EXPECT_TRUE(std::filesystem::exists(image.substr(0, image.size() - 3) + "nyxsav"));

    // This run presses no keys and shares the data folder and image with the first. Its word at
    // 0x03007000 can equal the first run's score only if that score was read back from the save
    // file.
    HeadlessResult second = RunHeadless({"--frames", "5", "--peek", "3007000:4", "--data-dir", data, image});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Hex(second.values["mem[0x03007000]"]), score) << "loaded from the save file";
}

TEST(Demo, DrawsAMovingPicture) {
    std::string image = DemoCopy();
    std::string data = MakeTempDir();
    // The runs differ by one frame, so unequal hashes show the picture changes between frame 30
    // and frame 31.
    HeadlessResult a = RunHeadless({"--frames", "30", "--data-dir", data, image});
    HeadlessResult b = RunHeadless({"--frames", "31", "--data-dir", data, image});
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_NE(a.values["frame_hash"], b.values["frame_hash"]);
    // A single frame is compared with frame 30, so a frame 30 that is still blank fails.
    HeadlessResult blank = RunHeadless({"--frames", "1", "--data-dir", data, image});
    EXPECT_NE(a.values["frame_hash"], blank.values["frame_hash"]);
}

// The demo's text layer, rows 17 to 19, decoded through its font's glyph order.
std::vector<std::string> HelpLines(HeadlessResult& run) {
    // An entry value indexes this string: 0 is a space, 1 to 10 are the digits, 11 is 'A', 37 is
    // ':', and 39 is '-'. Any value of 40 or more shows as '?'.
    const std::string glyphs = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:!-";
    std::vector<std::string> lines;
    for (u32 row = 17; row <= 19; ++row) {
        std::string line;
        for (u32 word = 0; word < 16; ++word) {
            char address[32];
            // Each row is 64 bytes, so 32 halfword entries, of which 16 words cover the first 32
            // columns. Row 17 starts at 0x0600E000 + 17 * 64 = 0x0600E440, the start of the peek
            // below, and 48 words cover rows 17 to 19.
            std::snprintf(address, sizeof(address), "mem[0x%08X]", 0x0600E000 + row * 64 + word * 4);
            u32 value = Hex(run.values[address]);
            // The low halfword is the entry at the lower address, so it comes first in the line.
            for (u32 entry : {value & 0xFFFF, value >> 16}) {
                line += entry < glyphs.size() ? glyphs[entry] : '?';
            }
        }
        // Trailing blanks are cut first. The leading index is then taken from the untrimmed line,
        // and it still holds because only the tail was cut: "  AB  " becomes "  AB" and then "AB".
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1).substr(line.find_first_not_of(' ')));
    }
    return lines;
}

// Every key the help names plays, with the default bindings, the GBA keys of its action.
TEST(Demo, HelpNamesTheKeysThatWork) {
    std::string image = DemoCopy();
    std::string data = MakeTempDir();
    // 48 words from 0x0600E440 are exactly the three help rows HelpLines reads; any other address
    // it asks for would be missing.
    HeadlessResult run = RunHeadless({"--frames", "5", "--peek", "600E440:48", "--data-dir", data, image});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> lines = HelpLines(run);
    ASSERT_EQ(lines, (std::vector<std::string>{"MOVE: ARROWS OR WASD", "SAVE SCORE: X OR K",
                                               "GAMEPAD: D-PAD AND A"}));

    const KeyBindings defaults = DefaultKeyBindings();
    // A name is accepted if it sits in either the main or the alternate keyboard slot of that bit.
    // value() throws for a name KeyFromName does not know, and that also fails the test.
    auto playsKey = [&](u32 bit, const std::string& keyName) {
        u8 code = KeyFromName(keyName).value();
        return defaults.keyboard[bit] == code || defaults.alternate[bit] == code;
    };
    // Right, Left, Up, Down are KEYINPUT bits 4 to 7.
    const std::map<std::string, std::vector<std::string>> moveKeys = {
        {"ARROWS", {"Right", "Left", "Up", "Down"}}, {"WASD", {"D", "A", "W", "S"}}};
    for (const auto& [word, keys] : moveKeys) {
        for (u32 i = 0; i < 4; ++i) {
            // The lists are in bit order, so keys[i] must play KEYINPUT bit 4 + i: "D" plays bit 4
            // (Right), "S" plays bit 7 (Down).
            EXPECT_TRUE(playsKey(4 + i, keys[i])) << word << " " << keys[i];
        }
    }
    for (const char* key : {"X", "K"}) {
        // Bit 0 is the GBA key A, the key the demo uses to save the score.
        EXPECT_TRUE(playsKey(0, key)) << key << " saves the score with the GBA key A";
    }
    EXPECT_EQ(defaults.pad[0], kPadA);
    // Compared as sets, so the four directions may sit in pad slots 4 to 7 in any order, but each
    // must be there once.
    EXPECT_EQ(std::set<u8>(defaults.pad + 4, defaults.pad + 8),
              (std::set<u8>{kPadRight, kPadLeft, kPadUp, kPadDown}));
}

} // namespace
