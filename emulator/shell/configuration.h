// The emulator's settings, written by the front-end and only read here.
#pragma once

// Fills the configuration members of Machine from the settings, defaults for what is
// missing, and the fixed key map and sample rate. Always returns 1.
int ReadConfiguration();
