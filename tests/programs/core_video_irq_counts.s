@ VBlank, HBlank and VCount (line 100) interrupts all enabled; the main loop halts and the
@ handler counts each source in IWRAM: 0x03000000 VBlank, 0x03000004 HBlank, 0x03000008
@ VCount.
    .include "header.inc"
    .include "vblank_irq.inc"
main:
    irq_routine_setup irq_handler
    ldr r1, =0x6438         @ DISPSTAT: match line 100, VCount, HBlank and VBlank IRQs
    strh r1, [r4, #4]
    mov r1, #0x07           @ IE: VBlank, HBlank, VCount
    strh r1, [r5]
    mov r1, #1              @ IME
    strh r1, [r5, #8]
    mov r2, #0
    add r7, r4, #0x300
halt_loop:
    strh r2, [r7]           @ HALTCNT: halt until the next interrupt
    b halt_loop

irq_handler:
    mov r0, #0x04000000
    add r0, r0, #0x200
    ldrh r1, [r0, #2]       @ IF
    ldr r2, =0x03000000
    mov r3, #0
count:
    tst r1, #1
    ldrne r12, [r2, r3]
    addne r12, r12, #1
    strne r12, [r2, r3]
    add r3, r3, #4
    movs r1, r1, lsr #1
    cmp r3, #12
    blo count
    ldrh r1, [r0, #2]
    strh r1, [r0, #2]       @ acknowledge
    bx lr
    .pool
