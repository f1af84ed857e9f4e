// Junk from the frontend: games that cannot be one, calls without a game, cheats before their
// engine exists. Refused with a message or ignored; never a crash.
#include "core_frontend.h"

#include "support/machine_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(CoreRefusals, GamesThatCannotBeOneAreRefusedWithAMessage) {
    struct Case {
        const char* what;
        std::vector<u8> image;
        const char* message;
    };
    const Case kCases[] = {
        {"empty", {}, "The game is empty and cannot be loaded."},
        {"over 32 MB", std::vector<u8>((32u << 20) + 1, 0),
         "The game is larger than 32 MB and cannot be loaded."},
    };
    CoreFrontend core;
    for (const Case& c : kCases) {
        core.messages.clear();
        EXPECT_FALSE(core.LoadGame(c.image)) << c.what;
        ASSERT_EQ(core.messages.size(), 1u) << c.what;
        EXPECT_EQ(core.messages[0], c.message);
        EXPECT_EQ(core.api.serializeSize(), 0u);
        EXPECT_EQ(core.api.memoryData(RETRO_MEMORY_SAVE_RAM), nullptr);
        core.api.run(); // a frontend that runs anyway
    }
    // The next game loads as usual.
    EXPECT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    core.RunFrames(2);
    EXPECT_EQ(core.framesShown, 2u);
}

// Any bytes up to 32 MB are a cartridge to the machine: random ones run without harm.
TEST(CoreRefusals, RandomBytesRunWithoutHarm) {
    std::mt19937 random(36);
    std::vector<u8> image(65536);
    for (u8& byte : image) {
        byte = static_cast<u8>(random());
    }
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGame(image));
    core.RunFrames(120, 0x3FF);
    std::vector<u8> state = core.Serialize();
    ASSERT_FALSE(state.empty());
    EXPECT_TRUE(core.Unserialize(state));
    EXPECT_EQ(core.framesShown, 120u);
}

TEST(CoreRefusals, CallsWithoutAGameDoNothing) {
    CoreFrontend core;
    core.api.run();
    core.api.reset();
    EXPECT_EQ(core.framesShown, 0u);
    EXPECT_EQ(core.api.serializeSize(), 0u);
    std::vector<u8> state(64, 0);
    EXPECT_FALSE(core.api.serialize(state.data(), state.size()));
    EXPECT_FALSE(core.api.unserialize(state.data(), state.size()));
    for (unsigned id :
         {RETRO_MEMORY_SAVE_RAM, RETRO_MEMORY_RTC, RETRO_MEMORY_SYSTEM_RAM, RETRO_MEMORY_VIDEO_RAM}) {
        EXPECT_EQ(core.api.memoryData(id), nullptr);
        EXPECT_EQ(core.api.memorySize(id), 0u);
    }
}

// The frontend's cheats go through the cheat engine: a code acts from the next frame, a changed
// one replaces it, an empty or absurd index is harmless, and a reset clears them all.
TEST(CoreRefusals, CheatsGoThroughTheEngine) {
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    core.api.cheatReset();
    core.api.cheatSet(0, true, "0203FFF0:A5");
    core.api.cheatSet(1, true, nullptr);
    core.api.cheatSet(0xFFFFFFFFu, true, "0203FFF1:11");
    core.RunFrames(2);
    EXPECT_EQ(core.Memory(RETRO_MEMORY_SYSTEM_RAM)[0x3FFF0], 0xA5);
    core.api.cheatSet(0, true, "0203FFF0:5A");
    core.RunFrames(2);
    EXPECT_EQ(core.Memory(RETRO_MEMORY_SYSTEM_RAM)[0x3FFF0], 0x5A);
    EXPECT_EQ(core.Memory(RETRO_MEMORY_SYSTEM_RAM)[0x3FFF1], 0x00);
    core.api.cheatReset();
    core.LoadGameFile(PALIMAR_DEMO_IMAGE);
    core.RunFrames(2);
    EXPECT_NE(core.Memory(RETRO_MEMORY_SYSTEM_RAM)[0x3FFF0], 0x5A);
}

} // namespace
