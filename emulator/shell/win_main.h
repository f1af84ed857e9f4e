// The emulator program's order of events, from the command line to the exit code.
#pragma once

#include "host_common/emulator_start.h"

#include <string>
#include <vector>

// The arguments after the program name. Returns 0 after a normal run, 255 when start-up
// failed. Needs a QApplication.
int WinMain(const std::vector<std::string>& arguments);

// The options read again, then the BIOS looked for beside the program and in the installed
// data folder.
void ReadConfigurationAndBios();
