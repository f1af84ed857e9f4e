@ STM with write-back and the base register in the list: the original base is stored when
@ the base is the first (lowest) register of the list, the written-back base otherwise, in
@ the incrementing and the decrementing forms. PUSH {sp, lr} (STMDB sp!, {sp, lr}) is the
@ case compiled code depends on. Results at 0x03000000, two words per case (the stored
@ base, then the final base), then the end marker.
    .include "header.inc"

@ Sets the base `rb` to r9 + start, runs `insn`, and records the word at r9 + stored (where
@ the base register landed) and the final base.
.macro stm_case insn, rb, start, stored
    add \rb, r9, #\start
    \insn
    ldr r3, [r9, #\stored]
    str r3, [r10], #4
    str \rb, [r10], #4
.endm

main:
    ldr r10, =0x03000000        @ results
    ldr r9, =0x03000100         @ scratch
    mov r2, #0x22
    mov r4, #0x44
    @ The base first: the original base is stored.
    stm_case "stmdb r1!, {r1, r2}", r1, 0x10, 0x08
    stm_case "stmia r1!, {r1, r2}", r1, 0x20, 0x20
    stm_case "stmda r1!, {r1, r4}", r1, 0x30, 0x2C
    stm_case "stmib r1!, {r1, r4}", r1, 0x40, 0x44
    @ The base second: the final base is stored. The assembler warns about these forms
    @ (unpredictable on later cores), so they are written as words.
    mov r1, #0x11
    stm_case ".word 0xE9220006", r2, 0x60, 0x5C @ stmdb r2!, {r1, r2}
    stm_case ".word 0xE8A20006", r2, 0x70, 0x74 @ stmia r2!, {r1, r2}
    @ PUSH {sp, lr} on a stack at 0x03000180.
    mov r8, sp
    stm_case "stmdb sp!, {sp, lr}", sp, 0x80, 0x78
    mov sp, r8

    ldr r1, =0xD0E0D0E0
    str r1, [r10]
done:
    b done
    .pool
