// ReadConfiguration: defaults, the values the front-end writes, and the BIOS path rule.
#include "core/machine_state.h"
#include "shell/configuration.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

struct Expected {
    u32 useExternalBios, bootFromBios, scanSaveLib, saveMethod;
    std::string biosPath;
};

struct ConfigurationCase {
    const char* name;
    std::optional<std::map<QString, QVariant>> settings; // none: no settings at all
    Expected expected;
};

class Configuration : public ::testing::TestWithParam<ConfigurationCase> {
protected:
    void SetUp() override { ResetShellMachine(); }
    void TearDown() override { RemoveSettings(); }
};

TEST_P(Configuration, FillsTheMachineSettings) {
    const ConfigurationCase& c = GetParam();
    if (c.settings) {
        WriteSettings(*c.settings);
    } else {
        RemoveSettings();
    }
    Machine.SampleRate = 0;
    std::memset(Machine.KeyMap, 0, sizeof(Machine.KeyMap));
    EXPECT_EQ(ReadConfiguration(), 1);
    EXPECT_EQ(Machine.UseExternalBIOS, c.expected.useExternalBios);
    EXPECT_EQ(Machine.BootFromBIOS, c.expected.bootFromBios);
    EXPECT_EQ(Machine.ScanSaveLib, c.expected.scanSaveLib);
    EXPECT_EQ(Machine.ConfiguredSaveMethod, c.expected.saveMethod);
    EXPECT_EQ(Machine.BiosFilePath, c.expected.biosPath);
    EXPECT_EQ(Machine.SampleRate, 44100u);
    const u8 keyMap[10] = {0x25, 0x24, 0x2F, 0x30, 0x20, 0x1E, 0x11, 0x1F, 0x17, 0x16};
    EXPECT_EQ(0, std::memcmp(Machine.KeyMap, keyMap, sizeof(keyMap)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Configuration,
    ::testing::Values(
        ConfigurationCase{"NoSettings", std::nullopt, {1, 1, 1, 0, "./gba.bios"}},
        // The settings exist but hold no BIOS value: the path is empty, not the default.
        ConfigurationCase{
            "OnlySaveMethod", std::map<QString, QVariant>{{"SaveMethod", 48}}, {1, 1, 1, 48, ""}},
        ConfigurationCase{"EveryValue",
                          std::map<QString, QVariant>{{"UseExternalBIOS", 0},
                                                      {"BootFromBIOS", 0},
                                                      {"SaveMethod", 32},
                                                      {"ScanSaveLib", 0},
                                                      {"BIOS", QString::fromUtf8("/bios/游戏 gba.bin")}},
                          {0, 0, 0, 32, "/bios/游戏 gba.bin"}},
        // Only what the emulator itself keeps there (the player's keys, the language): the
        // launcher has written nothing, so the BIOS keeps its default.
        ConfigurationCase{
            "OnlyTheEmulatorsOwnValues",
            std::map<QString, QVariant>{{"Language", "en"}, {"AltKeyA", "M"}, {"ScanSaveLib", 0}},
            {1, 1, 0, 0, "./gba.bios"}},
        ConfigurationCase{"ValueThatIsNoNumber",
                          std::map<QString, QVariant>{{"SaveMethod", "sixteen"}, {"BootFromBIOS", 0}},
                          {1, 0, 1, 0, ""}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
