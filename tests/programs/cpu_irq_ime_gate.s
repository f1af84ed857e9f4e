@ IME gates the IRQ entry when the CPU clears its I flag: with VBlank pending in IE and IF
@ and IME = 0, neither an MSR nor an SPSR restore (MOVS pc, lr) takes it; with IME = 1 the
@ next MSR that clears I does. 0x03000010 counts interrupts taken; 0x03000000 holds that
@ count after the MSR, 0x03000004 after the SPSR restore, 0x03000008 after IME = 1 and the
@ MSR, then the end marker at 0x0300000C.
    .include "header.inc"
main:
    msr cpsr_c, #0x9F       @ system mode, I set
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
    strh r2, [r5, #8]       @ IME off
    ldr r6, =0x03000000
wait_vblank:
    ldrh r3, [r5, #2]
    tst r3, #1
    beq wait_vblank         @ VBlank is now pending in IF

    msr cpsr_c, #0x1F       @ I cleared by MSR
    ldr r3, [r6, #0x10]
    str r3, [r6]

    msr cpsr_c, #0x93       @ supervisor mode, I set; return to system mode, I clear
    msr spsr_cxsf, #0x1F
    adr lr, after_restore
    movs pc, lr
after_restore:
    ldr r3, [r6, #0x10]
    str r3, [r6, #4]

    msr cpsr_c, #0x9F
    strh r1, [r5, #8]       @ IME on: taken when I is cleared next
    msr cpsr_c, #0x1F
    ldr r3, [r6, #0x10]
    str r3, [r6, #8]
    ldr r3, =0xD0E0D0E0
    str r3, [r6, #12]
done:
    b done

irq_handler:
    mov r0, #0x04000000
    add r0, r0, #0x200
    ldrh r1, [r0, #2]
    strh r1, [r0, #2]       @ acknowledge
    ldr r2, =0x03000000
    ldr r3, [r2, #0x10]
    add r3, r3, #1
    str r3, [r2, #0x10]
    bx lr
    .pool
