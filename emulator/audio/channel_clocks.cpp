// Clock events of the tone channels and their start-up state.
#include "audio/channel_common.h"
#include "audio/channels.h"
#include "core/machine_state.h"

void LengthTick() {
    SoundState& sound = Machine.Sound;
    StepLength(sound.Square1);
    StepLength(sound.Square2);
    StepLength(sound.Wave);
    StepLength(sound.Noise);
}

void EnvelopeTick() {
    SoundState& sound = Machine.Sound;
    StepEnvelope(sound.Square1);
    StepEnvelope(sound.Square2);
    StepEnvelope(sound.Noise);
}

void ResetChannels() {
    SoundState& sound = Machine.Sound;
    sound.Square1 = SquareChannel{};
    sound.Square2 = SquareChannel{};
    sound.Wave = WaveChannel{};
    sound.Wave.LengthMask = 0x0F; // 16 samples until the first write of 0x70
    sound.Wave.PlayBank = 0;
    sound.Wave.CpuBank = 1;
    sound.Noise = NoiseChannel{};
    sound.Noise.Lfsr = 0x5AB1;
    for (u8& pair : sound.WaveRam) {
        pair = 0;
    }
}
