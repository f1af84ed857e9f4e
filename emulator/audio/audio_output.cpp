// Audio output glue between the mix buffers and the host sound device, with the device's
// log lines. The slot arithmetic lives in the caller: the offset is always a whole slot.
#include "audio/audio_output.h"

#include "audio/sound.h"
#include "core/host.h"
#include "core/log.h"
#include "core/machine_state.h"

#include <iterator>

namespace {

// Indexed by Host::AudioSetup.
constexpr const char* kSetupFailures[] = {
    nullptr,
    " FATAL:Unable to create DirectSound Object!\n",
    " FATAL:Unable to set DirectSound Cooperative Level!\n",
    " FATAL:Unable to create primary sound buffer!\n",
    " FATAL:Can not set primary buffer format!\n",
    " FATAL:Can not create sound buffer for CPU audio pin #1!\n",
    " FATAL:Can not create sound buffer for CPU audio pin #2!\n",
};

// Bytes of one frame's samples.
u32 FrameBytes() {
    return 2 * FrameSampleCount();
}

} // namespace

int InitAudio() {
    int result = Host::OpenAudio();
    if (result != Host::kAudioReady) {
        bool known = result > 0 && result < static_cast<int>(std::size(kSetupFailures));
        LogText(known ? kSetupFailures[result] : kSetupFailures[Host::kAudioNoDevice]);
        // A machine without a sound card still plays: silently, if the host agrees.
        Host::CloseAudio();
        Machine.AudioSilent = Host::RunWithoutSound();
        return Machine.AudioSilent ? 1 : 0;
    }
    for (u32 buffer = 0; buffer < 2; ++buffer) {
        ClearAudioBuffer(buffer);
        Machine.AudioStartPosition = 0;
    }
    return 1;
}

int ClearAudioBuffer(u32 buffer) {
    return Host::ClearAudioBuffer(buffer) ? 1 : 0;
}

void StartAudio() {
    if (Machine.AudioSilent) {
        return;
    }
    Host::StartAudio(Machine.AudioStartPosition);
}

void StreamAudio(u32 offset) {
    const i16* mixes[2] = {Machine.Sound.LeftMix, Machine.Sound.RightMix};
    if (!mixes[0] || !mixes[1] || Machine.AudioSilent) {
        return; // no mix buffers (sound never started) or no device
    }
    u32 bytes = FrameBytes();
    for (u32 buffer = 0; buffer < 2; ++buffer) {
        int result = Host::WriteAudio(buffer, offset, mixes[buffer], bytes);
        if (result == Host::kAudioLockFailed) {
            // The other buffer is not written either: the frame is lost on both sides.
            LogText(" WARNING:Failed to lock sound buffer!\n");
            return;
        }
        if (result == Host::kAudioUnlockFailed) {
            LogText(" WARNING:Failed to unlock sound buffer!\n");
        }
    }
}

void ReleaseAudio() {
    Host::CloseAudio();
}
