@ Polls TM0CNT_L in a tight loop until the free-running timer passes 0x8000, then
@ writes 1 to 0x03000000 and the number of reads to 0x03000004.
    .include "header.inc"
main:
    mov r4, #0x04000000
    mov r1, #0x00800000     @ TM0CNT: reload 0, run, prescaler 1
    str r1, [r4, #0x100]
    ldr r6, =0x03000000
    add r5, r4, #0x100
    mov r3, #0
poll:
    add r3, r3, #1
    ldrh r1, [r5]
    cmp r1, #0x8000
    blo poll
    str r3, [r6, #4]
    mov r1, #1
    str r1, [r6]
done:
    b done
    .pool
