@ Feeds FIFO A with a byte ramp 1, 2, 3, ... through DMA channel 1, played by timer 0
@ every 512 cycles, then halts so that run slices end exactly at the timer events.
    .include "header.inc"
main:
    ldr r0, =0x04000000
    mov r1, #0x80
    strh r1, [r0, #0x84]        @ master enable; no tone channel is routed
    mov r1, #0
    strh r1, [r0, #0x80]
    ldr r1, =0x0B04
    strh r1, [r0, #0x82]        @ FIFO A: full volume, left and right, timer 0, reset
    ldr r1, =ramp
    str r1, [r0, #0xBC]         @ DMA1SAD
    ldr r1, =0x040000A0
    str r1, [r0, #0xC0]         @ DMA1DAD: FIFO_A
    ldr r1, =0xB6400004
    str r1, [r0, #0xC4]         @ 4 words, enabled, FIFO timing, repeat, words, fixed destination
    ldr r1, =0x0080FE00
    str r1, [r0, #0x100]        @ timer 0: reload 0xFE00, running
    mov r1, #0
halt:
    strb r1, [r0, #0x301]
    b halt
    .pool

    .align 2
ramp:
    .set value, 1
    .rept 32768
    .byte value & 0xFF
    .set value, value + 1
    .endr
