@ Software interrupts from ARM and THUMB state through the test BIOS, the IRQ stack bank
@ seen through MSR, and an interworking return; ends in a THUMB idle loop for IRQ tests.
    .include "header.inc"
main:
    mov r0, #0
    swi 0x10000
    add r0, r0, #1          @ 1: the SWI returned to the next instruction
    mrs r1, cpsr            @ System mode again
    mov r2, sp
    msr cpsr_c, #0xD2
    mov r3, sp              @ the IRQ stack pointer the BIOS set up
    msr cpsr_c, #0x1F
    adr r4, thumb_code + 1
    bx r4

    .thumb
    .align 2
thumb_code:
    mov r5, #5
    swi 1                   @ returns into THUMB state
    mov r6, #6
thumb_idle:
    b thumb_idle
