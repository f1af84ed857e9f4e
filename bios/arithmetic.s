@ Div, DivArm, Sqrt, GetBiosChecksum and the unsigned division that other files share.
    .include "bios.inc"

@ udiv32: r0 / r1 for unsigned r0 and r1 (r1 not 0): quotient in r0, remainder in r1.
@ Changes r2. One restoring step per quotient bit; a carry out of the remainder means
@ it already exceeds any divisor.
function udiv32
    mov r2, #0
    .rept 32
    adds r0, r0, r0
    adcs r2, r2, r2
    cmpcc r2, r1
    subcs r2, r2, r1
    orrcs r0, r0, #1
    .endr
    mov r1, r2
    bx lr

@ DivArm: Div with numerator and denominator swapped (r0 denominator, r1 numerator).
function DivArm
    eor r0, r0, r1
    eor r1, r0, r1
    eor r0, r0, r1
    @ fall through

@ Div: r0 numerator, r1 denominator, signed. Returns r0 quotient (rounded toward 0),
@ r1 remainder (with the numerator's sign), r3 the absolute quotient; changes r2.
@ Division by 0 gives quotient +1 or -1 (the numerator's sign), remainder the numerator.
function Div
    stmfd sp!, {r4, lr}
    mov r12, r0
    eor r4, r0, r1                  @ bit 31: the quotient's sign
    cmp r1, #0
    beq 1f
    rsblt r1, r1, #0
    cmp r0, #0
    rsblt r0, r0, #0
    bl udiv32
    mov r3, r0
    cmp r4, #0
    rsblt r0, r0, #0
    cmp r12, #0
    rsblt r1, r1, #0
    ldmfd sp!, {r4, lr}
    bx lr
1:  mov r1, r12
    cmp r12, #0
    movge r0, #1
    mvnlt r0, #0
    mov r3, #1
    ldmfd sp!, {r4, lr}
    bx lr

@ Sqrt: r0 unsigned, returns the integer square root (rounded down) in r0. Changes
@ r1 and r3.
function Sqrt
    mov r1, #0
    mov r12, #0x40000000
1:  add r3, r1, r12
    cmp r0, r3
    subhs r0, r0, r3
    addhs r1, r3, r12
    mov r1, r1, lsr #1
    movs r12, r12, lsr #2
    bne 1b
    mov r0, r1
    bx lr

@ GetBiosChecksum: a fixed value that identifies this image.
function GetBiosChecksum
    ldr r0, =0x50414C4D             @ "MLAP"
    bx lr
    .ltorg
