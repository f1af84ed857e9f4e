// Host routines for palimar-headless.
#include "headless_host.h"

#include "core/host.h"
#include "core/machine_state.h"
#include "shell/common/keyboard.h"

#include <cstdio>

namespace headless {
namespace {

const HeadlessOptions* current = nullptr;
std::vector<i16> sound;

} // namespace

void Configure(const HeadlessOptions& options) {
    current = &options;
}
const std::vector<i16>& RecordedSound() {
    return sound;
}

} // namespace headless

namespace Host {

bool OpenDisplay() {
    return true;
}
void ShowFrame(const u16*) {}
void CloseDisplay() {}

int OpenAudio() {
    return 0;
}
void StartAudio() {}
void WriteAudio(u32, const i16* left, const i16* right, u32 count) {
    if (!headless::current || !headless::current->wav || !left || !right) {
        return;
    }
    for (u32 i = 0; i < count; ++i) {
        headless::sound.push_back(left[i]);
        headless::sound.push_back(right[i]);
    }
}
void CloseAudio() {}

bool OpenKeyboard() {
    return true;
}
void PollKeyboard() {
    if (headless::current) {
        for (const ScriptedKey& key : headless::current->keys) {
            if (key.frame == Machine.FrameCounter) {
                QueueKeyEvent(key.scanCode, key.down);
            }
        }
    }
    ::PollKeyboard();
}
void CloseKeyboard() {
    ClearKeyEvents();
}

int MessageBox(const char*, const char* caption, u32 style) {
    std::printf("box=%s\n", caption ? caption : "");
    if ((style & 0xF) == kMbYesNo) {
        return headless::current && headless::current->answerYes ? kIdYes : kIdNo;
    }
    return kIdOk;
}

} // namespace Host
