// The emulator program's order of events, from the command line to the exit code.
#pragma once

#include <string>
#include <vector>

constexpr int kExitStartUpFailed = 255;

// The arguments after the program name. Returns 0 after a normal run, 255 when start-up
// failed. Needs a QApplication.
int WinMain(const std::vector<std::string>& arguments);
