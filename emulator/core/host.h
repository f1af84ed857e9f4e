// The routines the core needs from its host. Implemented once by the Qt/SDL shell,
// once by the headless runner and once by the test stub; chosen at link time.
#pragma once

#include "core/types.h"

namespace Host {

// Display: a surface that can show a 240x160 RGB 5-6-5 image at twice its size.
bool OpenDisplay();
void ShowFrame(const u16* pixels); // 160 rows of 240 pixels, 480 bytes per row
void CloseDisplay();

// Sound device: two looping mono 16-bit buffers of kAudioBufferBytes (audio/audio_output.h),
// buffer 0 played on the left, buffer 1 on the right, both from one play position.
// `OpenAudio` returns kAudioReady or the set-up step that failed; the core logs it.
enum AudioSetup : int {
    kAudioReady = 0,
    kAudioNoDevice = 1,        // the device interface could not be created
    kAudioNoCooperation = 2,   // the device refused the window
    kAudioNoPrimaryBuffer = 3, // the output stream could not be opened
    kAudioNoPrimaryFormat = 4, // the output stream refused 44100 Hz 16-bit
    kAudioNoBuffer0 = 5,
    kAudioNoBuffer1 = 6,
};
int OpenAudio();
// The device could not be opened (the failure is logged): true when the game is to run without
// sound, which the host then tells the user; false ends the start-up.
bool RunWithoutSound();
// Fills a whole buffer with silence; false when the buffer does not exist.
bool ClearAudioBuffer(u32 buffer);
// Both buffers start playing together from the byte position.
void StartAudio(u32 position);
enum AudioWrite : int { kAudioWritten = 0, kAudioLockFailed = 1, kAudioUnlockFailed = 2 };
// Copies `bytes` bytes of samples into a buffer at a byte offset.
int WriteAudio(u32 buffer, u32 offset, const i16* samples, u32 bytes);
void CloseAudio();

// Keyboard: called once per frame at the end of the frame.
bool OpenKeyboard();
void PollKeyboard();
void CloseKeyboard();

// Message boxes with the Win32 button and answer codes.
constexpr u32 kMbOk = 0x0;
constexpr u32 kMbYesNo = 0x4;
constexpr u32 kMbIconError = 0x10;
constexpr u32 kMbIconQuestion = 0x20;
constexpr u32 kMbIconWarning = 0x30;
constexpr u32 kMbIconInformation = 0x40;
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
int MessageBox(const char* text, const char* caption, u32 style);

} // namespace Host
