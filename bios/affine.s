@ BgAffineSet and ObjAffineSet: rotation and scaling matrices from a scale and an angle.
@ The angle's high byte indexes the 256-entry sine table (1.14 fixed point); each matrix
@ entry is the product with the 8.8 scale, shifted right by 14 (rounded toward minus
@ infinity): pa = sx*cos, pb = -sx*sin, pc = sy*sin, pd = sy*cos.
    .include "bios.inc"

@ Loads sin into r10 and cos into r11 for the angle in r10; r3 = sine_table.
.macro sin_cos
    mov r10, r10, lsr #8
    and r10, r10, #0xFF
    add r11, r10, #64
    and r11, r11, #0xFF
    add r10, r3, r10, lsl #1
    add r11, r3, r11, lsl #1
    ldrsh r10, [r10]
    ldrsh r11, [r11]
.endm

@ \dst := (\scale * \trig) >> 14, negated product when \neg is 1.
.macro matrix_entry dst, scale, trig, neg
    mul \dst, \scale, \trig
    .if \neg
    rsb \dst, \dst, #0
    .endif
    mov \dst, \dst, asr #14
.endm

@ One BgAffineSet matrix entry: stored, and its share taken off the start point
@ \start -= entry * \screen.
.macro bg_entry start, scale, trig, neg, screen
    matrix_entry r12, \scale, \trig, \neg
    strh r12, [r1], #2
    mul lr, r12, \screen
    sub \start, \start, lr
.endm

@ BgAffineSet: r0 source, r1 destination, r2 count. A source entry (20 bytes): s32
@ texture centre x and y (8 fraction bits), s16 screen centre x and y, s16 scale x and
@ y (8.8), u16 angle, 2 bytes padding. A destination entry (16 bytes): s16 pa, pb, pc,
@ pd, s32 start x and y = centre - matrix * screen centre.
function BgAffineSet
    stmfd sp!, {r4-r11, lr}
    ldr r3, =sine_table
1:  subs r2, r2, #1
    bmi 2f
    ldmia r0!, {r4, r5}             @ texture centre
    ldrsh r6, [r0], #2              @ screen centre
    ldrsh r7, [r0], #2
    ldrsh r8, [r0], #2              @ scale
    ldrsh r9, [r0], #2
    ldrh r10, [r0], #4
    sin_cos
    bg_entry r4, r8, r11, 0, r6     @ pa
    bg_entry r4, r8, r10, 1, r7     @ pb
    bg_entry r5, r9, r10, 0, r6     @ pc
    bg_entry r5, r9, r11, 0, r7     @ pd
    stmia r1!, {r4, r5}
    b 1b
2:  ldmfd sp!, {r4-r11, lr}
    bx lr

@ ObjAffineSet: r0 source, r1 destination, r2 count, r3 the distance in bytes between
@ the four entries of one matrix (2 for a packed matrix, 8 for OAM). A source entry (8
@ bytes): s16 scale x and y (8.8), u16 angle, 2 bytes padding.
function ObjAffineSet
    stmfd sp!, {r4-r11, lr}
    mov r4, r3
    ldr r3, =sine_table
1:  subs r2, r2, #1
    bmi 2f
    ldrsh r8, [r0], #2
    ldrsh r9, [r0], #2
    ldrh r10, [r0], #4
    sin_cos
    matrix_entry r12, r8, r11, 0    @ pa
    strh r12, [r1], r4
    matrix_entry r12, r8, r10, 1    @ pb
    strh r12, [r1], r4
    matrix_entry r12, r9, r10, 0    @ pc
    strh r12, [r1], r4
    matrix_entry r12, r9, r11, 0    @ pd
    strh r12, [r1], r4
    b 1b
2:  ldmfd sp!, {r4-r11, lr}
    bx lr
    .ltorg
