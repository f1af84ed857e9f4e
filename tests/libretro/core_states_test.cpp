// States through the libretro API: one size for a game, a round trip that replays the same frames
// and sound (what rewind, run-ahead and netplay rely on), and states that are refused with the
// run going on untouched.
#include "core_frontend.h"
#include "runner_reference.h"

#include "support/machine_fixture.h"

#include <gtest/gtest.h>

namespace {

struct Replay {
    std::vector<u64> hashes;
    std::vector<i16> sound;
};

// Frames with the keys the demo's player would press: moves and a saved score.
Replay Play(CoreFrontend& core, u32 frames) {
    Replay replay;
    size_t soundBefore = core.sound.size();
    for (u32 i = 0; i < frames; ++i) {
        core.RunFrame(i % 20 < 10 ? kRight : (i % 20 == 15 ? kA : kDown));
        replay.hashes.push_back(core.FrameHash());
    }
    replay.sound.assign(core.sound.begin() + static_cast<std::ptrdiff_t>(soundBefore), core.sound.end());
    return replay;
}

TEST(CoreStates, RoundTripReplaysTheSameFramesAndSound) {
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    size_t size = core.api.serializeSize();
    core.RunFrames(100);
    std::vector<u8> state = core.Serialize();
    ASSERT_EQ(state.size(), size);
    std::vector<u8> save = core.Memory(RETRO_MEMORY_SAVE_RAM);
    Replay first = Play(core, 60);
    ASSERT_NE(core.Memory(RETRO_MEMORY_SAVE_RAM), save) << "the demo saved its score";

    ASSERT_TRUE(core.Unserialize(state));
    // The state's save memory is the frontend's again, as is its picture.
    EXPECT_EQ(core.Memory(RETRO_MEMORY_SAVE_RAM), save);
    Replay second = Play(core, 60);
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_TRUE(first.sound == second.sound);
    EXPECT_EQ(core.api.serializeSize(), size);
}

// Rewind: a state every frame, then back step by step; each step shows the frame it was made on.
TEST(CoreStates, SteppingBackThroughStatesShowsEachFrameAgain) {
    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    core.RunFrames(30);
    std::vector<std::vector<u8>> states;
    std::vector<u64> hashes;
    for (int i = 0; i < 20; ++i) {
        states.push_back(core.Serialize());
        core.RunFrame(kRight);
        hashes.push_back(core.FrameHash());
    }
    for (int i = 19; i >= 0; --i) {
        ASSERT_TRUE(core.Unserialize(states[i]));
        core.RunFrame(kRight);
        EXPECT_EQ(core.FrameHash(), hashes[i]) << i;
    }
}

// The size does not change when the game's backup memory grows: the EEPROM program turns the
// automatic type into EEPROM on its first write.
TEST(CoreStates, SizeStaysTheSameForAGame) {
    size_t size = 0;
    {
        CoreFrontend core;
        ASSERT_TRUE(core.LoadGameFile(TestProgram("backup_eeprom")));
        size = core.api.serializeSize();
        std::vector<u8> before = core.Serialize();
        core.RunFrames(10);
        EXPECT_EQ(core.api.serializeSize(), size);
        EXPECT_EQ(core.Serialize().size(), size);
        EXPECT_TRUE(core.Unserialize(before));
    }
    CoreFrontend::Settings settings;
    settings.options = {{"palimar_save_type", "33"}};
    CoreFrontend flash(settings);
    ASSERT_TRUE(flash.LoadGameFile(TestProgram("backup_eeprom")));
    EXPECT_EQ(flash.api.serializeSize(), size);
}

// One frontend at a time: the core holds one machine.
TEST(CoreStates, DamagedOrForeignStatesAreRefusedAndTheRunGoesOn) {
    std::vector<u8> foreign;
    {
        CoreFrontend other;
        ASSERT_TRUE(other.LoadGameFile(TestProgram("video_brightness_bands")));
        other.RunFrames(5);
        foreign = other.Serialize();
    }
    u64 expected = 0; // the same run with no attempt at all
    {
        CoreFrontend reference;
        ASSERT_TRUE(reference.LoadGameFile(PALIMAR_DEMO_IMAGE));
        reference.RunFrames(40 + 30);
        expected = reference.FrameHash();
    }

    CoreFrontend core;
    ASSERT_TRUE(core.LoadGameFile(PALIMAR_DEMO_IMAGE));
    core.RunFrames(40);
    std::vector<u8> good = core.Serialize();
    ASSERT_FALSE(good.empty());
    ASSERT_EQ(foreign.size(), good.size()) << "the same size for games of the same size";

    std::vector<std::pair<const char*, std::vector<u8>>> refused;
    std::vector<u8> flipped = good;
    flipped[good.size() / 3] ^= 0x10;
    refused.push_back({"a flipped byte", flipped});
    std::vector<u8> padded = good;
    padded.at(padded.size() - 1) = 1;
    refused.push_back({"padding that is not zero", padded});
    refused.push_back({"cut short", std::vector<u8>(good.begin(), good.begin() + good.size() / 2)});
    refused.push_back({"only zeros", std::vector<u8>(good.size(), 0)});
    refused.push_back({"a header alone", std::vector<u8>(good.begin(), good.begin() + 32)});
    refused.push_back({"another game's", foreign});
    std::vector<u8> otherVersion = good;
    otherVersion[8] = 99;
    refused.push_back({"another version's", otherVersion});

    for (const auto& [what, bytes] : refused) {
        EXPECT_FALSE(core.Unserialize(bytes)) << what;
    }
    core.RunFrames(30);
    EXPECT_EQ(core.FrameHash(), expected);
}

} // namespace
