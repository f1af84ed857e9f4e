// The log writer: exact text, hex digits, appending across calls.
#include "core/log.h"
#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string LogContents() {
    std::ifstream in(DataFilePath("PALIMARLOG.TXT"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Log, AppendsTextAndEightUpperCaseDigits) {
    SetDataFolder(MakeTempDir() + "/created/on/demand");
    LogText("\n Error initializing Palimar NYX:");
    LogHex32(0x83);
    LogText(nullptr);
    LogHex32(0xDEADBEEF);
    LogHex32(0);
    EXPECT_EQ(LogContents(), LogFileBytes("\n Error initializing Palimar NYX:00000083DEADBEEF00000000"));
}

// A folder that cannot be made loses the line without a crash, and the log works again as soon
// as its folder can be written.
TEST(Log, UnwritableFolderIsIgnored) {
    SetDataFolder("/proc/palimar-cannot-exist");
    LogText("lost");
    EXPECT_FALSE(std::filesystem::exists("/proc/palimar-cannot-exist"));
    SetDataFolder(MakeTempDir());
    LogText("kept");
    EXPECT_EQ(LogContents(), LogFileBytes("kept"));
}

} // namespace
