// The machine's memories as the frontend's tools see them (achievements, cheat search).
#pragma once

// Describes the memory map of the loaded game to the frontend.
void DescribeMemoryMaps();
