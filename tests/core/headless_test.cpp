// The headless runner's contract: output lines, exit status, options.
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// A 5 MB image sits in an 8 MB capacity, so 0x08500000 lies past the file and reads FFFFFFFF; a
// peek address without 0x is still read as hex, and ":2" prints two words four bytes apart.
TEST(Headless, PeeksPastTheEndOfAFiveMegabyteImage) {
    std::string dir = MakeTempDir();
    std::string image = WriteBytes(dir + "/five.gba", std::vector<u8>(5u << 20, 0x00));
    HeadlessResult r = RunHeadless(
        {"--frames", "1", "--peek", "8500000", "--peek", "0x08000000:2", "--data-dir", dir, image});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("mem[0x08500000]=FFFFFFFF\n"), std::string::npos);
    EXPECT_NE(r.output.find("mem[0x08000000]=00000000\nmem[0x08000004]=00000000\n"), std::string::npos);
    EXPECT_EQ(r.values["frames"], "1");
    // The frame hash is sixteen lowercase hex digits.
    EXPECT_TRUE(std::regex_match(r.values["frame_hash"], std::regex("[0-9a-f]{16}")));
}

// The code 129 printed as error is the 0x81 the log writes in eight hex digits; a missing BIOS
// gives 131 instead.
TEST(Headless, StartUpFailurePrintsTheCodeAndExits255) {
    std::string dir = MakeTempDir();
    HeadlessResult r = RunHeadless({"--data-dir", dir, dir + "/missing.gba"});
    EXPECT_EQ(r.exitCode, 255);
    EXPECT_EQ(r.values["error"], "129");
    EXPECT_EQ(ReadWholeFile(dir + "/PALIMARLOG.TXT"),
              LogFileBytes("\n Error initializing Palimar NYX:00000081"));

    r = RunHeadless({"--bios", dir + "/none.bios", "--data-dir", dir, TestProgram("idle_loop")});
    EXPECT_EQ(r.values["error"], "131");
}

// LEFT goes down and up in frame 2, so only A stays pressed and KEYINPUT reads 000003FE.
TEST(Headless, RegistersScreenshotAndKeys) {
    std::string dir = MakeTempDir();
    HeadlessResult r = RunHeadless({"--frames", "2", "--regs", "--keys", "2:A:down,2:LEFT:down,2:LEFT:up",
                                    "--peek", "4000130", "--screenshot", dir + "/shot.png", "--data-dir", dir,
                                    TestProgram("idle_loop")});
    ASSERT_EQ(r.exitCode, 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(std::regex_match(r.values["r" + std::to_string(i)], std::regex("[0-9A-F]{8}"))) << i;
    }
    EXPECT_TRUE(std::regex_match(r.values["cpsr"], std::regex("[0-9A-F]{8}")));
    EXPECT_EQ(r.values["mem[0x04000130]"], "000003FE");
    std::string png = ReadWholeFile(dir + "/shot.png");
    // The file must reach past the IHDR size fields read below: bytes 1 to 3 of the PNG signature
    // spell PNG and bytes 16 to 23 hold width 240 and height 160 as big-endian words.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\xF0\0\0\0\xA0", 8)); // 240 x 160
}

// A bad frame count, answer, key name or peek address, an unknown option and an empty argument
// list each end with status 2.
TEST(Headless, RejectsBadOptions) {
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{"--frames", "x", "a.gba"},
                                               {"--answer", "maybe", "a.gba"},
                                               {"--keys", "1:Q:down", "a.gba"},
                                               {"--peek", "zz", "a.gba"},
                                               {"--bogus", "a.gba"},
                                               {}}) {
        EXPECT_EQ(RunHeadless(args).exitCode, 2);
    }
}

} // namespace
