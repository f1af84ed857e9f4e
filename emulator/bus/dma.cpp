// DMA controller. Transfers nothing yet.
#include "bus/dma.h"

void RunDma(u32) {}
void DmaPass() {}
