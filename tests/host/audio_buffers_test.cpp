// The sound buffers' pause and fast-forward behaviour: a fade to silence without a click,
// writes dropped while held, a clean restart three slots ahead, and the volume.
#include "audio/audio_output.h"
#include "host_common/audio_buffers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Buffers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AudioBuffers::Create(0));
        ASSERT_TRUE(AudioBuffers::Create(1));
        AudioBuffers::SetVolume(100);
        std::vector<i16> loud(kAudioBufferBytes / 2, 12000);
        ASSERT_TRUE(AudioBuffers::Write(0, 0, loud.data(), kAudioBufferBytes));
        ASSERT_TRUE(AudioBuffers::Write(1, 0, loud.data(), kAudioBufferBytes));
    }
    void TearDown() override {
        AudioBuffers::Destroy();
        AudioBuffers::SetVolume(100);
    }
    static std::vector<i16> Play(u32 frames) {
        std::vector<i16> stereo(2 * frames);
        AudioBuffers::Render(stereo.data(), frames);
        return stereo;
    }
};

TEST_F(Buffers, FadeOutRampsDownToSilenceAndHoldsWrites) {
    Play(1000); // somewhere in the middle of the buffers
    AudioBuffers::FadeOut();
    std::vector<i16> tail = Play(kAudioBufferBytes / 2);
    EXPECT_EQ(tail[0], 12000) << "the fade starts at the level playing";
    for (size_t i = 2; i < tail.size(); i += 2) {
        EXPECT_LE(tail[i], tail[i - 2]) << "sample " << i / 2;
        EXPECT_LE(tail[i - 2] - tail[i], 12000 / 200) << "a step that clicks at sample " << i / 2;
        EXPECT_EQ(tail[i], tail[i + 1]);
    }
    EXPECT_EQ(tail[2 * 300], 0) << "silent after a few milliseconds";

    std::vector<i16> more(735, 9000);
    EXPECT_TRUE(AudioBuffers::Write(0, 0, more.data(), 1470));
    std::vector<i16> whole = Play(kAudioBufferBytes / 2);
    EXPECT_TRUE(std::all_of(whole.begin(), whole.end(), [](i16 s) { return s == 0; }))
        << "writes while held are skipped";
}

TEST_F(Buffers, ResumePlaysFromTheSlotBeforeTheNextFrame) {
    AudioBuffers::FadeOut();
    AudioBuffers::Resume(61); // frame 61 is written at slot 4, playing starts at slot 0
    EXPECT_EQ(AudioBuffers::Position(), 0u);
    AudioBuffers::Resume(10);
    EXPECT_EQ(AudioBuffers::Position(), 9 * kAudioSlotBytes);
    std::vector<i16> frame(735, 7000);
    EXPECT_TRUE(AudioBuffers::Write(0, 12 * kAudioSlotBytes, frame.data(), kAudioSlotBytes));
    std::vector<i16> played = Play(4 * 735);
    EXPECT_EQ(played[0], 0) << "the old sound was cleared";
    EXPECT_EQ(played[2 * 3 * 735], 7000) << "three slots of lead, then the frame";
}

TEST_F(Buffers, VolumeScalesWhatThePlayerHearsOnly) {
    struct Case {
        u32 percent;
        i16 heard;
    };
    for (Case c : {Case{100, 12000}, Case{50, 6000}, Case{25, 3000}, Case{0, 0}, Case{150, 12000}}) {
        AudioBuffers::SetVolume(c.percent);
        EXPECT_EQ(Play(1)[0], c.heard) << c.percent;
    }
}

// A device with buffers of its own (DirectSound's) hears of every fade-out and resume, with the
// position to play on from; the ramp it applies wraps round the buffer's end.
TEST_F(Buffers, ADeviceWithItsOwnBuffersFollowsFadeOutAndResume) {
    static std::vector<std::string> calls;
    calls.clear();
    static const AudioBuffers::DeviceControls controls = {
        [] { calls.push_back("fade"); },
        [](u32 position) { calls.push_back("resume " + std::to_string(position)); },
    };
    AudioBuffers::SetDeviceControls(&controls);
    AudioBuffers::FadeOut();
    AudioBuffers::Resume(10);
    AudioBuffers::SetDeviceControls(nullptr);
    AudioBuffers::FadeOut();
    EXPECT_EQ(calls, (std::vector<std::string>{"fade", "resume " + std::to_string(9 * kAudioSlotBytes)}));

    std::vector<i16> looping(1000, 12000);
    AudioBuffers::FadeSamples(looping.data(), 1000, 900);
    EXPECT_EQ(looping[900], 12000);
    EXPECT_GT(looping[999], looping[0]);
    EXPECT_GT(looping[0], 0) << "the ramp goes on at the start";
    EXPECT_EQ(looping[900 + 256 - 1000], 0);
    EXPECT_EQ(looping[899], 0) << "silent everywhere after the ramp";
    AudioBuffers::FadeSamples(looping.data(), 0, 5); // an empty buffer is left alone
}

} // namespace
