// Start-up and shutdown of the sound subsystem: tables, mix buffers, channel state.
#include "audio/channels.h"
#include "audio/sound.h"
#include "core/machine_state.h"

#include <new>

namespace {
constexpr u32 kFramesPerSecond = 60;
} // namespace

bool InitSound() {
    FreeSound(); // a repeated start-up must not leak the first buffers
    SoundState& sound = Machine.Sound;
    sound.FifoA = DirectSoundFifo{};
    sound.FifoB = DirectSoundFifo{};
    // The read indices stay 0 from the value-initialised FIFOs while both write indices start at
    // 1.
    sound.FifoA.WriteIndex = sound.FifoB.WriteIndex = 1;

    sound.LeftMix = new (std::nothrow) i16[kSamplesPerFrame]();
    sound.RightMix = new (std::nothrow) i16[kSamplesPerFrame]();
    sound.SamplesPerFrame = new (std::nothrow) u32[kFramesPerSecond];
    // One failed allocation releases all three, so no partial set of buffers remains.
    if (!sound.LeftMix || !sound.RightMix || !sound.SamplesPerFrame) {
        FreeSound();
        return false;
    }
    // Each entry is the difference of two running totals, so the 60 entries always sum to 44100;
    // as 44100 / 60 = 735 exactly, every entry is 735.
    for (u32 i = 0; i < kFramesPerSecond; ++i) {
        sound.SamplesPerFrame[i] =
            (i + 1) * kHostSampleRate / kFramesPerSecond - i * kHostSampleRate / kFramesPerSecond;
    }
    ResetChannels();
    // Index i packs a master volume (i / 16) and a channel level (i % 16); for example, i = 0x5A
    // gives 5 * 10 = 50.
    for (u32 i = 0; i < 128; ++i) {
        sound.VolumeTable[i] = static_cast<u8>((i / 16) * (i % 16));
    }
    return true;
}

void FreeSound() {
    SoundState& sound = Machine.Sound;
    delete[] sound.LeftMix;
    delete[] sound.RightMix;
    delete[] sound.SamplesPerFrame;
    sound.LeftMix = nullptr;
    sound.RightMix = nullptr;
    sound.SamplesPerFrame = nullptr;
}
