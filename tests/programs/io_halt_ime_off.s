@ Halts with IME = 0 while VBlank is enabled in IE and DISPSTAT: every VBlank request ends
@ the halt, no interrupt is taken, and the loop acknowledges the flag and halts again.
@ 0x03000000 counts the wake-ups, 0x03000004 holds VCOUNT at the last one, 0x03000008
@ counts interrupts taken (the handler; it must stay 0).
    .include "header.inc"
main:
    ldr r0, =0x03FFFFFC
    adr r1, irq_handler
    str r1, [r0]
    mov r4, #0x04000000
    add r5, r4, #0x200
    mov r1, #0x08
    strh r1, [r4, #4]       @ DISPSTAT: VBlank IRQ enable
    mov r1, #1
    strh r1, [r5]           @ IE: VBlank
    mov r2, #0
    strh r2, [r5, #8]       @ IME off; the CPU's I flag stays clear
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
    ldr r2, =0x03000000
    ldr r3, [r2, #8]
    add r3, r3, #1
    str r3, [r2, #8]
    bx lr
    .pool
