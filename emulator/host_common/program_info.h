// What every program answers before it opens a window: --help and --version, and whether there
// is a display to open one on.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The exit code of a windowed program started where no display can be reached.
constexpr int kExitNoDisplay = 1;

// The version of the programs, as the build names it.
const char* PalimarVersion();

// When the arguments ask for help or the version, prints the usage or "<program> <version>"
// on standard output and returns 0; otherwise nothing.
std::optional<int> AnswerInformationRequest(const std::vector<std::string>& arguments, const char* program,
                                            const char* usage);

// False when the desktop says there is no display at all (no DISPLAY, WAYLAND_DISPLAY or chosen
// Qt platform): a window could not be shown.
bool DisplayAvailable();
// Tells on standard error that the program needs a display, names the windowless runner, and
// returns kExitNoDisplay.
int ReportNoDisplay(const char* program);
