// The runner's cheats: the --cheat codes and --cheats files, in the order given.
#pragma once

#include "options.h"

// Builds the list and gives it to the machine; prints cheats=N, and on standard error every file
// that cannot be read and every line that is not run (or is run with a warning).
void InstallCheats(const std::vector<CheatSource>& sources);
