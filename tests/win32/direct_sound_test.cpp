// The DirectSound device under Wine. Two of the cases need a known sound set-up and run only
// when the GUI harness provides it (scripts/windows-gui/devices.sh):
//   PALIMAR_NO_SOUND_DEVICE=1      there is no sound device at all;
//   PALIMAR_SOUND_SINK=<file>      the default device records to <file> (32-bit float stereo,
//                                  48000 Hz: how Wine mixes).
#include "audio/audio_output.h"
#include "core/file_access.h"
#include "core/host.h"
#include "core/machine_state.h"
#include "hidden_window.h"
#include "host_common/audio_buffers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr u32 kToneHz = 1000; // 44.1 samples a period: a whole number of periods a second
constexpr u32 kSinkRate = 48000;

const char* Setting(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::vector<i16> Tone(u32 samples) {
    std::vector<i16> tone(samples);
    for (u32 i = 0; i < samples; ++i) {
        tone[i] = static_cast<i16>(12000 * std::sin(2 * kPi * kToneHz * i / 44100.0));
    }
    return tone;
}

struct Stereo {
    std::vector<float> left, right;
};

Stereo ReadSink(const char* file) {
    std::ifstream in(PathFromUtf8(file), std::ios::binary);
    std::vector<float> interleaved;
    float frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof(frame))) {
        interleaved.insert(interleaved.end(), frame, frame + 2);
    }
    Stereo stereo;
    for (size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        stereo.left.push_back(interleaved[i]);
        stereo.right.push_back(interleaved[i + 1]);
    }
    return stereo;
}

float Peak(const std::vector<float>& samples, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

class DirectSound : public ::testing::Test {
protected:
    void SetUp() override {
        Machine.SampleRate = 44100;
        Machine.AudioSilent = false;
        AudioBuffers::SetVolume(100);
    }
    void TearDown() override { ReleaseAudio(); }

    HiddenWindow window;
    LogFolder log{"direct-sound"};
};

TEST_F(DirectSound, WithoutADeviceTheGameRunsSilentlyAfterTheFirstStepsLogLine) {
    if (!Setting("PALIMAR_NO_SOUND_DEVICE")) {
        GTEST_SKIP() << "needs a machine without a sound device (PALIMAR_NO_SOUND_DEVICE=1)";
    }
    EXPECT_EQ(Host::OpenAudio(), Host::kAudioNoDevice);
    Host::CloseAudio();
    EXPECT_FALSE(Host::ClearAudioBuffer(0)); // nothing is left half open
    EXPECT_EQ(Host::WriteAudio(0, 0, Tone(735).data(), kAudioSlotBytes), Host::kAudioLockFailed);

    EXPECT_EQ(InitAudio(), 1);
    EXPECT_TRUE(Machine.AudioSilent);
    EXPECT_EQ(log.Text(), " FATAL:Unable to create DirectSound Object!\n");
    StartAudio(); // the silent game's calls reach no device
    StreamAudio(0);
}

// With a device: the set-up passes every step and the buffers take whole slots at every offset;
// a buffer that does not exist cannot be locked.
TEST_F(DirectSound, OpensWithAHiddenWindowAndTakesEverySlot) {
    if (Setting("PALIMAR_NO_SOUND_DEVICE")) {
        GTEST_SKIP() << "no sound device here";
    }
    int opened = Host::OpenAudio();
    if (opened == Host::kAudioNoDevice) {
        GTEST_SKIP() << "no sound device here";
    }
    ASSERT_EQ(opened, Host::kAudioReady);
    EXPECT_TRUE(Host::ClearAudioBuffer(0));
    EXPECT_TRUE(Host::ClearAudioBuffer(1));
    EXPECT_FALSE(Host::ClearAudioBuffer(2));
    std::vector<i16> tone = Tone(735);
    for (u32 slot = 0; slot < kAudioSlots; ++slot) {
        for (u32 buffer = 0; buffer < 2; ++buffer) {
            ASSERT_EQ(Host::WriteAudio(buffer, slot * kAudioSlotBytes, tone.data(), kAudioSlotBytes),
                      Host::kAudioWritten)
                << "buffer " << buffer << " slot " << slot;
        }
    }
    EXPECT_EQ(Host::WriteAudio(2, 0, tone.data(), kAudioSlotBytes), Host::kAudioLockFailed);
    EXPECT_EQ(log.Text(), "");
}

// Plays a whole second of the tone, left only, from slot 0.
void WriteToneSecond() {
    std::vector<i16> tone = Tone(kAudioBufferBytes / 2);
    std::vector<i16> silence(kAudioSlotBytes / 2, 0);
    for (u32 slot = 0; slot < kAudioSlots; ++slot) {
        ASSERT_EQ(Host::WriteAudio(0, slot * kAudioSlotBytes, tone.data() + slot * 735, kAudioSlotBytes),
                  Host::kAudioWritten);
        ASSERT_EQ(Host::WriteAudio(1, slot * kAudioSlotBytes, silence.data(), kAudioSlotBytes),
                  Host::kAudioWritten);
    }
}

// First sample at or after `from` that is louder (or, with loud false, a stretch of `length`
// samples that is quieter) than the level; the size when there is none.
size_t Find(const std::vector<float>& samples, size_t from, bool loud, size_t length = 1) {
    size_t run = 0;
    for (size_t i = from; i < samples.size(); ++i) {
        bool quiet = std::fabs(samples[i]) < 0.01f;
        run = quiet != loud ? run + 1 : 0;
        if (run == length) {
            return i + 1 - length;
        }
    }
    return samples.size();
}

// The tone written into the left buffer is what the device plays: on the left only, at its
// frequency. At the pause the looping buffers fall silent and take no writes; on resuming at
// half volume the tone comes back at half its height.
TEST_F(DirectSound, TheRecordedStreamCarriesTheWrittenToneOnTheLeftUntilThePause) {
    const char* sink = Setting("PALIMAR_SOUND_SINK");
    if (!sink) {
        GTEST_SKIP() << "needs the recording sound device (PALIMAR_SOUND_SINK)";
    }
    ASSERT_EQ(InitAudio(), 1);
    ASSERT_FALSE(Machine.AudioSilent);
    WriteToneSecond();
    StartAudio();
    Sleep(1500);
    AudioBuffers::FadeOut();
    WriteToneSecond(); // paused: not heard
    Sleep(1000);
    AudioBuffers::SetVolume(50);
    AudioBuffers::Resume(1); // plays on from slot 0
    WriteToneSecond();
    Sleep(1500);
    ReleaseAudio();

    Stereo heard = ReadSink(sink);
    ASSERT_GT(heard.left.size(), kSinkRate * 4) << "the device recorded too little";
    size_t start = Find(heard.left, 0, true);
    ASSERT_LT(start + kSinkRate, heard.left.size()) << "no tone in the recording";
    EXPECT_NEAR(Peak(heard.left, start, start + kSinkRate), 12000 / 32768.0, 0.02);
    EXPECT_LT(Peak(heard.right, 0, heard.right.size()), 0.01f) << "the tone leaks to the right";
    u32 crossings = 0;
    for (size_t i = start + 1; i < start + kSinkRate; ++i) {
        crossings += (heard.left[i - 1] < 0) != (heard.left[i] < 0);
    }
    EXPECT_NEAR(crossings / 2.0, kToneHz, 10.0) << "the tone's frequency in the recording";

    size_t pause = Find(heard.left, start + kSinkRate, false, kSinkRate * 7 / 10);
    ASSERT_LT(pause, heard.left.size()) << "the paused sound goes on";
    size_t resumed = Find(heard.left, pause, true);
    ASSERT_LT(resumed + kSinkRate, heard.left.size()) << "no sound after resuming";
    EXPECT_NEAR(Peak(heard.left, resumed, resumed + kSinkRate), 6000 / 32768.0, 0.02) << "half volume";
}

} // namespace
