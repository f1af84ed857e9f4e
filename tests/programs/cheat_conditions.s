@ Values for the conditional codes to test, at 0x03000180: the byte 0x40, the halfword 0x1234 at
@ 0x03000182, the word 0x89ABCDEF at 0x03000184 and the halfword 0xFFFE (-2) at 0x03000188. The
@ frame count at 0x03000000 grows by one after every frame's cheats, the frame loop mirrors the
@ targets each frame.
    .include "header.inc"
    .include "cheat_frame.inc"
main:
    mov r4, #0x04000000
    ldr r0, =0x03000180
    mov r1, #0x40
    strb r1, [r0]
    ldr r1, =0x1234
    strh r1, [r0, #2]
    ldr r1, =0x89ABCDEF
    str r1, [r0, #4]
    ldr r1, =0xFFFE
    strh r1, [r0, #8]
    b cheat_frame
    .pool
    cheat_frame_loop cheat_nothing
