@ Waits that only cheats end: for the word at 0x03000100 to change, then for the count at
@ 0x03000104 to reach the halfword at 0x08000400 (3), which the wait reads from the cartridge
@ on every pass and which a ROM patch may change. After each wait the timer 1 count goes into a
@ log at 0x02000000 (256 words, wrapping), so leaving a wait one cycle early or late shows.
    .include "header.inc"
main:
    mov r4, #0x04000000
    mov r1, #0x00800000     @ timer 1: free-running, prescaler 1
    str r1, [r4, #0x104]
    ldr r6, =0x02000000
    mov r7, #0
    ldr r8, =0x03000100
    ldr r2, =limit
wait:
    ldr r9, [r8]
1:  ldr r1, [r8]
    cmp r1, r9
    beq 1b
    bl log
2:  ldr r1, [r8, #4]
    ldrh r3, [r2]
    cmp r1, r3
    blo 2b
    bl log
    b wait

log:
    add r1, r4, #0x100
    ldrh r1, [r1, #4]
    str r1, [r6, r7, lsl #2]
    add r7, r7, #1
    and r7, r7, #0xFF
    bx lr
    .pool

    .org 0x400
limit:
    .hword 3
