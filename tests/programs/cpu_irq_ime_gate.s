@ IME gates the IRQ entry when the CPU clears its I flag: with VBlank pending in IE and IF
@ and IME = 0, neither an MSR nor an SPSR restore (MOVS pc, lr) takes it; with IME = 1 the
@ next MSR that clears I does. 0x03000010 counts interrupts taken; 0x03000000 holds that
@ count after the MSR, 0x03000004 after the SPSR restore, 0x03000008 after IME = 1 and the
@ MSR, then the end marker at 0x0300000C.
    .include "header.inc"
    .include "vblank_irq.inc"
main:
    msr cpsr_c, #0x9F       @ system mode, I set
    vblank_irq_setup irq_handler, 0
    mov r1, #1
    ldr r6, =0x03000000
wait_vblank:
    ldrh r3, [r5, #2]
    tst r3, #1
    beq wait_vblank         @ VBlank is now pending in IF

    msr cpsr_c, #0x1F       @ I cleared by MSR
    ldr r3, [r6, #0x10]
    str r3, [r6]

    msr cpsr_c, #0x93       @ supervisor mode, I set
    msr spsr_cxsf, #0x1F    @ the return goes to system mode with I clear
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
    counting_irq_handler 0x10
    .pool
