@ Target of the pointer, add, OR and AND codes. The word at 0x03000180 points into EWRAM at
@ 0x02000040; 0x03000100 holds 0x11223344, 0x03000104 the halfword 0x0F0F and 0x03000108 the
@ byte 0xF0. The frame loop mirrors the targets each frame.
    .include "header.inc"
    .include "cheat_frame.inc"
main:
    mov r4, #0x04000000
    ldr r0, =0x03000100
    ldr r1, =0x11223344
    str r1, [r0]
    ldr r1, =0x0F0F
    strh r1, [r0, #4]
    mov r1, #0xF0
    strb r1, [r0, #8]
    ldr r1, =0x02000040
    str r1, [r0, #0x80]
    b cheat_frame
    .pool
    cheat_frame_loop cheat_nothing
