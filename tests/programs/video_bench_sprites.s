@ Renderer benchmark: 127 sprites of 32x32 moving over two scrolling text layers, with WIN0
@ and alpha blending; a quarter of the sprites are semi-transparent and an eighth rotated.
@ The CPU sleeps in HALT between VBlank interrupts. Needs test_bios.
    .include "header.inc"
    .include "video_bench.inc"
main:
    mov r0, #0x04000000
    bench_palette 0x05000000, 512
    bench_tiles 0x06000000, 0x2000
    bench_tiles 0x06010000, 0x1000
    bench_maps 2048
    @ BG0: screen block 24, priority 0; BG1: screen block 25, priority 1.
    ldr r1, =0x1800
    strh r1, [r0, #0x08]
    ldr r1, =0x1901
    strh r1, [r0, #0x0A]
    @ Every parameter group rotates by 30 degrees.
    mov r1, #0x07000000
    mov r2, #32
    ldr r3, =221            @ cos 30 in 8.8
    mov r4, #128            @ sin 30
    rsb r6, r4, #0
1:  strh r3, [r1, #6]
    strh r4, [r1, #14]
    strh r6, [r1, #22]
    strh r3, [r1, #30]
    add r1, r1, #32
    subs r2, r2, #1
    bne 1b
    @ Entries 0-126: 32x32, 16 colours, tiles (i mod 32) * 16 in 1D mapping, priority i mod 2.
    mov r1, #0x07000000
    mov r2, #0
    mov r7, #23
    mov r8, #37
2:  mul r3, r2, r7
    and r3, r3, #0x7F
    add r3, r3, #8          @ Y = 8 + (23 i mod 128)
    tst r2, #3
    orreq r3, r3, #0x400    @ every fourth semi-transparent
    and r4, r2, #7
    cmp r4, #7
    orreq r3, r3, #0x100    @ every eighth affine
    strh r3, [r1]
    mov r3, r2, lsr #3
    mov r3, r3, lsl #9      @ parameter group, or flips for regular sprites
    orr r3, r3, #0x8000     @ size 2
    strh r3, [r1, #2]
    and r3, r2, #31
    mov r3, r3, lsl #4
    and r4, r2, #1
    orr r3, r3, r4, lsl #10
    and r4, r2, #15
    orr r3, r3, r4, lsl #12 @ palette bank
    strh r3, [r1, #4]
    add r1, r1, #8
    add r2, r2, #1
    cmp r2, #127
    bne 2b
    @ WIN0 over 40-199 x 30-129 with effects; outside every layer, no effects.
    ldr r1, =0x28C8
    strh r1, [r0, #0x40]
    ldr r1, =0x1E82
    strh r1, [r0, #0x44]
    mov r1, #0x3F
    strh r1, [r0, #0x48]
    mov r1, #0x1F
    strh r1, [r0, #0x4A]
    @ Alpha: BG0 and objects onto BG1 and the backdrop, 6/16 and 10/16.
    ldr r1, =0x2251
    strh r1, [r0, #0x50]
    ldr r1, =0x0A06
    strh r1, [r0, #0x52]
    ldr r1, =0x3340         @ mode 0, 1D mapping, BG0, BG1, objects, WIN0
    strh r1, [r0]
    bench_frame_loop
    strh r5, [r0, #0x10]    @ BG0 scrolls right, BG1 down
    strh r5, [r0, #0x16]
    @ Sprite i sits at X = (37 i + frame) mod 256 - 16: always at least partly on screen.
    mov r1, #0x07000000
    mov r2, #0
3:  mul r3, r2, r8
    add r3, r3, r5
    and r3, r3, #0xFF
    add r3, r3, #496
    mov r3, r3, lsl #23
    ldrh r4, [r1, #2]
    mov r4, r4, lsr #9
    mov r4, r4, lsl #9
    orr r4, r4, r3, lsr #23
    strh r4, [r1, #2]
    add r1, r1, #8
    add r2, r2, #1
    cmp r2, #127
    bne 3b
    b bench_frame

    bench_irq_routine
    .pool
