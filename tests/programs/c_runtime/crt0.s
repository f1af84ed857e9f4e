@ Start-up code of the C test programs: the test header, the IRQ and system stacks, then
@ c_start (start.c) in THUMB state, and an idle loop should it return.
    .include "header.inc"
main:
    msr cpsr_c, #0x92           @ IRQ mode, I set
    ldr sp, =0x03007FA0
    msr cpsr_c, #0x1F           @ system mode, interrupts enabled
    ldr sp, =0x03007F00
    ldr r0, =c_start
    mov lr, pc
    bx r0
idle:
    b idle
    .pool
