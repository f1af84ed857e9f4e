// Host routines for the libretro core. The keypad is set from the joypad before each frame, so the
// keyboard has nothing to do. There is no one to ask a question: every box is logged and
// answered No (or OK), as the headless runner does by default, so a backup-library marker never
// forces a save type and detection in the game decides.
#include "core_host.h"

#include "audio/audio_output.h"
#include "core/host.h"
#include "core/machine_state.h"
#include "frontend_link.h"

#include <algorithm>
#include <vector>

namespace {

bool pictureAsXrgb = false;
std::vector<u32> xrgbPicture;
std::vector<i16> leftSamples;
std::vector<i16> stereoSamples;

// Each 5- and 6-bit field widened with its top bits repeated, so that 31 and 63 become 255.
const u32* WidenedPicture(const u16* pixels) {
    xrgbPicture.resize(kScreenWidth * kScreenHeight);
    for (size_t i = 0; i < xrgbPicture.size(); ++i) {
        u32 r = pixels[i] >> 11, g = (pixels[i] >> 5) & 0x3F, b = pixels[i] & 0x1F;
        xrgbPicture[i] = (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    }
    return xrgbPicture.data();
}

// A frontend may take a batch in parts.
void SendSound(const i16* left, const i16* right, size_t count) {
    if (!frontend::callbacks.audioBatch) {
        return;
    }
    stereoSamples.resize(2 * count);
    for (size_t i = 0; i < count; ++i) {
        stereoSamples[2 * i] = left[i];
        stereoSamples[2 * i + 1] = right[i];
    }
    for (size_t done = 0; done < count;) {
        size_t taken = frontend::callbacks.audioBatch(stereoSamples.data() + 2 * done, count - done);
        if (taken == 0) {
            break;
        }
        done += taken;
    }
}

} // namespace

namespace core_host {

void SendPictureAsXrgb(bool xrgb) {
    pictureAsXrgb = xrgb;
}

} // namespace core_host

namespace Host {

void ShowFrame(const u16* pixels) {
    if (!frontend::callbacks.video) {
        return;
    }
    if (pictureAsXrgb) {
        frontend::callbacks.video(WidenedPicture(pixels), kScreenWidth, kScreenHeight,
                                  kScreenWidth * sizeof(u32));
    } else {
        frontend::callbacks.video(pixels, kScreenWidth, kScreenHeight, kScreenWidth * sizeof(u16));
    }
}

// Buffer 0 (left) always comes first in a frame; the pair goes out with buffer 1.
int WriteAudio(u32 buffer, u32, const i16* samples, u32 bytes) {
    size_t count = bytes / sizeof(i16);
    if (buffer == 0) {
        leftSamples.assign(samples, samples + count);
    } else {
        SendSound(leftSamples.data(), samples, std::min(count, leftSamples.size()));
    }
    return kAudioWritten;
}

int MessageBox(const char* text, const char* caption, u32 style) {
    frontend::Log(RETRO_LOG_INFO, "%s: %s", caption ? caption : "", text ? text : "");
    return (style & 0xF) == kMbYesNo ? kIdNo : kIdOk;
}

// The frontend is the display, the sound device and the keypad.
bool OpenDisplay() {
    return true;
}
void CloseDisplay() {}
int OpenAudio() {
    return kAudioReady;
}
void CloseAudio() {}
bool ClearAudioBuffer(u32 buffer) {
    return buffer < 2;
}
void StartAudio(u32) {}
bool RunWithoutSound() {
    return true;
}
bool OpenKeyboard() {
    return true;
}
void PollKeyboard() {}
void CloseKeyboard() {}

} // namespace Host
