@ THUMB end to end: BX in and out, a counted loop on conditional branches, a BL pair into a
@ PUSH/POP subroutine, literal loads, signed and misaligned halfword loads.
@ Results go to 0x03000000 upwards, ending with the marker 0xD0E0D0E0.
    .include "header.inc"
    .arm
main:
    ldr r7, =0x03000000
    ldr r0, =thumb_code + 1
    bx r0
arm_again:
    mrs r0, cpsr
    and r0, r0, #0x20            @ back in ARM state: T clear
    str r0, [r7], #4
    ldr r0, =0xD0E0D0E0
    str r0, [r7], #4
done:
    b done
    .ltorg

    .thumb
    .thumb_func
thumb_code:
    mov r0, #0
    mov r1, #10
1:  add r0, r1
    sub r1, #1
    bne 1b
    stmia r7!, {r0}              @ 55
    mov r0, #5
    bl square
    stmia r7!, {r0}              @ 25
    ldr r0, =0x12345678
    stmia r7!, {r0}
    ldr r1, =bytes
    mov r2, #1
    ldsb r0, [r1, r2]
    stmia r7!, {r0}              @ 0xFFFFFF80
    ldrh r0, [r1, #2]
    stmia r7!, {r0}              @ 0x1234
    add r1, #1
    ldrh r0, [r1, #0]            @ odd address: the halfword at bytes, rotated by 8
    stmia r7!, {r0}              @ 0x7F000080
    ldr r0, =arm_again
    bx r0

    .thumb_func
square:
    push {lr}
    mul r0, r0
    pop {pc}

    .align 2
bytes:
    .byte 0x7F, 0x80, 0x34, 0x12
    .ltorg
