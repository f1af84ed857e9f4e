// Command-line options of the headless runner.
#pragma once

#include "core/types.h"

#include <optional>
#include <string>
#include <vector>

struct ScriptedKey {
    u32 frame; // FrameCounter of the frame whose PollKeyboard delivers the event (1 = first)
    u8 scanCode;
    bool down;
};

struct Peek {
    u32 address;
    u32 count;
};

struct StateSave {
    u32 frame; // FrameCounter of the frame after which the state is written
    std::string path;
};

// A --cheat code or a --cheats file, in the order given.
struct CheatSource {
    bool file;
    std::string text; // the code, or the file's path
};

struct HeadlessOptions {
    u32 frames = 60;
    std::optional<std::string> bios;
    bool bootBios = false;
    u32 saveMethod = 0;
    bool scanSaves = true;
    bool idleSkip = true;
    bool answerYes = false;
    std::vector<ScriptedKey> keys;
    std::optional<std::string> screenshot;
    std::optional<std::string> wav;
    bool regs = false;
    std::vector<Peek> peeks;
    bool bench = false;
    std::optional<std::string> dataDir;
    std::vector<StateSave> stateSaves;
    std::optional<std::string> loadState;
    std::vector<CheatSource> cheats;
    std::string image;
};

// --help of the runner.
extern const char* const kHeadlessUsage;

// Parses argv; on error returns nothing and fills the message.
std::optional<HeadlessOptions> ParseOptions(int argc, char** argv, std::string& error);
