// The sound device on DirectSound 8: two looping mono 16-bit secondary buffers of one second,
// panned fully left and fully right and started from one position; each frame's samples are
// copied into their slot with Lock/Unlock, scaled by the player's volume. Pause and fast-forward
// reach the buffers through the device controls of AudioBuffers, which plays nothing itself here.
#include "audio/audio_output.h"
#include "core/host.h"
#include "core/log.h"
#include "core/machine_state.h"
#include "host_common/audio_buffers.h"
#include "win32/device_window.h"

#include <dsound.h>
#include <mmsystem.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

IDirectSound8* device = nullptr;
IDirectSoundBuffer* primary = nullptr;
IDirectSoundBuffer* outputs[2] = {nullptr, nullptr};
// Guards `held` and `fades` against the timer thread that silences a played fade-out.
std::mutex guard;
// Paused or fast-forwarding: the frames' samples are dropped until the sound resumes.
bool held = false;
u32 fades = 0; // counts fade-outs and resumes, so that a late silencing knows it is stale
HANDLE silencer = nullptr;
// Long enough for the device to have played the ramp, short enough not to be heard again.
constexpr DWORD kRampPlayedMs = 100;

template <typename Interface> void Release(Interface*& object) {
    if (object) {
        object->Release();
        object = nullptr;
    }
}

void StopAndRelease(IDirectSoundBuffer*& buffer) {
    if (buffer) {
        buffer->Stop();
        Release(buffer);
    }
}

WAVEFORMATEX OutputFormat() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = Machine.SampleRate ? Machine.SampleRate : 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 2 * format.nSamplesPerSec;
    format.cbSize = 0;
    return format;
}

void ClearBuffers() {
    for (u32 i = 0; i < 2; ++i) {
        Host::ClearAudioBuffer(i);
    }
}

VOID CALLBACK SilenceAfterFade(PVOID fade, BOOLEAN) {
    std::lock_guard lock(guard);
    if (held && fades == static_cast<u32>(reinterpret_cast<uintptr_t>(fade))) {
        ClearBuffers();
    }
}

// Waits for a running silencing; never called with the guard held, which the timer takes.
void CancelSilencer() {
    if (silencer) {
        DeleteTimerQueueTimer(nullptr, silencer, INVALID_HANDLE_VALUE);
        silencer = nullptr;
    }
}

// What is queued from the write cursor on ramps down to silence (the part between the play and
// the write cursor is already the device's). The ramp would come round again with every loop of
// the buffers, so once it has played the buffers are silenced.
void FadeOut() {
    CancelSilencer();
    std::lock_guard lock(guard);
    held = true;
    ++fades;
    for (IDirectSoundBuffer* buffer : outputs) {
        DWORD play = 0;
        DWORD write = 0;
        void* region = nullptr;
        DWORD bytes = 0;
        if (!buffer || FAILED(buffer->GetCurrentPosition(&play, &write)) ||
            FAILED(buffer->Lock(0, 0, &region, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER))) {
            continue;
        }
        AudioBuffers::FadeSamples(static_cast<i16*>(region), bytes / 2, write / 2);
        buffer->Unlock(region, bytes, nullptr, 0);
    }
    CreateTimerQueueTimer(&silencer, nullptr, SilenceAfterFade, reinterpret_cast<PVOID>(uintptr_t{fades}),
                          kRampPlayedMs, 0, WT_EXECUTEONLYONCE);
}

void Resume(u32 position) {
    CancelSilencer();
    std::lock_guard lock(guard);
    ++fades;
    for (IDirectSoundBuffer* buffer : outputs) {
        if (buffer) {
            buffer->Stop();
        }
    }
    ClearBuffers();
    held = false;
    Host::StartAudio(position);
}

// The same linear scale as the other hosts' devices apply when they play.
void CopyAtVolume(i16* to, const i16* from, u32 count) {
    const i32 scale = static_cast<i32>(AudioBuffers::Volume());
    if (scale == 100) {
        std::memcpy(to, from, count * 2);
        return;
    }
    for (u32 i = 0; i < count; ++i) {
        to[i] = static_cast<i16>(from[i] * scale / 100);
    }
}

constexpr AudioBuffers::DeviceControls kControls = {FadeOut, Resume};

} // namespace

namespace Host {

int OpenAudio() {
    CloseAudio(); // a second start-up begins from nothing
    if (FAILED(DirectSoundCreate8(nullptr, &device, nullptr))) {
        return kAudioNoDevice;
    }
    if (FAILED(device->SetCooperativeLevel(DeviceWindow(), DSSCL_PRIORITY))) {
        return kAudioNoCooperation;
    }
    DSBUFFERDESC description{};
    description.dwSize = sizeof(description);
    description.dwFlags = DSBCAPS_PRIMARYBUFFER;
    if (FAILED(device->CreateSoundBuffer(&description, &primary, nullptr))) {
        return kAudioNoPrimaryBuffer;
    }
    WAVEFORMATEX format = OutputFormat();
    if (FAILED(primary->SetFormat(&format))) {
        return kAudioNoPrimaryFormat;
    }
    description.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    description.dwBufferBytes = kAudioBufferBytes;
    description.lpwfxFormat = &format;
    for (u32 i = 0; i < 2; ++i) {
        if (FAILED(device->CreateSoundBuffer(&description, &outputs[i], nullptr))) {
            return i == 0 ? kAudioNoBuffer0 : kAudioNoBuffer1;
        }
    }
    outputs[0]->SetPan(DSBPAN_LEFT);
    outputs[1]->SetPan(DSBPAN_RIGHT);
    // Full volume: the player's volume scales the samples as they are written.
    for (IDirectSoundBuffer* buffer : outputs) {
        if (FAILED(buffer->SetVolume(DSBVOLUME_MAX))) {
            LogText(" WARNING:Volume not set!\n");
        }
        buffer->SetCurrentPosition(0);
    }
    AudioBuffers::SetDeviceControls(&kControls);
    primary->Play(0, 0, DSBPLAY_LOOPING);
    return kAudioReady;
}

// The window's title says that the game is silent, as on the other hosts.
bool RunWithoutSound() {
    return true;
}

bool ClearAudioBuffer(u32 buffer) {
    IDirectSoundBuffer* output = buffer < 2 ? outputs[buffer] : nullptr;
    WAVEFORMATEX format{};
    void* region = nullptr;
    DWORD bytes = 0;
    if (!output || FAILED(output->GetFormat(&format, sizeof(format), nullptr)) ||
        FAILED(output->Lock(0, 0, &region, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER))) {
        return false;
    }
    std::memset(region, format.wBitsPerSample == 8 ? 0x80 : 0x00, bytes);
    output->Unlock(region, bytes, nullptr, 0);
    return true;
}

void StartAudio(u32 position) {
    for (IDirectSoundBuffer* buffer : outputs) {
        if (buffer) {
            buffer->SetCurrentPosition(position);
            buffer->Play(0, 0, DSBPLAY_LOOPING);
        }
    }
}

int WriteAudio(u32 buffer, u32 offset, const i16* samples, u32 bytes) {
    IDirectSoundBuffer* output = buffer < 2 ? outputs[buffer] : nullptr;
    std::lock_guard lock(guard);
    if (held) {
        return kAudioWritten; // paused or fast-forwarding: the frame's sound is skipped on purpose
    }
    void* region = nullptr;
    DWORD locked = 0;
    // The first region only: a slot never wraps round the buffer's end.
    if (!output || !samples || FAILED(output->Lock(offset, bytes, &region, &locked, nullptr, nullptr, 0))) {
        return kAudioLockFailed;
    }
    CopyAtVolume(static_cast<i16*>(region), samples, std::min<DWORD>(locked, bytes) / 2);
    if (FAILED(output->Unlock(region, locked, nullptr, 0))) {
        return kAudioUnlockFailed;
    }
    return kAudioWritten;
}

void CloseAudio() {
    AudioBuffers::SetDeviceControls(nullptr);
    CancelSilencer();
    StopAndRelease(primary);
    for (IDirectSoundBuffer*& buffer : outputs) {
        StopAndRelease(buffer);
    }
    Release(device);
    std::lock_guard lock(guard);
    held = false;
}

} // namespace Host
