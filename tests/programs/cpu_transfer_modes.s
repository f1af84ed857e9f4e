@ ARM loads and stores end to end: block copy, misaligned load, STR of the PC, a User-bank
@ store from IRQ mode and a return to System mode through LDM with r15 and S, STMDB with the
@ base in the list, signed halfword load and store.
@ Results go to 0x03000000 upwards, ending with the marker 0xD0E0D0E0.
    .include "header.inc"
    .arm
main:
    ldr r12, =0x03000000
    ldr r0, =source
    ldr r1, =0x02000000
    ldmia r0, {r2-r5}
    stmia r1!, {r2-r5}
    ldmdb r1, {r6-r9}
    add r6, r6, r9
    str r6, [r12], #4            @ 0x44332211 + 0x00FFEEDD
    ldr r0, =0x02000001
    ldr r6, [r0]
    str r6, [r12], #4            @ 0x11443322
here:
    str pc, [r12]
    ldr r0, [r12]
    adr r1, here
    sub r0, r0, r1
    str r0, [r12], #4            @ 12
    mov r0, sp
    msr cpsr_c, #0xD2            @ IRQ mode
    ldr sp, =0x03000200
    stmia r12, {sp}^             @ the System stack pointer
    ldr r1, [r12]
    sub r1, r1, r0
    str r1, [r12], #4            @ 0
    ldr r1, =back_in_system
    mov r2, #0x1F
    msr spsr_fsxc, r2
    stmfd sp!, {r1}
    ldmfd sp!, {pc}^
back_in_system:
    mrs r0, cpsr
    and r0, r0, #0x1F
    str r0, [r12], #4            @ 0x1F
    str sp, [r12], #4            @ 0x03007F00
    ldr r1, =0x02000100
    stmdb r1!, {r1, r2}
    ldr r0, [r1]
    str r0, [r12], #4            @ 0x02000100: the base, first in the list, was stored unchanged
    ldr r1, =0x02000000
    ldrsh r0, [r1, #6]
    str r0, [r12], #4            @ 0xFFFF8877
    strh r0, [r1, #0]
    ldr r0, [r1]
    str r0, [r12], #4            @ 0x44338877
    ldr r0, =0xD0E0D0E0
    str r0, [r12], #4
done:
    b done
    .ltorg
source:
    .word 0x44332211, 0x88776655, 0xCCBBAA99, 0x00FFEEDD
