@ Calls BIOS functions through SWI from a list that the test places in EWRAM, from ARM
@ or THUMB code, and records what each call returns.
@ 0x02000000 count, 0x02000004 set to 0x600D600D when done, 0x02000010 the records of
@ 12 words: number, bit 0 of flags = THUMB, r0-r3 in, r0-r3 out, 1 when r4-r12 and sp
@ came back unchanged, CPSR after the call.
    .include "header.inc"
    .equ RECORDS, 0x02000010
    .equ SCRATCH, 0x03007E00        @ record pointer, call target, sp, saved registers

main:
    ldr r0, =RECORDS
    ldr r1, =SCRATCH
    str r0, [r1]
    ldr r0, =0x02000000
    ldr r1, [r0]
    cmp r1, #0
    beq finished
next_call:
    ldr r1, =SCRATCH
    ldr r6, [r1]
    ldr r7, [r6]                    @ number
    ldr r8, [r6, #4]                @ flags
    ldr r9, =arm_calls
    add r9, r9, r7, lsl #3
    tst r8, #1
    ldrne r9, =thumb_calls + 1
    addne r9, r9, r7, lsl #2
    str r9, [r1, #4]
    str sp, [r1, #8]
    add r0, r6, #8
    ldmia r0, {r0-r3}
    .irp n, 4, 5, 6, 7, 8, 9, 10, 11, 12
    ldr r\n, =(0x5EA00000 + \n)
    .endr
    ldr lr, =SCRATCH + 4
    ldr lr, [lr]
    bx lr

arm_after_call:
    ldr lr, =SCRATCH + 12
    stmia lr, {r0-r12}
    mrs r0, cpsr
    str r0, [lr, #52]
    str sp, [lr, #56]
    ldr r6, =SCRATCH
    ldr r7, [r6]                    @ the record
    add r0, r6, #12
    ldmia r0, {r0-r3}
    add r4, r7, #24
    stmia r4, {r0-r3}
    mov r5, #1                      @ preserved?
    add r0, r6, #12 + 16            @ r4 onwards
    adr r1, sentinels
    mov r2, #9
1:  ldr r3, [r0], #4
    ldr r4, [r1], #4
    cmp r3, r4
    movne r5, #0
    subs r2, r2, #1
    bne 1b
    ldr r3, [r6, #12 + 56]
    ldr r4, [r6, #8]
    cmp r3, r4
    movne r5, #0
    str r5, [r7, #40]
    ldr r3, [r6, #12 + 52]
    str r3, [r7, #44]
    add r7, r7, #48
    str r7, [r6]
    ldr r0, =0x02000000
    ldr r1, [r0]
    ldr r2, =RECORDS
    sub r2, r7, r2
    mov r3, #48
    mul r3, r1, r3
    cmp r2, r3
    blo next_call
finished:
    ldr r0, =0x02000000
    ldr r1, =0x600D600D
    str r1, [r0, #4]
done:
    b done

sentinels:
    .irp n, 4, 5, 6, 7, 8, 9, 10, 11, 12
    .word 0x5EA00000 + \n
    .endr
    .pool

    .balign 4
arm_calls:
    .set number, 0
    .rept 256
    swi number << 16
    b arm_after_call
    .set number, number + 1
    .endr

    .thumb
    .balign 4
thumb_calls:
    .set number, 0
    .rept 256
    swi number
    b thumb_after_call
    .set number, number + 1
    .endr
    .balign 4
thumb_after_call:
    bx pc
    nop
    .arm
    b arm_after_call
