@ Halts with IME = 0 while VBlank is enabled in IE and DISPSTAT: every VBlank request ends
@ the halt, no interrupt is taken, and the loop acknowledges the flag and halts again.
@ 0x03000000 counts the wake-ups, 0x03000004 holds VCOUNT at the last one, 0x03000008
@ counts interrupts taken (the handler; it must stay 0).
    .include "header.inc"
    .include "vblank_irq.inc"
main:
    vblank_irq_setup irq_handler, 0 @ IME off; the CPU's I flag stays clear
    mov r1, #1
    mov r2, #0
    ldr r6, =0x03000000
    add r7, r4, #0x300
halt_loop:
    strh r1, [r5, #2]       @ acknowledge VBlank in IF
    strh r2, [r7]           @ HALTCNT: halt
    ldr r3, [r6]
    add r3, r3, #1
    str r3, [r6]
    ldrh r3, [r4, #6]
    str r3, [r6, #4]
    b halt_loop

irq_handler:
    counting_irq_handler 8
    .pool
