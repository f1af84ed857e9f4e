// Test programs through palimar-headless: the WAV of a 440 Hz tone, and a FIFO fed by
// timer 0 and DMA 1 whose samples reach the mix at the host sample they were played in.
#include "sound_fixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace {

struct Wav {
    std::vector<i16> left;
    std::vector<i16> right;
};

// The headless runner writes a plain 44-byte header followed by interleaved samples.
Wav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Wav wav;
    for (size_t i = 44; i + 3 < bytes.size(); i += 4) {
        auto sample = [&](size_t at) {
            return static_cast<i16>(static_cast<u8>(bytes[at]) | static_cast<u8>(bytes[at + 1]) << 8);
        };
        wav.left.push_back(sample(i));
        wav.right.push_back(sample(i + 2));
    }
    return wav;
}

Wav RunProgram(const std::string& name, u32 frames) {
    std::string dir = MakeTempDir();
    std::string wavPath = dir + "/sound.wav";
    HeadlessResult result = RunHeadless(
        {"--frames", std::to_string(frames), "--wav", wavPath, "--data-dir", dir, TestProgram(name)});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return ReadWav(wavPath);
}

double Power(const std::vector<double>& signal, double frequency) {
    double re = 0;
    double im = 0;
    double step = 2 * std::numbers::pi * frequency / 44100.0;
    for (size_t n = 0; n < signal.size(); ++n) {
        re += signal[n] * std::cos(step * n);
        im += signal[n] * std::sin(step * n);
    }
    return re * re + im * im;
}

double DominantFrequency(const std::vector<i16>& samples) {
    double mean = 0;
    for (i16 s : samples) {
        mean += s;
    }
    mean /= samples.size();
    std::vector<double> signal;
    for (i16 s : samples) {
        signal.push_back(s - mean);
    }
    auto best = [&](double from, double to, double step) {
        double bestFrequency = from;
        double bestPower = -1;
        for (double f = from; f <= to; f += step) {
            double power = Power(signal, f);
            if (power > bestPower) {
                bestPower = power;
                bestFrequency = f;
            }
        }
        return bestFrequency;
    };
    double coarse = best(50, 4000, 5);
    return best(coarse - 5, coarse + 5, 0.25);
}

TEST(SoundProgramTest, SquareToneIs440Hz) {
    Wav wav = RunProgram("sound_tone440", 60);
    ASSERT_EQ(wav.left.size(), 60 * kSamplesPerFrame);
    std::vector<i16> steady(wav.left.begin() + kSamplesPerFrame, wav.left.end());
    EXPECT_NEAR(DominantFrequency(steady), 440.0, 4.4);
    EXPECT_EQ(*std::max_element(wav.left.begin(), wav.left.end()), kFullTone);
    EXPECT_EQ(wav.left, wav.right);
}

// Global time of host sample m in cycles, with the FIFO's mix position drifting 63 units
// per mixed frame from the first frame that played a sample.
double HostSampleTime(size_t m, size_t firstFrame) {
    size_t frame = m / kSamplesPerFrame;
    double drift = frame > firstFrame ? -63.0 * static_cast<double>(frame - firstFrame) : 0;
    return frame * 280896.0 + ((m % kSamplesPerFrame) * kUnitsPerSample + drift) / 2048.0;
}

// The ramp streamed from the cartridge with an incrementing source, and with the "fixed"
// source of the usual streaming control word 0xB700, which a ROM source ignores.
class FifoRampTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FifoRampTest, ArrivesSampleExact) {
    const u32 frames = 30;
    Wav wav = RunProgram(GetParam(), frames);
    ASSERT_EQ(wav.left.size(), frames * kSamplesPerFrame);
    EXPECT_EQ(wav.left, wav.right);

    // Each ramp byte lasts 512 cycles (1.34 host samples), so every one shows and each
    // change of value is the next byte.
    std::vector<std::pair<u32, size_t>> arrivals; // ramp index, host sample
    u32 index = 0;
    for (size_t m = 1; m < wav.left.size(); ++m) {
        if (wav.left[m] == wav.left[m - 1]) {
            continue;
        }
        ASSERT_EQ(wav.left[m] % 128, 0) << m;
        u8 value = static_cast<u8>(wav.left[m] / 128);
        ASSERT_TRUE(index == 0 ? value == 1 : value == static_cast<u8>(index + 1)) << "sample " << m;
        arrivals.push_back({index++, m});
    }
    ASSERT_GT(arrivals.size(), 15000u); // about 548 per frame

    // Byte i plays at T0 + 512 i and is heard from the first host sample after that
    // moment: some T0 must satisfy every arrival (the first few, while the timer's first
    // interval settles, are left out).
    size_t firstFrame = arrivals.front().second / kSamplesPerFrame;
    double low = -1e18;
    double high = 1e18;
    for (auto [i, m] : arrivals) {
        if (i < 8) {
            continue;
        }
        low = std::max(low, HostSampleTime(m - 1, firstFrame) - 512.0 * i);
        high = std::min(high, HostSampleTime(m, firstFrame) - 512.0 * i);
    }
    EXPECT_LT(low, high) << "no single timer phase explains every arrival";
}

INSTANTIATE_TEST_SUITE_P(SoundProgramTest, FifoRampTest,
                         ::testing::Values("sound_fifo_ramp", "sound_fifo_rom_fixed"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
