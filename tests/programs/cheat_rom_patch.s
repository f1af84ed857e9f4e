@ What the cartridge holds, seen three ways each frame: the THUMB routine at 0x08000410 (MOVS r0,
@ #1; BX LR) is called and its result stored at 0x03000100; the halfword at 0x08000400 (0x1111)
@ is read by the CPU into 0x03000104 and copied by DMA 3 to 0x03000108. ROM patches there change
@ all three.
    .include "header.inc"
    .include "cheat_frame.inc"
main:
    mov r4, #0x04000000
    b cheat_frame

look:
    push {lr}
    ldr r0, =routine + 1
    mov lr, pc
    bx r0
    ldr r2, =0x03000100
    str r0, [r2]
    ldr r0, =constant
    ldrh r1, [r0]
    str r1, [r2, #4]
    str r0, [r4, #0xD4]     @ DMA 3: one halfword from the cartridge
    add r1, r2, #8
    str r1, [r4, #0xD8]
    ldr r1, =0x80000001
    str r1, [r4, #0xDC]
    pop {lr}
    bx lr
    .pool
    cheat_frame_loop look

    .org 0x400
constant:
    .hword 0x1111
    .org 0x410
    .thumb
routine:
    movs r0, #1
    bx lr
