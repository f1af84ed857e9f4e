// The sound device on SDL2: one 16-bit stereo stream whose callback plays the two looping
// buffers from their shared position, buffer 0 on the left and buffer 1 on the right.
#define SDL_MAIN_HANDLED
#include "core/host.h"
#include "core/machine_state.h"
#include "host_common/audio_buffers.h"

#include <SDL.h>

namespace {

bool subsystemStarted = false;
SDL_AudioDeviceID device = 0;

void SDLCALL PlayBuffers(void*, Uint8* stream, int length) {
    AudioBuffers::Render(reinterpret_cast<i16*>(stream), static_cast<u32>(length) / 4);
}

} // namespace

namespace Host {

int OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return kAudioNoDevice;
    }
    subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(Machine.SampleRate ? Machine.SampleRate : 44100);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = PlayBuffers;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants. The device starts
    // paused; StartAudio lets it play.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        return kAudioNoPrimaryBuffer;
    }
    if (!AudioBuffers::Create(0)) {
        return kAudioNoBuffer0;
    }
    if (!AudioBuffers::Create(1)) {
        return kAudioNoBuffer1;
    }
    return kAudioReady;
}

// The window's title says that the game is silent (EmulatorWindow::ShowTitle).
bool RunWithoutSound() {
    return true;
}

bool ClearAudioBuffer(u32 buffer) {
    return AudioBuffers::Clear(buffer);
}

void StartAudio(u32 position) {
    AudioBuffers::SetPosition(position);
    if (device != 0) {
        SDL_PauseAudioDevice(device, 0);
    }
}

int WriteAudio(u32 buffer, u32 offset, const i16* samples, u32 bytes) {
    return AudioBuffers::Write(buffer, offset, samples, bytes) ? kAudioWritten : kAudioLockFailed;
}

void CloseAudio() {
    if (device != 0) {
        SDL_CloseAudioDevice(device); // waits for a running callback
        device = 0;
    }
    AudioBuffers::Destroy();
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
}

} // namespace Host
