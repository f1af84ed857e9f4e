@ Benchmark: a THUMB loop of one-cycle ALU instructions running from IWRAM, forever.
    .include "header.inc"
    .arm
main:
    ldr r0, =loop_start
    ldr r1, =0x03000000
    ldr r2, =loop_end
copy:
    ldr r3, [r0], #4
    str r3, [r1], #4
    cmp r0, r2
    blo copy
    ldr r0, =0x03000001
    bx r0
    .ltorg

    .thumb
    .align 2
loop_start:
    mov r0, #1
    mov r1, #3
1:  add r2, r0, r1
    eor r3, r2
    lsl r4, r3, #3
    orr r5, r4
    sub r6, r5, r0
    and r2, r6
    mvn r3, r2
    bic r4, r3
    add r5, r4, #7
    lsr r6, r5, #2
    cmp r6, r0
    adc r2, r1
    mov r3, r2
    neg r4, r3
    tst r4, r5
    b 1b
    .align 2
loop_end:
