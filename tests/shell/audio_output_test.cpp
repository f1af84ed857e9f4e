// Sound output: each frame lands in its slot three frames ahead, buffer 0 on the left and
// buffer 1 on the right, played from one position; set-up and write failures are logged.
#include "audio/audio_output.h"
#include "core/frame.h"
#include "core/machine_state.h"
#include "host_common/audio_buffers.h"
#include "shell_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr u32 kFrameSamples = 735;

// A tone per buffer and frame, so a misplaced slot or channel shows.
std::vector<i16> Tone(i16 base) {
    std::vector<i16> samples(kFrameSamples);
    for (u32 i = 0; i < kFrameSamples; ++i) {
        samples[i] = static_cast<i16>(base + static_cast<i16>(i % 100) * 37);
    }
    return samples;
}

class AudioOutput : public ::testing::Test {
protected:
    void SetUp() override {
        ResetShellMachine();
        Machine.Sound.LeftMix = left.data();
        Machine.Sound.RightMix = right.data();
    }
    void TearDown() override {
        ReleaseAudio();
        AudioBuffers::Destroy();
        Machine.Sound.LeftMix = Machine.Sound.RightMix = nullptr;
    }
    // What RunFrame does at the end of frame `frame`.
    void StreamFrame(u32 frame, i16 leftBase, i16 rightBase) {
        left = Tone(leftBase);
        right = Tone(rightBase);
        Machine.Sound.LeftMix = left.data();
        Machine.Sound.RightMix = right.data();
        Machine.FrameCounter = frame;
        StreamAudio((Machine.FrameCounter + 3) % 60 * 44100 / 30);
    }
    // The stereo frames the device plays from a byte position on.
    static std::vector<i16> Played(u32 position, u32 frames) {
        std::vector<i16> stereo(2 * frames);
        AudioBuffers::SetPosition(position);
        AudioBuffers::Render(stereo.data(), frames);
        return stereo;
    }
    static void ExpectSlot(const std::vector<i16>& stereo, u32 firstFrame, i16 leftBase, i16 rightBase) {
        std::vector<i16> l = Tone(leftBase), r = Tone(rightBase);
        for (u32 i = 0; i < kFrameSamples; ++i) {
            ASSERT_EQ(stereo[2 * (firstFrame + i)], l[i]) << "left sample " << i;
            ASSERT_EQ(stereo[2 * (firstFrame + i) + 1], r[i]) << "right sample " << i;
        }
    }

    std::vector<i16> left = Tone(0), right = Tone(0);
};

struct SlotCase {
    u32 frame;
    u32 slot;
};

class AudioSlot : public AudioOutput, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(AudioSlot, FrameLandsThreeSlotsAhead) {
    ASSERT_TRUE(AudioBuffers::Create(0) && AudioBuffers::Create(1));
    StreamFrame(GetParam().frame, 1000, -2000);
    u32 slot = GetParam().slot;
    ExpectSlot(Played(slot * kAudioSlotBytes, kFrameSamples), 0, 1000, -2000);
    std::vector<i16> before = Played(((slot + 59) % 60) * kAudioSlotBytes, kFrameSamples);
    EXPECT_EQ(before, std::vector<i16>(2 * kFrameSamples, 0)) << "the slot before stays silent";
    EXPECT_EQ(LogContents(), "");
}

INSTANTIATE_TEST_SUITE_P(Frames, AudioSlot,
                         ::testing::Values(SlotCase{57, 0}, SlotCase{0, 3}, SlotCase{56, 59},
                                           SlotCase{60, 3}));

TEST_F(AudioOutput, PlayPositionWrapsAtTheBufferEnd) {
    ASSERT_TRUE(AudioBuffers::Create(0) && AudioBuffers::Create(1));
    StreamFrame(56, 10, 20); // slot 59, the last
    StreamFrame(57, 30, 40); // slot 0
    std::vector<i16> stereo = Played(59 * kAudioSlotBytes, 2 * kFrameSamples);
    ExpectSlot(stereo, 0, 10, 20);
    ExpectSlot(stereo, kFrameSamples, 30, 40);
    EXPECT_EQ(AudioBuffers::Position(), kAudioSlotBytes);
}

struct WriteCase {
    const char* name;
    u32 buffer, offset, bytes;
    bool written;
};

class AudioWrite : public AudioOutput, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(AudioWrite, StaysInsideTheBuffer) {
    ASSERT_TRUE(AudioBuffers::Create(0) && AudioBuffers::Create(1));
    std::vector<i16> samples(kAudioBufferBytes / 2 + 1, 7);
    const WriteCase& c = GetParam();
    EXPECT_EQ(AudioBuffers::Write(c.buffer, c.offset, samples.data(), c.bytes), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioWrite,
                         ::testing::Values(WriteCase{"LastSlot", 1, 59 * 1470, 1470, true},
                                           WriteCase{"WholeBuffer", 0, 0, 88200, true},
                                           WriteCase{"PastTheEnd", 0, 59 * 1470 + 2, 1470, false},
                                           WriteCase{"OffsetPastTheEnd", 0, 88202, 0, false},
                                           WriteCase{"OddOffset", 0, 1, 2, false},
                                           WriteCase{"NoSuchBuffer", 2, 0, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioOutput, FailedLockLosesTheFrameOnBothSidesWithOneWarning) {
    ASSERT_TRUE(AudioBuffers::Create(1)); // buffer 0 is missing: its lock fails
    StreamFrame(57, 100, 200);
    EXPECT_EQ(LogContents(), " WARNING:Failed to lock sound buffer!\n");
    EXPECT_EQ(Played(0, kFrameSamples), std::vector<i16>(2 * kFrameSamples, 0));
}

// No sound device: the line is logged and the game runs silently; nothing reaches a device.
TEST_F(AudioOutput, DeviceThatCannotStartGivesTheFatalLineAndSilence) {
    setenv("SDL_AUDIODRIVER", "palimar-no-such-driver", 1);
    EXPECT_EQ(InitAudio(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(Machine.AudioSilent);
    StartAudio();
    StreamFrame(57, 100, 200);
    EXPECT_EQ(LogContents(), " FATAL:Unable to create DirectSound Object!\n");
}

// What the device played from the first sound on: a paused device plays silence, which
// the disk driver records too. Nothing until `frames` stereo frames of it are there.
std::optional<std::vector<i16>> PlayedSound(const std::string& file, u32 frames) {
    std::string raw = ReadFile(file);
    if (raw.size() < 4) {
        return std::nullopt;
    }
    std::vector<i16> stereo(raw.size() / 4 * 2);
    std::memcpy(stereo.data(), raw.data(), stereo.size() * 2);
    auto first = std::find_if(stereo.begin(), stereo.end(), [](i16 sample) { return sample != 0; });
    size_t start = static_cast<size_t>(first - stereo.begin()) & ~size_t{1};
    if (first == stereo.end() || stereo.size() - start < 2 * frames) {
        return std::nullopt;
    }
    return std::vector<i16>(stereo.begin() + static_cast<std::ptrdiff_t>(start),
                            stereo.begin() + static_cast<std::ptrdiff_t>(start + 2 * frames));
}

// The real device path: SDL's disk driver writes what the callback plays to a file.
TEST_F(AudioOutput, DevicePlaysBothSlotsLeftAndRight) {
    std::string file = FreshFolder() + "/played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    Machine.SampleRate = 44100;
    ASSERT_EQ(InitAudio(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    StreamFrame(57, 500, -500);  // slot 0
    StreamFrame(58, 1500, 2500); // slot 1
    StartAudio();
    QTRY_VERIFY_WITH_TIMEOUT(PlayedSound(file, 2 * kFrameSamples).has_value(), 10000);
    ReleaseAudio();

    std::vector<i16> stereo = *PlayedSound(file, 2 * kFrameSamples);
    ExpectSlot(stereo, 0, 500, -500);
    ExpectSlot(stereo, kFrameSamples, 1500, 2500);
    EXPECT_EQ(LogContents(), "");
}

} // namespace
