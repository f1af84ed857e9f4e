// Host routines for the libretro core. The frontend takes the picture and the sound after each
// frame and sets the keypad before it, so the devices here have nothing to do. There is no one
// to ask a question: every box is logged and answered No (or OK), as the headless runner does
// by default, so a backup-library marker never forces a save type and detection in the game
// decides.
#include "core/host.h"
#include "frontend_link.h"

namespace Host {

bool OpenDisplay() {
    return true;
}
void ShowFrame(const u16*) {}
void CloseDisplay() {}

int OpenAudio() {
    return kAudioReady;
}
bool RunWithoutSound() {
    return true;
}
bool ClearAudioBuffer(u32 buffer) {
    return buffer < 2;
}
void StartAudio(u32) {}
int WriteAudio(u32, u32, const i16*, u32) {
    return kAudioWritten;
}
void CloseAudio() {}

bool OpenKeyboard() {
    return true;
}
void PollKeyboard() {}
void CloseKeyboard() {}

int MessageBox(const char* text, const char* caption, u32 style) {
    frontend::Log(RETRO_LOG_INFO, "%s: %s", caption ? caption : "", text ? text : "");
    return (style & 0xF) == kMbYesNo ? kIdNo : kIdOk;
}

} // namespace Host
