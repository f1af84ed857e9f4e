@ CpuSet and CpuFastSet.
    .include "bios.inc"

@ One copy or fill loop of CpuSet: r0 source, r1 destination, r12 units (not 0).
.macro set_loop load, store, step, fill
    .if \fill
    \load r3, [r0]
1:  \store r3, [r1], #\step
    .else
1:  \load r3, [r0], #\step
    \store r3, [r1], #\step
    .endif
    subs r12, r12, #1
    bne 1b
    bx lr
.endm

@ CpuSet for one unit size: addresses aligned down, then copy or fill.
.macro set_units load, store, step
    bic r0, r0, #(\step - 1)
    bic r1, r1, #(\step - 1)
    tst r2, #(1 << 24)
    bne 2f
    set_loop \load, \store, \step, 0
2:  set_loop \load, \store, \step, 1
.endm

@ CpuSet: r0 source, r1 destination, r2 bits 0-20 the count of units, bit 24 fill with
@ the first source unit instead of copying, bit 26 units are words (else halfwords).
@ Addresses are aligned down to the unit. Changes r0-r3.
function CpuSet
    mov r12, r2, lsl #11
    movs r12, r12, lsr #11
    bxeq lr
    tst r2, #(1 << 26)
    bne 3f
    set_units ldrh, strh, 2
3:  set_units ldr, str, 4

@ CpuFastSet: like CpuSet in words, bits 0-20 rounded up to a multiple of 8, moved
@ eight words at a time. Changes r0-r3.
function CpuFastSet
    mov r12, r2, lsl #11
    movs r12, r12, lsr #11
    bxeq lr
    add r12, r12, #7
    mov r12, r12, lsr #3
    bic r0, r0, #3
    bic r1, r1, #3
    stmfd sp!, {r4-r9}
    tst r2, #(1 << 24)
    beq 2f
    ldr r3, [r0]
    .irp reg, r2, r4, r5, r6, r7, r8, r9
    mov \reg, r3
    .endr
1:  stmia r1!, {r2-r9}
    subs r12, r12, #1
    bne 1b
    b 3f
2:  ldmia r0!, {r2-r9}
    stmia r1!, {r2-r9}
    subs r12, r12, #1
    bne 2b
3:  ldmfd sp!, {r4-r9}
    bx lr
