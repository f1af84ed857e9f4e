@ Target of the write codes: plain writes of each width, fills, slides, list writes, byte copies
@ and I/O writes. The cheats' targets start zeroed; the frame loop mirrors them each frame.
    .include "header.inc"
    .include "cheat_frame.inc"
main:
    mov r4, #0x04000000
    b cheat_frame
    cheat_frame_loop cheat_nothing
