@ Renderer benchmark: four 16-colour text layers, all enabled and scrolling, redrawn every
@ frame while the CPU sleeps in HALT between VBlank interrupts. Needs test_bios.
    .include "header.inc"
    .include "video_bench.inc"
main:
    mov r0, #0x04000000
    bench_palette 0x05000000, 256
    bench_tiles 0x06000000, 0x2000
    bench_maps 4096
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
    bench_frame_loop
    strh r5, [r0, #0x10]    @ each layer scrolls its own way
    strh r5, [r0, #0x16]
    add r1, r5, r5
    strh r1, [r0, #0x12]
    strh r1, [r0, #0x18]
    rsb r1, r5, #0
    strh r1, [r0, #0x14]
    strh r1, [r0, #0x1E]
    b bench_frame

    bench_irq_routine
    .pool
