// The emulator's settings file edited by hand: wrong types, huge and negative numbers and an
// over-long BIOS path give defined values, never a crash or a cut path.
#include "core/machine_state.h"
#include "shell/configuration.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// CTest runs every case in a process of its own, two at a time: each process gets its own
// settings folder below the suite's, so parallel cases never write one file.
const bool kOwnSettingsFolder = [] {
    const char* base = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = std::string(base ? base : "/tmp") + "/" + std::to_string(::getpid());
    return ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1) == 0;
}();

struct ConfigCase {
    const char* name;
    std::string file; // the settings file as written
    u32 useExternalBios, saveMethod;
    std::string biosPath;
    u16 flashId = 0;
};

class HostileConfiguration : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(HostileConfiguration, ReadsDefinedValues) {
    const ConfigCase& c = GetParam();
    ASSERT_TRUE(kOwnSettingsFolder);
    QSettings where(QSettings::NativeFormat, QSettings::UserScope, "Corvalen Studio", "Palimar");
    const std::string path = where.fileName().toStdString();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(c.file.data(), 1, c.file.size(), file);
    std::fclose(file);
    where.sync(); // forget what an earlier case left in the cache

    ResetMachineState();
    ReadConfiguration();
    EXPECT_EQ(Machine.UseExternalBIOS, c.useExternalBios);
    EXPECT_EQ(Machine.ConfiguredSaveMethod, c.saveMethod);
    EXPECT_EQ(Machine.BiosFilePath, c.biosPath);
    EXPECT_EQ(Machine.FlashIdSetting, c.flashId);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path().parent_path());
}

const std::string kLongPath = "/" + std::string(9999, 'b');

INSTANTIATE_TEST_SUITE_P(
    Files, HostileConfiguration,
    ::testing::Values(
        ConfigCase{"AllOnesSaveMethod", "[General]\nSaveMethod=4294967295\nBIOS=/b\n", 1, 0xFFFFFFFF, "/b"},
        ConfigCase{"NegativeSaveMethod", "[General]\nSaveMethod=-1\nUseExternalBIOS=-2\n", 0xFFFFFFFE,
                   0xFFFFFFFF, ""},
        ConfigCase{"NumberBeyondSixtyFourBits", "[General]\nSaveMethod=99999999999999999999999\n", 1, 0, ""},
        ConfigCase{"WrongTypes", "[General]\nSaveMethod=@ByteArray(\\x10)\nUseExternalBIOS=@Rect(1 2 3 4)\n",
                   1, 0, ""},
        ConfigCase{"TenThousandCharacterBios", "[General]\nUseExternalBIOS=1\nBIOS=" + kLongPath + "\n", 1, 0,
                   kLongPath},
        // No value the launcher writes survives the garbage, so the BIOS keeps its default.
        ConfigCase{"BinaryGarbage", std::string("\xff\xfe\0[General\n=\n\x01SaveMethod=16", 28), 1, 0,
                   "./gba.bios"},
        ConfigCase{"FlashPart", "[General]\nFlashIdSetting=7106\n", 1, 0, "", 0x1BC2},
        ConfigCase{"FlashPartWiderThanTwoBytes", "[General]\nFlashIdSetting=72642\n", 1, 0, ""},
        ConfigCase{"NegativeFlashPart", "[General]\nFlashIdSetting=-1\n", 1, 0, ""},
        ConfigCase{"FlashPartNotANumber", "[General]\nFlashIdSetting=AMD\n", 1, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
