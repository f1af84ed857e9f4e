// Gamepads through SDL's game-controller layer: SDL's own mapping database, the mappings of
// SDL_GAMECONTROLLERCONFIG and of an optional mapping file, controllers plugged in and out
// while the game runs. Events are read once per frame, just before the keypad is folded.
#pragma once

#include "core/types.h"

#include <string>

class GamepadSet;

// Starts the controller subsystem and adds the mappings of the file if it exists; false
// (and gamepads stay off) when the subsystem does not start.
bool OpenGamepads(const std::string& mappingFile);
// Reads the pending controller events; their key events are queued only when `deliver`.
void PumpGamepads(bool deliver);
void CloseGamepads();
// The merged state of every controller, for tests and the key dialog.
const GamepadSet& Gamepads();
// The mapping file in the configuration folder, beside the settings.
std::string GamepadMappingFile();
