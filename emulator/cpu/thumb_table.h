// The THUMB decode table: all 512 ThumbTable slots filled from sparse range declarations.
#pragma once

// Fills every ThumbTable and ThumbLoopTable entry; checks that each slot is claimed exactly once.
void FillThumbTable();
