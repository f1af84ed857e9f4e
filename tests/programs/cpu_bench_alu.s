@ Benchmark: copies a loop of one-cycle data-processing instructions into IWRAM and runs it
@ forever. Each pass is 16 instructions and a branch.
    .include "header.inc"
main:
    adr r0, loop_start
    adr r1, loop_end
    mov r2, #0x03000000
copy:
    ldr r3, [r0], #4
    str r3, [r2], #4
    cmp r0, r1
    bne copy
    mov r0, #1
    mov r1, #3
    mov r4, #0
    mov r5, #0x100
    mov r6, #0
    mov r7, #0
    mov r2, #0x03000000
    bx r2

loop_start:
    add r4, r4, r0
    adds r5, r5, r1, lsl #2
    sub r6, r6, #1
    eor r7, r7, r4
    orr r8, r6, r5, lsr #3
    and r9, r8, #0xFF
    bic r10, r9, r0
    mov r11, r10, ror #4
    cmp r4, r5
    addne r12, r12, #1
    rsb r3, r1, #7
    adc r3, r3, r0
    tst r7, #1
    mvn r3, r3
    teq r5, r6
    subs r3, r3, r0
    b loop_start
loop_end:
