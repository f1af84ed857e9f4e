// Audio output glue between the mix buffers and the host device.
#include "audio/audio_output.h"

#include "audio/sound.h"
#include "core/host.h"
#include "core/machine_state.h"

int InitAudio() { return Host::OpenAudio() == 0 ? 1 : 0; }
void StartAudio() { Host::StartAudio(); }
void StreamAudio(u32 position) {
    Host::WriteAudio(position, Machine.Sound.LeftMix, Machine.Sound.RightMix, kSamplesPerFrame);
}
void ReleaseAudio() { Host::CloseAudio(); }
