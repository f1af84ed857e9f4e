@ Halt, Stop, CustomHalt, IntrWait and VBlankIntrWait.
    .include "bios.inc"

function Halt
    mov r12, #IO_BASE
    strb r12, [r12, #REG_HALTCNT]   @ the low byte of IO_BASE is 0: halt
    bx lr

function Stop
    stmfd sp!, {r0}
    mov r12, #IO_BASE
    mov r0, #0x80
    strb r0, [r12, #REG_HALTCNT]
    ldmfd sp!, {r0}
    bx lr

@ CustomHalt: r2 is written to HALTCNT (bit 7 set: stop, clear: halt).
function CustomHalt
    mov r12, #IO_BASE
    strb r2, [r12, #REG_HALTCNT]
    bx lr

function VBlankIntrWait
    mov r0, #1
    mov r1, #1
    @ fall through

@ Takes the flags of r1 out of the flag word at r4 with IME off (r12 = the IE address);
@ Z clear when one was set.
.macro take_flags
    mov r3, #0
    strh r3, [r12, #REG_IME - REG_IE]
    ldrh r2, [r4]
    ands r0, r2, r1
    bicne r2, r2, r0
    strhne r2, [r4]
    mov r3, #1
    strh r3, [r12, #REG_IME - REG_IE]
.endm

@ IntrWait: r0 = 1 discards the flags of r1 first; then halts until the program's
@ interrupt handler sets one of the flags of r1 in the halfword at 0x03007FF8. The flags
@ found are cleared on return and IME is left at 1. Changes r0 and r1.
function IntrWait
    stmfd sp!, {r2-r4}
    mov r12, #IO_BASE
    add r4, r12, #IRQ_FLAGS
    add r12, r12, #REG_IE
    cmp r0, #0
    beq 1f
    mov r3, #0
    strh r3, [r12, #REG_IME - REG_IE]
    ldrh r2, [r4]
    bic r2, r2, r1
    strh r2, [r4]
1:  take_flags
    bne 2f
    @ An interrupt raised while IME was off is still pending: let it in now rather
    @ than sleep through it. Opening the IRQ mask takes a pending one at once.
    mrs r3, cpsr
    orr r2, r3, #PSR_I
    msr cpsr_c, r2
    msr cpsr_c, r3
    take_flags
    bne 2f
    mov r3, #0
    strb r3, [r12, #REG_HALTCNT - REG_IE]
    b 1b
2:  ldmfd sp!, {r2-r4}
    bx lr
