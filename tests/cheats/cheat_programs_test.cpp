// Cheats of every format and code type through the runner's --cheat and --cheats, against test
// programs that show what the codes did: the memory they changed, and the copy the program
// made of it in the same frame.
#include "cheat_test_codes.h"
#include "cheats/cheat_file.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using Words = std::vector<std::pair<u32, u32>>; // address, expected word

struct CheatRun {
    HeadlessResult result;
    u32 Word(u32 address) const {
        char key[32];
        std::snprintf(key, sizeof(key), "mem[0x%08X]", address);
        auto found = result.values.find(key);
        return found == result.values.end() ? 0xDEADDEAD
                                            : static_cast<u32>(std::stoul(found->second, nullptr, 16));
    }
};

// Runs the program with the cheats (each a --cheat code) and peeks at the program's two target
// areas, their copies and the I/O registers the codes write.
CheatRun RunWithCheats(const std::string& program, const std::vector<std::string>& codes, u32 frames,
                       std::vector<std::string> extra = {}) {
    const std::string dir = MakeTempDir();
    std::vector<std::string> args = {"--frames",   std::to_string(frames),
                                     "--data-dir", dir,
                                     "--peek",     "03000100:64",
                                     "--peek",     "03000200:64",
                                     "--peek",     "02000000:32",
                                     "--peek",     "03000300:32",
                                     "--peek",     "04000048:3"};
    for (const std::string& code : codes) {
        args.insert(args.end(), {"--cheat", code});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string image = dir + "/" + program + ".gba";
    std::filesystem::copy_file(TestProgram(program), image);
    args.push_back(image);
    return {RunHeadless(args, true)};
}

// The words hold their values, and the program saw them: its copy of the frame agrees.
void ExpectWords(const CheatRun& run, const Words& words, const std::string& what) {
    ASSERT_EQ(run.result.exitCode, 0) << what;
    for (const auto& [address, value] : words) {
        EXPECT_EQ(run.Word(address), value) << what << std::hex << " at " << address;
        if (address >> 24 == 3 && address < 0x03000200) {
            EXPECT_EQ(run.Word(address + 0x100), value) << what << std::hex << " copied from " << address;
        } else if (address >> 24 == 2) {
            EXPECT_EQ(run.Word(address - 0x02000000 + 0x03000300), value) << what << " copied";
        }
    }
}

struct Family {
    const char* what;
    std::vector<std::string> codes;
    Words words;
    std::string errors = {}; // expected on standard error; empty for none
};

// Writes of each width, fills, slides, list writes, byte copies and I/O writes, in every
// format, plain and encrypted.
TEST(CheatPrograms, WriteCodesOfEveryFormatChangeMemoryAsTheProgramSees) {
    const std::string gameShark = "03000100 000000AB+13000102 0000BEEF+23000104 12345678";
    const std::string list = "30000004 A5A5A5A5+03000108 0300010C+02000004 00000000";
    const Words gameSharkWords = {{0x03000100, 0xBEEF00AB},
                                  {0x03000104, 0x12345678},
                                  {0x03000108, 0xA5A5A5A5},
                                  {0x0300010C, 0xA5A5A5A5},
                                  {0x02000004, 0xA5A5A5A5}};
    const std::string actionReplay =
        "00300100 000003EE+02300104 00010777+04300108 0BADF00D+"
        "00000000 8030010C+00000011 02030001+00000000 84200000+00000100 10030002";
    const std::string io = "C6000050 00001F3F+C7000048 12341F1F";
    const Words actionReplayWords = {
        {0x03000100, 0xEEEEEEEE}, {0x03000104, 0x07770777}, {0x03000108, 0x0BADF00D},
        {0x0300010C, 0x00151311}, {0x02000000, 0x00000100}, {0x02000008, 0x00000110},
        {0x02000010, 0x00000120}, {0x04000048, 0x12341F1F}, {0x04000050, 0x00001F3F}};
    const std::string codeBreaker = "33000100 00AB+83000102 BEEF+43000104 1000+00010004 0002+"
                                    "52000010 0007+11223344 5566+77000000 0000";
    const Words codeBreakerWords = {{0x03000100, 0xBEEF00AB},
                                    {0x03000104, 0x10011000},
                                    {0x03000108, 0x10031002},
                                    {0x02000010, 0x44332211},
                                    {0x02000014, 0x00776655}};
    const Family families[] = {
        {"raw",
         {"03000100:AB", "03000102:BEEF", "03000104:12345678", "02000000:CAFEBABE", "04000050:1F3F"},
         {{0x03000100, 0xBEEF00AB},
          {0x03000104, 0x12345678},
          {0x02000000, 0xCAFEBABE},
          {0x04000050, 0x1F3F}}},
        {"GameShark", {gameShark, list}, gameSharkWords},
        {"GameShark, encrypted",
         {TeaEncrypted(gameShark, kGameSharkKey), TeaEncrypted(list, kGameSharkKey)},
         gameSharkWords},
        {"Action Replay v3", {actionReplay, io}, actionReplayWords},
        {"Action Replay v3, encrypted",
         {TeaEncrypted(actionReplay, kActionReplay3Key), TeaEncrypted(io, kActionReplay3Key)},
         actionReplayWords},
        {"CodeBreaker", {codeBreaker}, codeBreakerWords},
        {"CodeBreaker, encrypted, with another game's ID line",
         {CodeBreakerEncrypted("00004275 000A+" + codeBreaker)},
         codeBreakerWords,
         "warning: cheat 1 \"--cheat 1\", line 2 "},
    };
    for (const Family& f : families) {
        const CheatRun run = RunWithCheats("cheat_writes", f.codes, 3);
        ExpectWords(run, f.words, f.what);
        EXPECT_EQ(run.result.values.at("cheats"), std::to_string(f.codes.size())) << f.what;
        if (f.errors.empty()) {
            EXPECT_EQ(run.result.errors, "") << f.what;
        } else {
            EXPECT_NE(run.result.errors.find(f.errors), std::string::npos)
                << f.what << ": " << run.result.errors;
        }
    }
}

// Pointer writes, adds (every frame, wrapping at their width), OR and AND.
TEST(CheatPrograms, PointerAndArithmeticCodesActOncePerFrame) {
    const CheatRun run = RunWithCheats("cheat_arith",
                                       {"84300100 00000001+8030010A 00000003+8230010C 0000FFFF",
                                        "44300180 DEAD0001+40300180 00000277+42300180 00030BBB",
                                        "23000104 F000+E3000106 0002+63000108 0030"},
                                       4);
    ExpectWords(run,
                {{0x03000100, 0x11223348},
                 {0x03000104, 0x0008FF0F},
                 {0x03000108, 0x000C0030},
                 {0x0300010C, 0x0000FFFC},
                 {0x02000040, 0xDE770001},
                 {0x02000044, 0x0BBB0000}},
                "pointer and arithmetic");
    EXPECT_EQ(run.result.values.at("cheats"), "3");
}

// One write of 1 at marker k (0x03000100 + 4k), as an Action Replay line.
std::string Mark(u32 k) {
    char line[24];
    std::snprintf(line, sizeof(line), "04%06X 00000001", 0x300100 + 4 * k);
    return line;
}

constexpr const char* kElse = "00000000 60000000";
constexpr const char* kEndIf = "00000000 40000000";

std::string Code(std::initializer_list<std::string> lines) {
    std::string code;
    for (const std::string& line : lines) {
        code += (code.empty() ? "" : "+") + line;
    }
    return code;
}

// Action Replay v3 conditionals on the program's values (0x40 at 0x03000180, 0x1234 at
// 0x03000182, 0x89ABCDEF at 0x03000184, -2 at 0x03000188): each comparison and size, and what a
// false test skips: one code, two, a block up to ELSE or ENDIF, everything.
TEST(CheatPrograms, ConditionalsSkipWhatTheirKindSays) {
    const std::vector<std::string> cheats = {
        Code({"08300180 00000040", Mark(0)}),                                // 8-bit ==, true
        Code({"0A300182 00001235", Mark(1), Mark(2)}),                       // 16-bit ==, false: one skipped
        Code({"14300184 89ABCDEF", Mark(3), "14300184 00000000", Mark(4)}),  // 32-bit !=
        Code({"1A300188 00000001", Mark(5), "2A300188 00000001", Mark(6)}),  // signed and unsigned <
        Code({"22300188 00000001", Mark(7), "32300188 00000001", Mark(8)}),  // signed and unsigned >
        Code({"38300180 00000001", Mark(9), "38300180 00000040", Mark(10)}), // AND not zero
        Code({"4A300182 00000000", Mark(11), Mark(12), Mark(13)}),           // false: two skipped
        Code({"8A300182 00001234", Mark(14), kElse, Mark(15), kEndIf, Mark(16)}), // true block
        Code({"8A300182 00000000", Mark(17), kElse, Mark(18), kEndIf}),           // false block
        Code({"8A300182 00000000", "88300180 00000040", Mark(19), kEndIf, Mark(20), kElse, Mark(21), kEndIf}),
        Code({"0E000000 00000000", Mark(22), Mark(23)}),  // always skip one
        Code({"2C300000 00000003", "843001F0 00000001"}), // while frames < 3: add
        Code({Mark(27), "00000000 00000000", Mark(28)}),  // end of the list
        Code({Mark(24), "F8300180 00000001", Mark(25)}),  // false: all off
        Code({Mark(26)}),
    };
    const CheatRun run = RunWithCheats("cheat_conditions", cheats, 6);
    const std::vector<u32> marks = {1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1,
                                    0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0};
    Words words;
    for (u32 k = 0; k < marks.size(); ++k) {
        words.push_back({0x03000100 + 4 * k, marks[k]});
    }
    words.push_back({0x030001F0, 3});
    ExpectWords(run, words, "Action Replay conditionals");
    EXPECT_EQ(run.result.errors, "");
}

// GameShark and CodeBreaker conditionals, and the key tests: Select held from frame 3 to 8.
TEST(CheatPrograms, GameSharkAndCodeBreakerConditionalsAndKeyTests) {
    const std::vector<std::string> cheats = {
        "D3000182 00001234+03000100 00000001+D3000182 00001235+03000104 00000001",
        "E0021234 03000182+03000108 00000001+0300010C 00000001+E0020000 03000182+03000110 00000001+"
        "03000114 00000001+03000118 00000001",
        "73000182 1234+3300011C 0001+A3000182 1234+33000120 0001+B3000188 FFFD+33000124 0001+"
        "C3000188 FFFD+33000128 0001+F3000182 0004+3300012C 0001",
        "D0000020 0004+E30001F4 0001+74000130 03FB+E30001F6 0001",
    };
    const CheatRun run =
        RunWithCheats("cheat_conditions", cheats, 10, {"--keys", "3:SELECT:down,8:SELECT:up"});
    ExpectWords(run,
                {{0x03000100, 1},
                 {0x03000104, 0},
                 {0x03000108, 1},
                 {0x0300010C, 1},
                 {0x03000110, 0},
                 {0x03000114, 0},
                 {0x03000118, 1},
                 {0x0300011C, 1},
                 {0x03000120, 0},
                 {0x03000124, 1},
                 {0x03000128, 0},
                 {0x0300012C, 1},
                 {0x030001F4, 0x00050005}},
                "GameShark and CodeBreaker conditionals");
}

// ROM patches reach instruction fetches, CPU reads and DMA; a cheat that is off patches nothing.
TEST(CheatPrograms, RomPatchesChangeWhatTheCartridgeGivesWhileTheyAreOn) {
    const std::string gameShark = "60000208 00002002+60000200 0000BEEF";
    const Words patched = {{0x03000100, 2}, {0x03000104, 0xBEEF}, {0x03000108, 0xBEEF}};
    const Family families[] = {
        {"GameShark", {gameShark}, patched},
        {"GameShark, encrypted", {TeaEncrypted(gameShark, kGameSharkKey)}, patched},
        {"Action Replay v3",
         {"00000000 18000208+00002002 00000000+00000000 1A000200+0000BEEF 00000000"},
         patched},
    };
    for (const Family& f : families) {
        ExpectWords(RunWithCheats("cheat_rom_patch", f.codes, 2), f.words, f.what);
    }
    const std::string dir = MakeTempDir();
    ASSERT_TRUE(WriteCheatFile(dir + "/off.cht", {{"Patch", gameShark, false}}));
    const CheatRun off = RunWithCheats("cheat_rom_patch", {}, 2, {"--cheats", dir + "/off.cht"});
    ExpectWords(off, {{0x03000100, 1}, {0x03000104, 0x1111}, {0x03000108, 0x1111}}, "patch off");
    EXPECT_EQ(off.result.values.at("cheats"), "0");
}

TEST(CheatPrograms, JunkIsRefusedWithItsLineAndReasonAndTheRunGoesOn) {
    const std::string dir = MakeTempDir();
    const std::string list = dir + "/list.txt";
    WriteBytes(list, std::vector<u8>{'M', 'o', 'n', 'e', 'y', '\n', '0', '3', '0', '0', '0', '1', '0', '4',
                                     ':', '7', '7', '\n'});
    const CheatRun run =
        RunWithCheats("cheat_writes",
                      {"XXXXXXXX YYYY", "give me money", "03000100:AB", "0E000000:FF", "03000108:12+030001"},
                      3, {"--cheats", dir + "/missing.cht", "--cheats", list});
    EXPECT_EQ(run.result.exitCode, 0);
    EXPECT_EQ(run.result.values.at("frames"), "3");
    EXPECT_EQ(run.result.values.at("cheats"), "3");
    ExpectWords(run, {{0x03000100, 0xAB}, {0x03000104, 0x77}, {0x03000108, 0x12}},
                "the codes that can be read");
    const std::string& errors = run.result.errors;
    for (const char* expected :
         {"cheat 1 \"--cheat 1\", line 1 \"XXXXXXXX YYYY\": placeholder",
          "cheat 2 \"--cheat 2\", line 1 \"give\"", "cheat 2 \"--cheat 2\", line 3 \"money\"",
          "cheat 4 \"--cheat 4\", line 1 \"0E000000:FF\": address 0E000000",
          "cheat 5 \"--cheat 5\", line 2 \"030001\"", "missing.cht: the file does not exist"}) {
        EXPECT_NE(errors.find(expected), std::string::npos) << expected << " in\n" << errors;
    }
}

// A cheat cannot reach the backup memory, not even through a pointer it redirects: the save
// beside the game stays as it was.
TEST(CheatPrograms, CheatsNeverTouchTheSave) {
    const std::string dir = MakeTempDir();
    const std::string image = dir + "/game.gba";
    std::filesystem::copy_file(TestProgram("cheat_arith"), image);
    const std::vector<u8> save(65536, 0x5A);
    WriteBytes(dir + "/game.nyxsav", save);
    WriteBytes(dir + "/game.info", {16, 0, 0, 0});
    const HeadlessResult result = RunHeadless({"--frames", "5", "--no-scan", "--data-dir", dir, "--cheat",
                                               "03000180:0E000010+40300180 00000077", "--cheat",
                                               "0E000000:FF", "--peek", "0E000010", image},
                                              true);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.values.at("mem[0x0E000010]"), "5A5A5A5A");
    EXPECT_EQ(ReadWholeFile(dir + "/game.nyxsav"), std::string(save.begin(), save.end()));
    EXPECT_FALSE(std::filesystem::exists(dir + "/game.nyxsav.bak"));
}

// With cheats changing what waits poll, skipping idle loops still gives exactly the results of
// running them.
TEST(CheatPrograms, IdleSkippingGivesTheSameResultsWithCheatsOn) {
    const struct {
        const char* program;
        std::vector<std::string> cheats;
    } runs[] = {
        {"cheat_idle_wait", {"84300100 00000001", "E3000104 0001+F3000104 0001+E3000104 0001"}},
        {"cheat_idle_wait", {"84300100 00000001+E3000104 0001", "00000000 18000200+00000010 00000000"}},
        {"cheat_conditions", {"2C300000 00000020+84300100 00000001", "D0000020 0001+E3000104 0001"}},
    };
    for (const auto& r : runs) {
        std::string outputs[2];
        for (int skip = 0; skip < 2; ++skip) {
            std::vector<std::string> extra = {"--regs", "--peek", "02000000:256", "--keys",
                                              "5:A:down,40:A:up"};
            if (!skip) {
                extra.push_back("--no-idle-skip");
            }
            outputs[skip] = RunWithCheats(r.program, r.cheats, 90, extra).result.output;
        }
        EXPECT_EQ(outputs[0], outputs[1]) << r.program;
    }
}

} // namespace
