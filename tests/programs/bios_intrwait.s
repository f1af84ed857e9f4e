@ VBlankIntrWait and IntrWait from ARM and THUMB code with VBlank and timer 1 (about
@ 3.7 frames per period) interrupts. The handler acknowledges IF, sets the BIOS flags at
@ 0x03007FF8 and counts: 0x03000000 VBlanks, 0x03000004 timer 1 overflows.
@ Results from 0x03000100, done marker 0x600D600D at 0x030000FC.
    .include "header.inc"
    .equ COUNTS, 0x03000000
    .equ FLAGS, 0x03007FF8

.macro record_counts
    ldr r0, =COUNTS
    ldmia r0, {r0, r1}
    stmia r8!, {r0, r1}
.endm

main:
    ldr r0, =0x03007FFC
    adr r1, irq_handler
    str r1, [r0]
    mov r4, #0x04000000
    mov r1, #0x08                   @ DISPSTAT: VBlank interrupt
    strh r1, [r4, #4]
    add r5, r4, #0x200
    mov r1, #0x11                   @ IE: VBlank and timer 1; IME stays 0
    strh r1, [r5]
    ldr r1, =0x00C1C000             @ timer 1: reload 0xC000, run, IRQ, 64 cycles a count
    str r1, [r4, #0x104]
    ldr r8, =0x03000100

    mov r9, #10                     @ 1: ten VBlank waits, each one VBlank later
1:  swi 0x050000
    ldr r0, =COUNTS
    ldr r0, [r0]
    str r0, [r8], #4
    subs r9, r9, #1
    bne 1b

    record_counts                   @ 2: a timer wait from THUMB sleeps through VBlanks
    ldr r0, =thumb_wait + 1
    mov lr, pc
    bx r0
    record_counts
    ldr r0, =FLAGS
    ldrh r0, [r0]
    str r0, [r8], #4

    record_counts                   @ 3: an old VBlank flag ends IntrWait(0) at once
    mov r0, #0
    mov r1, #1
    swi 0x040000
    record_counts
    ldr r0, =FLAGS
    ldrh r0, [r0]
    str r0, [r8], #4

    ldr r0, =FLAGS                  @ 4: IntrWait(1) discards it and waits for a new one
    mov r1, #1
    strh r1, [r0]
    record_counts
    mov r0, #1
    mov r1, #1
    swi 0x040000
    record_counts

    ldr r0, =0x030000FC
    ldr r1, =0x600D600D
    str r1, [r0]
2:  b 2b

@ Adds one to the counter at r2 + \offset when IF (r1) has \bit.
.macro count_irq bit, offset
    tst r1, #\bit
    ldrne r3, [r2, #\offset]
    addne r3, r3, #1
    strne r3, [r2, #\offset]
.endm

irq_handler:
    mov r0, #0x04000000
    add r0, r0, #0x200
    ldrh r1, [r0, #2]
    strh r1, [r0, #2]
    ldr r2, =FLAGS
    ldrh r3, [r2]
    orr r3, r3, r1
    strh r3, [r2]
    ldr r2, =COUNTS
    count_irq 0x01, 0
    count_irq 0x10, 4
    bx lr
    .pool

    .thumb
    .balign 2
thumb_wait:
    mov r0, #1
    mov r1, #0x10
    swi 4
    bx lr
