@ Renderer benchmark: four 16-colour text layers, all enabled and scrolling, redrawn every
@ frame while the CPU sleeps in HALT between VBlank interrupts. Needs test_bios.
    .include "header.inc"
main:
    mov r0, #0x04000000
    @ Palette: 256 background colours.
    mov r1, #0x05000000
    ldr r3, =0x0123
    mov r2, #0
1:  mul r4, r2, r3
    bic r4, r4, #0x8000
    strh r4, [r1], #2
    add r2, r2, #1
    cmp r2, #256
    bne 1b
    @ Tiles: 32 KB of nibbles 0-7, so about one pixel in eight is transparent.
    mov r1, #0x06000000
    ldr r3, =0x9E3779B1
    ldr r5, =0x77777777
    mov r2, #0
2:  mul r4, r2, r3
    and r4, r4, r5
    str r4, [r1], #4
    add r2, r2, #1
    cmp r2, #0x2000
    bne 2b
    @ Maps at screen blocks 24-27: tile i * 7, flips and banks from i.
    mov r1, #0x06000000
    add r1, r1, #0xC000
    mov r2, #0
3:  add r4, r2, r2, lsl #3
    bic r4, r4, #0xFC00
    and r6, r2, #0xF00
    orr r4, r4, r6, lsl #4
    and r6, r2, #0x3
    orr r4, r4, r6, lsl #10
    strh r4, [r1], #2
    add r2, r2, #1
    cmp r2, #4096
    bne 3b
    @ BGxCNT: screen block 24 + x, priority 3 - x.
    ldr r1, =0x1803
    strh r1, [r0, #0x08]
    ldr r1, =0x1902
    strh r1, [r0, #0x0A]
    ldr r1, =0x1A01
    strh r1, [r0, #0x0C]
    ldr r1, =0x1B00
    strh r1, [r0, #0x0E]
    mov r1, #0x0F00
    strh r1, [r0]
    @ VBlank interrupt wakes the CPU each frame.
    ldr r1, =irq_handler
    mov r2, #0x03000000
    add r2, r2, #0x7F00
    str r1, [r2, #0xFC]
    mov r1, #8
    strh r1, [r0, #4]
    mov r1, #1
    add r2, r0, #0x200
    strh r1, [r2]
    str r1, [r2, #8]
    mov r5, #0
loop:
    mov r1, #0
    add r2, r0, #0x300
    strh r1, [r2]           @ HALT until the VBlank interrupt
    add r5, r5, #1
    strh r5, [r0, #0x10]    @ each layer scrolls its own way
    strh r5, [r0, #0x16]
    add r1, r5, r5
    strh r1, [r0, #0x12]
    strh r1, [r0, #0x18]
    rsb r1, r5, #0
    strh r1, [r0, #0x14]
    strh r1, [r0, #0x1E]
    b loop

irq_handler:
    mov r1, #0x04000000
    add r1, r1, #0x200
    mov r3, #1
    strh r3, [r1, #2]       @ acknowledge VBlank
    bx lr
    .pool
