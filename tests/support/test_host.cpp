// Host routines for the unit tests.
#include "support/test_host.h"

#include "core/host.h"
#include "shell/common/keyboard.h"

namespace TestHost {

std::deque<int> answers;
std::vector<Box> boxes;
std::vector<i16> sound;
u32 framesShown = 0;
bool failDisplay = false;
int failAudioStep = 0;
bool failKeyboard = false;

void Reset() {
    answers.clear();
    boxes.clear();
    sound.clear();
    framesShown = 0;
    failDisplay = false;
    failAudioStep = 0;
    failKeyboard = false;
    ClearKeyEvents();
}

} // namespace TestHost

namespace Host {

bool OpenDisplay() {
    return !TestHost::failDisplay;
}
void ShowFrame(const u16*) {
    ++TestHost::framesShown;
}
void CloseDisplay() {}

int OpenAudio() {
    return TestHost::failAudioStep;
}
void StartAudio() {}
void WriteAudio(u32, const i16* left, const i16* right, u32 count) {
    for (u32 i = 0; left && right && i < count; ++i) {
        TestHost::sound.push_back(left[i]);
        TestHost::sound.push_back(right[i]);
    }
}
void CloseAudio() {}

bool OpenKeyboard() {
    return !TestHost::failKeyboard;
}
void PollKeyboard() {
    ::PollKeyboard();
}
void CloseKeyboard() {
    ClearKeyEvents();
}

int MessageBox(const char* text, const char* caption, u32 style) {
    TestHost::boxes.push_back({text ? text : "", caption ? caption : "", style});
    if (!TestHost::answers.empty()) {
        int answer = TestHost::answers.front();
        TestHost::answers.pop_front();
        return answer;
    }
    return (style & 0xF) == kMbYesNo ? kIdNo : kIdOk;
}

} // namespace Host
