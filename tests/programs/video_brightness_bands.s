@ Brightness bands: BG0 shows grey, red, green and blue ramps; an HBlank interrupt sets
@ BLDCNT and BLDY for the next line, giving six bands of 27 lines: brighten with EVY 0, 8
@ and 16, then darken with EVY 0, 8 and 16. The bottom lines show the backdrop, which is not
@ a first target. Needs test_bios.
    .include "header.inc"
main:
    mov r0, #0x04000000
    @ Palette entries 1-240: four ramps of 60 entries, level = step / 2.
    ldr r1, =0x05000002
    adr r5, channels
    mov r6, #4
1:  ldrh r3, [r5], #2
    mov r2, #0
2:  mov r4, r2, lsr #1
    mul r7, r4, r3
    strh r7, [r1], #2
    add r2, r2, #1
    cmp r2, #60
    bne 2b
    subs r6, r6, #1
    bne 1b
    ldr r1, =0x2D6B
    mov r2, #0x05000000
    strh r1, [r2]           @ backdrop
    @ 256-colour tiles 1-30: pixel x of tile t is colour 8 (t - 1) + x + 1 on every row.
    mov r1, #0x06000000
    add r1, r1, #64
    mov r2, #0              @ halfword index within tiles 1-30: pixels 2i and 2i + 1
3:  mov r3, r2, lsl #1
    and r3, r3, #7          @ x
    mov r4, r2, lsr #5      @ t - 1
    add r3, r3, r4, lsl #3
    add r3, r3, #1
    add r4, r3, #1
    orr r3, r3, r4, lsl #8
    strh r3, [r1], #2
    add r2, r2, #1
    cmp r2, #30 * 32
    bne 3b
    @ Map at screen block 31: rows 0-17 show tiles 1-30, the rest is transparent.
    ldr r1, =0x0600F800
    mov r2, #0              @ row
4:  mov r3, #0              @ column
5:  cmp r2, #18
    addlo r4, r3, #1
    movhs r4, #0
    cmp r3, #30
    movhs r4, #0
    strh r4, [r1], #2
    add r3, r3, #1
    cmp r3, #32
    bne 5b
    add r2, r2, #1
    cmp r2, #32
    bne 4b
    ldr r1, =0x1F80         @ 256 colours, screen block 31, priority 0
    strh r1, [r0, #0x08]
    mov r1, #0x0100
    strh r1, [r0]
    @ HBlank interrupt.
    ldr r1, =hblank_handler
    mov r2, #0x03000000
    add r2, r2, #0x7F00
    str r1, [r2, #0xFC]
    mov r1, #0x10
    strh r1, [r0, #4]
    mov r1, #2
    add r2, r0, #0x200
    strh r1, [r2]
    mov r1, #1
    str r1, [r2, #8]
loop:
    mov r1, #0
    add r2, r0, #0x300
    strh r1, [r2]           @ HALT
    b loop

@ Sets the next line's effect from its band.
hblank_handler:
    mov r0, #0x04000000
    ldrh r1, [r0, #6]
    add r1, r1, #1
    cmp r1, #160
    movhs r1, #0
    adr r2, bands
6:  cmp r1, #27
    subhs r1, r1, #27
    addhs r2, r2, #4
    bhs 6b
    ldrh r3, [r2]
    strh r3, [r0, #0x50]
    ldrh r3, [r2, #2]
    strh r3, [r0, #0x54]
    add r0, r0, #0x200
    mov r3, #2
    strh r3, [r0, #2]       @ acknowledge HBlank
    bx lr

channels:
    .hword 0x0421, 0x0001, 0x0020, 0x0400
bands:                      @ BLDCNT, BLDY
    .hword 0x0081, 0
    .hword 0x0081, 8
    .hword 0x0081, 16
    .hword 0x00C1, 0
    .hword 0x00C1, 8
    .hword 0x00C1, 16
    .pool
