// Scanline renderer. Placeholder: lines keep their contents until the renderer lands.
#include "video/renderer.h"

void RenderMode0() {}
void RenderMode1() {}
void RenderMode2() {}
void RenderMode3() {}
void RenderMode4() {}
void UpdateLayerPriorities() {}
void ClearLineMasks() {}
void ClearWindowBuffer() {}
void UpdateFirstTargets() {}
