// F12 diagnostics: the frame number in the log and raw dumps of VRAM, OAM and EWRAM.
#pragma once

// Called for every F12 event; a press also writes the three dump files.
void HandleDumpKey(bool pressed);
