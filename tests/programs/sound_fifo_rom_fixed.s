@ The FIFO ramp with the control word streaming programs use, 0xB700: source control
@ "fixed", which a source in the cartridge ROM ignores (it steps forward).
    .set FIFO_DMA_CONTROL, 0xB700
    .include "fifo_ramp.inc"
