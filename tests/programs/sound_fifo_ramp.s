@ The FIFO ramp with the destination fixed and the source incrementing (control 0xB640).
    .set FIFO_DMA_CONTROL, 0xB640
    .include "fifo_ramp.inc"
