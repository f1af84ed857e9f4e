// What the core tells the frontend: system and timing, options in both languages, inputs,
// memory maps and the pixel format it falls back to.
#include "core_frontend.h"
#include "runner_reference.h"

#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

namespace {

// Gives the build-supplied demo image path as a std::string, the form LoadGameFile and
// ReadWholeFile take.
std::string DemoImage() {
    return PALIMAR_DEMO_IMAGE;
}

// Finds a memory descriptor by a linear search over memoryMaps, matching addrspace by string
// content. On a miss it records a non-fatal failure and returns one shared, value-initialised
// descriptor, so the test keeps running and the caller's field checks report the mismatch.
const retro_memory_descriptor& Map(const CoreFrontend& core, const char* name) {
    static const retro_memory_descriptor kMissing{};
    for (const retro_memory_descriptor& d : core.memoryMaps) {
        // Descriptors without a name are skipped, because strcmp needs two valid strings.
        if (d.addrspace && std::strcmp(d.addrspace, name) == 0) {
            return d;
        }
    }
    ADD_FAILURE() << "no memory map " << name;
    return kMissing;
}

// Checks the fixed identity first, then the geometry and timing, which are only asked for after a
// game is loaded.
TEST(CoreApi, SystemInfoAndTimingMatchOneFramePerRun) {
    CoreFrontend core;
    EXPECT_EQ(core.api.apiVersion(), RETRO_API_VERSION);
    retro_system_info system{};
    core.api.getSystemInfo(&system);
    EXPECT_STREQ(system.library_name, "Palimar");
    EXPECT_STREQ(system.library_version, PALIMAR_PROJECT_VERSION);
    EXPECT_STREQ(system.valid_extensions, "gba|agb|bin");
    EXPECT_FALSE(system.need_fullpath);

    ASSERT_TRUE(core.LoadGameFile(DemoImage()));
    retro_system_av_info av{};
    core.api.getAvInfo(&av);
    EXPECT_EQ(av.geometry.base_width, 240u);
    EXPECT_EQ(av.geometry.base_height, 160u);
    EXPECT_EQ(av.geometry.max_width, 240u);
    EXPECT_EQ(av.geometry.max_height, 160u);
    EXPECT_FLOAT_EQ(av.geometry.aspect_ratio, 1.5f);
    EXPECT_EQ(av.timing.fps, 60.0);
    EXPECT_EQ(av.timing.sample_rate, 44100.0);
    EXPECT_EQ(core.pixelFormat, RETRO_PIXEL_FORMAT_RGB565);

    // Every run is one picture and the samples of a sixtieth of a second, whatever the frame.
    core.RunFrames(120);
    EXPECT_EQ(core.framesShown, 120u);
    for (size_t samples : core.samplesPerRun) {
        // With 44100 Hz at 60 fps, each run must deliver exactly 44100 / 60 = 735 samples,
        // whatever the frame's content.
        EXPECT_EQ(samples, static_cast<size_t>(av.timing.sample_rate / av.timing.fps));
    }
    EXPECT_TRUE(core.achievements);
}

TEST(CoreApi, OptionsAreCategorisedInEnglishAndInChineseWhenAsked) {
    // Compared as a set, so the order in which the labels are offered does not matter.
    const std::set<std::string> kSaveTypes = {"0", "16", "32", "33", "48", "49", "128"};
    CoreFrontend english;
    ASSERT_EQ(english.optionsShown.size(), 5u);
    EXPECT_EQ(english.categoriesShown.size(), 3u);
    for (const auto& [key, option] : english.optionsShown) {
        // rfind with position 0 is a starts-with test: every key must begin with "palimar_".
        EXPECT_EQ(key.rfind("palimar_", 0), 0u) << key;
        // Each option must point to a category that was announced, and its default must be one of
        // its own values.
        EXPECT_EQ(english.categoriesShown.count(option.category), 1u) << key;
        EXPECT_EQ(option.labels.count(option.defaultValue), 1u) << key;
    }
    const CoreFrontend::OptionInfo& saveType = english.optionsShown.at("palimar_save_type");
    EXPECT_EQ(saveType.desc, "Save type");
    EXPECT_EQ(saveType.defaultValue, "0");
    std::set<std::string> values;
    // Only the values are gathered; the labels are checked separately, one by one.
    for (const auto& [value, label] : saveType.labels) {
        values.insert(value);
    }
    EXPECT_EQ(values, kSaveTypes);
    EXPECT_EQ(saveType.labels.at("0"), "Auto-detect");
    EXPECT_EQ(english.optionsShown.at("palimar_bios").defaultValue, "gba_bios.bin");
    EXPECT_EQ(english.optionsShown.at("palimar_boot_bios").defaultValue, "disabled");
    EXPECT_EQ(english.optionsShown.at("palimar_idle_skip").defaultValue, "enabled");
    EXPECT_EQ(english.optionsShown.at("palimar_flash_maker").labels.size(), 8u);

    CoreFrontend::Settings settings;
    settings.language = RETRO_LANGUAGE_CHINESE_SIMPLIFIED;
    CoreFrontend chinese(settings);
    const CoreFrontend::OptionInfo& chineseSaveType = chinese.optionsShown.at("palimar_save_type");
    EXPECT_EQ(chineseSaveType.desc, "存档模式");
    EXPECT_EQ(chineseSaveType.labels.at("0"), "自动检测");
    EXPECT_EQ(chineseSaveType.labels.at("32"), "FlashROM 512Kb");
    EXPECT_EQ(chineseSaveType.labels.at("49"), "EEPROM64");
    EXPECT_EQ(chineseSaveType.defaultValue, "0");
    EXPECT_EQ(chinese.optionsShown.at("palimar_bios").desc, "使用外部BIOS");
    EXPECT_EQ(chinese.optionsShown.at("palimar_boot_bios").desc, "从 BIOS 启动");
    EXPECT_EQ(chinese.optionsShown.at("palimar_flash_maker").desc, "Flash 厂商");
    EXPECT_EQ(chinese.categoriesShown.at("saves"), "存档");
}

// With options version 1 the core offers no categorised options, only five "key=description;
// values" strings. The save type's list starts with "0", the same default the categorised form
// reports.
TEST(CoreApi, OlderFrontendsGetPlainVariablesWithTheDefaultFirst) {
    CoreFrontend::Settings settings;
    settings.optionsVersion = 1;
    CoreFrontend core(settings);
    EXPECT_TRUE(core.optionsShown.empty());
    ASSERT_EQ(core.plainVariables.size(), 5u);
    EXPECT_NE(std::find(core.plainVariables.begin(), core.plainVariables.end(),
                        "palimar_save_type=Save type; 0|16|32|33|48|49|128"),
              core.plainVariables.end());
}

TEST(CoreApi, JoypadDescriptorsAndMemoryMaps) {
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(DemoImage()));
    std::set<unsigned> buttons;
    // Every descriptor must be a joypad on port 0; the ids go into a set, so a repeated button
    // would not change the result.
    for (const retro_input_descriptor& d : core.inputs) {
        EXPECT_EQ(d.port, 0u);
        EXPECT_EQ(d.device, static_cast<unsigned>(RETRO_DEVICE_JOYPAD));
        buttons.insert(d.id);
    }
    EXPECT_EQ(buttons, (std::set<unsigned>{RETRO_DEVICE_ID_JOYPAD_A, RETRO_DEVICE_ID_JOYPAD_B,
                                           RETRO_DEVICE_ID_JOYPAD_SELECT, RETRO_DEVICE_ID_JOYPAD_START,
                                           RETRO_DEVICE_ID_JOYPAD_RIGHT, RETRO_DEVICE_ID_JOYPAD_LEFT,
                                           RETRO_DEVICE_ID_JOYPAD_UP, RETRO_DEVICE_ID_JOYPAD_DOWN,
                                           RETRO_DEVICE_ID_JOYPAD_R, RETRO_DEVICE_ID_JOYPAD_L}));

    struct Region {
        const char* name;
        size_t start;
        size_t len;
    };
    // Expected start and length of each map; the size check below makes sure there are no extra
    // maps besides these seven.
    const Region kRegions[] = {{"EWRAM", 0x02000000, 0x40000}, {"IWRAM", 0x03000000, 0x8000},
                               {"IO", 0x04000000, 0x400},      {"PALETTE", 0x05000000, 0x400},
                               {"VRAM", 0x06000000, 0x18000},  {"OAM", 0x07000000, 0x400},
                               {"ROM", 0x08000000, 0x400000}};
    ASSERT_EQ(core.memoryMaps.size(), std::size(kRegions));
    for (const Region& r : kRegions) {
        const retro_memory_descriptor& d = Map(core, r.name);
        EXPECT_EQ(d.start, r.start) << r.name;
        EXPECT_EQ(d.len, r.len) << r.name;
        EXPECT_NE(d.ptr, nullptr) << r.name;
    }
    // The demo's frame counter in IWRAM (0x03007004), seen through the map as the game writes it.
    core.RunFrames(30);
    u32 demoFrame = 0;
    std::memcpy(&demoFrame, static_cast<const u8*>(Map(core, "IWRAM").ptr) + 0x7004, sizeof(demoFrame));
    EXPECT_GT(demoFrame, 20u);
    // The ROM map must show the loaded file itself: its first 192 bytes match the image on disk.
    EXPECT_EQ(std::memcmp(Map(core, "ROM").ptr, ReadWholeFile(DemoImage()).data(), 192), 0);
    // System RAM is the EWRAM buffer, which must also be the first descriptor in the list.
    EXPECT_EQ(core.api.memoryData(RETRO_MEMORY_SYSTEM_RAM), Map(core, "EWRAM").ptr);
    EXPECT_EQ(core.api.memoryData(RETRO_MEMORY_SYSTEM_RAM), core.memoryMaps[0].ptr);
    EXPECT_EQ(core.api.memorySize(RETRO_MEMORY_VIDEO_RAM), 0x18000u);
}

// A frontend that refuses RGB 5-6-5 gets XRGB8888 with each field widened by repeating its top
// bits: the same picture.
TEST(CoreApi, PictureAsXrgbWhenRgb565IsRefused) {
    CoreFrontend::Settings settings;
    // Refusing 5-6-5 must make the core fall back to XRGB8888 before any frame is produced.
    settings.acceptRgb565 = false;
    CoreFrontend core(settings);
    ASSERT_TRUE(core.LoadGameFile(TestProgram("video_brightness_bands")));
    EXPECT_EQ(core.pixelFormat, RETRO_PIXEL_FORMAT_XRGB8888);
    core.RunFrames(10);
    ASSERT_EQ(core.frameXrgb.size(), 240u * 160u);
    std::set<u32> colours(core.frameXrgb.begin(), core.frameXrgb.end());
    // More than four distinct colours, so the widening check below covers several field values.
    EXPECT_GT(colours.size(), 4u);
    for (u32 pixel : colours) {
        EXPECT_EQ(pixel >> 24, 0u);
        u32 r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        // Widening a 5-bit field repeats its top 3 bits at the bottom. For example, 10011 becomes
        // 10011100 (0x9C), whose low 3 bits equal its top 3 bits. Green has 6 bits, so 2 bits
        // repeat.
        EXPECT_EQ(r & 7, r >> 5);
        EXPECT_EQ(g & 3, g >> 6);
        EXPECT_EQ(b & 7, b >> 5);
    }
    // The converted run must still hash the same as the runner's 10 frames of the same program.
    EXPECT_EQ(core.FrameHash(), RunRunner(TestProgram("video_brightness_bands"), 10).frameHash);
}

} // namespace
