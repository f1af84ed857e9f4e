@ STM with write-back and the base register in the list: the original base is stored when
@ the base is the first (lowest) register of the list, the written-back base otherwise, in
@ the incrementing and the decrementing forms. PUSH {sp, lr} (STMDB sp!, {sp, lr}) is the
@ case compiled code depends on. Results at 0x03000000, two words per case (the stored
@ base, then the final base), then the end marker.
    .include "header.inc"
main:
    ldr r10, =0x03000000        @ results
    ldr r9, =0x03000100         @ scratch
    mov r2, #0x22
    mov r4, #0x44

    add r1, r9, #0x10           @ STMDB r1!, {r1, r2}: base first
    stmdb r1!, {r1, r2}
    ldr r3, [r9, #0x08]
    str r3, [r10], #4           @ 0x03000110
    str r1, [r10], #4           @ 0x03000108

    add r1, r9, #0x20           @ STMIA r1!, {r1, r2}: base first
    stmia r1!, {r1, r2}
    ldr r3, [r9, #0x20]
    str r3, [r10], #4           @ 0x03000120
    str r1, [r10], #4           @ 0x03000128

    add r1, r9, #0x30           @ STMDA r1!, {r1, r4}: base first
    stmda r1!, {r1, r4}
    ldr r3, [r9, #0x2C]
    str r3, [r10], #4           @ 0x03000130
    str r1, [r10], #4           @ 0x03000128

    add r1, r9, #0x40           @ STMIB r1!, {r1, r4}: base first
    stmib r1!, {r1, r4}
    ldr r3, [r9, #0x44]
    str r3, [r10], #4           @ 0x03000140
    str r1, [r10], #4           @ 0x03000148

    mov r1, #0x11
    add r2, r9, #0x60           @ STMDB r2!, {r1, r2}: base second
    stmdb r2!, {r1, r2}
    ldr r3, [r9, #0x5C]
    str r3, [r10], #4           @ 0x03000158
    str r2, [r10], #4           @ 0x03000158

    add r2, r9, #0x70           @ STMIA r2!, {r1, r2}: base second
    stmia r2!, {r1, r2}
    ldr r3, [r9, #0x74]
    str r3, [r10], #4           @ 0x03000178
    str r2, [r10], #4           @ 0x03000178

    mov r8, sp                  @ PUSH {sp, lr} on a stack at 0x03000180
    add sp, r9, #0x80
    stmdb sp!, {sp, lr}
    ldr r3, [r9, #0x78]
    str r3, [r10], #4           @ 0x03000180
    str sp, [r10], #4           @ 0x03000178
    mov sp, r8

    ldr r1, =0xD0E0D0E0
    str r1, [r10]
done:
    b done
    .pool
