@ Halts with the CPU's I flag set while VBlank interrupts are enabled in IE and IME: the
@ VBlank request ends the halt but no interrupt is accepted, so the code after the halt
@ sets 0x03000000 to 1 and the IF bit stays pending.
    .include "header.inc"
main:
    msr cpsr_c, #0x9F       @ system mode, IRQs disabled
    mov r4, #0x04000000
    add r5, r4, #0x200
    mov r1, #0x08
    strh r1, [r4, #4]       @ DISPSTAT: VBlank IRQ enable
    mov r1, #1
    strh r1, [r5]           @ IE: VBlank
    strh r1, [r5, #8]       @ IME
    mov r2, #0
    add r7, r4, #0x300
    strh r2, [r7]           @ HALTCNT: halt
    ldr r6, =0x03000000
    mov r1, #1
    str r1, [r6]            @ reached only if the halt ended
done:
    b done
    .pool
