@ Starts DMA transfers whose bursts could move no unit: source control 3 on channel 3,
@ and a halfword transfer from the last halfword below a region boundary on channel 0.
@ The program must keep running: it counts loop rounds at 0x03000000.
    .include "header.inc"
main:
    mov r4, #0x04000000
    ldr r1, =0x02000000     @ DMA3: EWRAM to VRAM, 4 halfwords, source control 3
    str r1, [r4, #0xD4]
    ldr r1, =0x06000000
    str r1, [r4, #0xD8]
    ldr r1, =0x81800004
    str r1, [r4, #0xDC]
    ldr r1, =0x02FFFFFE     @ DMA0: from 0x02FFFFFE upwards, 8 halfwords
    str r1, [r4, #0xB0]
    ldr r1, =0x03001000
    str r1, [r4, #0xB4]
    ldr r1, =0x80000008
    str r1, [r4, #0xB8]
    ldr r6, =0x03000000
count:
    ldr r1, [r6]
    add r1, r1, #1
    str r1, [r6]
    b count
    .pool
