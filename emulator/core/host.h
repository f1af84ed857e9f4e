// The routines the core needs from its host. Implemented once by the Qt/SDL shell,
// once by the headless runner and once by the test stub; chosen at link time.
#pragma once

#include "core/types.h"

namespace Host {

// Display: a surface that can show a 240x160 RGB 5-6-5 image at twice its size.
bool OpenDisplay();
void ShowFrame(const u16* pixels); // 160 rows of 240 pixels, 480 bytes per row
void CloseDisplay();

// Sound device. `OpenAudio` returns 0 on success or the index (1-based) of the failed
// set-up step, which the core turns into the matching log line.
int OpenAudio();
void StartAudio();
// Copies one frame's mixed samples into the device's looping buffers at sample `position`.
void WriteAudio(u32 position, const i16* left, const i16* right, u32 count);
void CloseAudio();

// Keyboard: called once per frame at the end of the frame.
bool OpenKeyboard();
void PollKeyboard();
void CloseKeyboard();

// Message boxes with the Win32 button and answer codes.
constexpr u32 kMbOk = 0x0;
constexpr u32 kMbYesNo = 0x4;
constexpr u32 kMbIconQuestion = 0x20;
constexpr u32 kMbIconError = 0x10;
constexpr u32 kMbIconInformation = 0x40;
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
int MessageBox(const char* text, const char* caption, u32 style);

} // namespace Host
