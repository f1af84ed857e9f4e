// Helpers for tests that drive the machine in-process or through palimar-headless.
#pragma once

#include "core/types.h"

#include <map>
#include <string>
#include <vector>

struct MachineConfig {
    bool useBios = false;
    std::string biosPath;
    bool bootBios = false;
    u32 saveMethod = 0;
    bool scanSaves = false;
    std::vector<int> answers; // message-box answers for StartUp's questions, in order
    // Host devices that fail to open.
    bool failDisplay = false;
    int failAudioStep = 0;
    bool failKeyboard = false;
    // The player's data folder (log, fallback saves); a new temporary one when empty.
    std::string dataFolder;
};

// Path of an assembled test program (tests/programs/<name>.s) or test BIOS (.bios).
std::string TestProgram(const std::string& name);
std::string TestBios(const std::string& name);
// A fresh, empty temporary folder for this test.
std::string MakeTempDir();
// The bytes that the log file holds for a text: the log is a text file, so on Windows each line
// feed is stored as a carriage return and a line feed.
std::string LogFileBytes(const std::string& text);
// Writes bytes to a file and returns its path.
std::string WriteBytes(const std::string& path, const std::vector<u8>& bytes);
// The whole file as bytes (empty when it cannot be read).
std::string ReadWholeFile(const std::string& path);

// Releases any previous machine, restores the program-load state, applies the
// configuration (log and dumps go to a temporary folder) and runs StartUp.
u32 StartMachine(const std::string& imagePath, const MachineConfig& config = {});
// ShutDown (save files included) and release of the image.
void StopMachine();
void RunFrames(u32 count);

struct HeadlessResult {
    int exitCode = -1;
    std::string output;
    std::map<std::string, std::string> values; // the last value of each key
    std::string errors;                        // standard error, when asked for
};
// Runs palimar-headless with the given arguments (no shell involved); with captureErrors its
// standard error is kept in `errors` instead of going to the test's.
HeadlessResult RunHeadless(const std::vector<std::string>& args, bool captureErrors = false);
