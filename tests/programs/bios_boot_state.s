@ Records the state the program finds at its entry point: 0x03000000 r0-r15, CPSR, the
@ IRQ and supervisor stack pointers, then the done marker 0x600D600D.
    .include "header.inc"
main:
    stmfd sp!, {r0}
    ldr r0, =0x03000000
    stmia r0, {r0-r15}
    ldmfd sp!, {r1}
    str r1, [r0]                    @ r0 as found
    str sp, [r0, #52]
    mrs r1, cpsr
    str r1, [r0, #64]
    msr cpsr_c, #0xD2
    str sp, [r0, #68]
    msr cpsr_c, #0xD3
    str sp, [r0, #72]
    msr cpsr_c, #0x1F
    ldr r1, =0x600D600D
    str r1, [r0, #76]
1:  b 1b
    .pool
