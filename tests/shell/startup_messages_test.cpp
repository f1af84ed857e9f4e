// Where a relative BIOS path is looked for, and the texts of start-up failures that WinMain's
// tests do not reach.
#include "core/startup.h"
#include "host_common/startup_messages.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// One lookup case: the configured path, the places where a gba.bios file is written, and the
// expected result.
struct BiosCase {
    const char* name;
    const char* configured; // "@" stands for a folder of the test
    bool inWorkingFolder;
    bool besideProgram;
    const char* located; // "@" the test folder, "#" the program folder
};

class BiosLocation : public ::testing::TestWithParam<BiosCase> {};

TEST_P(BiosLocation, RelativePathFallsBackToTheProgramFolder) {
    const BiosCase& c = GetParam();
    std::string work = FreshFolder();
    std::string program = FreshFolder();
    // Replaces the first "@" with the working folder and the first "#" with the program folder.
    auto expand = [&](std::string text) {
        for (auto [mark, folder] : {std::pair{'@', work}, std::pair{'#', program}}) {
            if (size_t at = text.find(mark); at != std::string::npos) {
                text.replace(at, 1, folder);
            }
        }
        return text;
    };
    if (c.inWorkingFolder) {
        std::ofstream(work + "/gba.bios") << "bios";
    }
    if (c.besideProgram) {
        std::ofstream(program + "/gba.bios") << "bios";
    }
    // Changes the working folder so that a relative path resolves against work, and restores it
    // before the check.
    fs::path previous = fs::current_path();
    fs::current_path(work);
    std::string located = LocateBios(expand(c.configured), program);
    fs::current_path(previous);
    EXPECT_EQ(located, expand(c.located));
}

// A relative path that exists in the working folder is kept as given. One that exists only beside
// the program, with or without "./", becomes the program folder's path. A path found nowhere, an
// absolute path and an empty path all come back unchanged.
INSTANTIATE_TEST_SUITE_P(Paths, BiosLocation,
                         ::testing::Values(BiosCase{"InWorkingFolder", "./gba.bios", true, true,
                                                    "./gba.bios"},
                                           BiosCase{"BesideProgram", "./gba.bios", false, true, "#/gba.bios"},
                                           BiosCase{"BareName", "gba.bios", false, true, "#/gba.bios"},
                                           BiosCase{"Nowhere", "./gba.bios", false, false, "./gba.bios"},
                                           BiosCase{"Absolute", "@/none.bios", false, true, "@/none.bios"},
                                           BiosCase{"Empty", "", false, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each device failure's text must name its numeric code. The out-of-memory text must also name the
// game's path.
TEST(StartUpMessages, DeviceFailuresNameTheirCode) {
    for (u32 code : {kErrorSound, kErrorDisplay, kErrorAudio, kErrorKeyboard, kErrorNoMemory}) {
        StartUpMessage message = DescribeStartUpFailure(code, "/g/a.gba", "");
        EXPECT_FALSE(message.caption.empty());
        EXPECT_NE(message.text.find("错误代码：" + std::to_string(code)), std::string::npos) << message.text;
    }
    EXPECT_NE(DescribeStartUpFailure(kErrorNoMemory, "/g/a.gba", "").text.find("/g/a.gba"),
              std::string::npos);
}

} // namespace
