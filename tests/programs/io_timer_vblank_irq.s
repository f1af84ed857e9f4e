@ Timer 0 (prescaler 256, reload 0xFF00: 65536 cycles) and VBlank interrupts. The main
@ loop only halts; the handler counts each source in IWRAM:
@ 0x03000000 VBlank count, 0x03000004 timer 0 count, 0x03000008 wake-ups from halt.
    .include "header.inc"
    .include "vblank_irq.inc"
main:
    irq_routine_setup irq_handler
    mov r1, #0x08           @ DISPSTAT: VBlank IRQ enable
    strh r1, [r4, #4]
    mov r1, #0x09           @ IE: VBlank and timer 0
    strh r1, [r5]
    mov r1, #1              @ IME
    strh r1, [r5, #8]
    ldr r1, =0x00C2FF00     @ TM0CNT: reload 0xFF00, then control: run, IRQ, prescaler 256
    str r1, [r4, #0x100]
    ldr r6, =0x03000000
    mov r2, #0
    add r7, r4, #0x300
halt_loop:
    strh r2, [r7]           @ HALTCNT by halfword, bit 15 clear: halt
    ldr r1, [r6, #8]
    add r1, r1, #1
    str r1, [r6, #8]
    b halt_loop

irq_handler:
    mov r0, #0x04000000
    add r0, r0, #0x200
    ldrh r1, [r0, #2]       @ IF
    ldr r2, =0x03000000
    tst r1, #0x01
    ldrne r3, [r2]
    addne r3, r3, #1
    strne r3, [r2]
    tst r1, #0x08
    ldrne r3, [r2, #4]
    addne r3, r3, #1
    strne r3, [r2, #4]
    strh r1, [r0, #2]       @ acknowledge what was counted
    bx lr
    .pool
