// Frame presentation glue: FrameBuffer and the host's display surface.
#pragma once

// Allocates FrameBuffer and opens the host display; 1 on success, 0 on failure.
int InitDisplay();
void PresentFrame();
void ReleaseDisplay();
