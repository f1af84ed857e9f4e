@ ArcTan and ArcTan2. Angles are in 1/65536 of a turn: pi/4 is 0x2000.
    .include "bios.inc"

@ atan_unit: r0 = y/x in 0..1 as 0.16 fixed point (0..0x10000); returns the angle
@ 0..0x2000 in r0, interpolated linearly between the table's 257 points. Changes r1, r2.
function atan_unit
    interpolate arctan_table, ldrh, 1, 8
    bx lr

@ ArcTan: r0 = tan in 1.1.14 fixed point (low 16 bits, signed). Returns the angle
@ -0x4000..0x4000 (-pi/2..pi/2) in r0. Changes r1-r3.
function ArcTan
    stmfd sp!, {r4, lr}
    mov r4, r0, lsl #16
    movs r0, r4, asr #16
    rsbmi r0, r0, #0
    cmp r0, #0x4000
    bhi 1f
    mov r0, r0, lsl #2
    bl atan_unit
    b 2f
1:  mov r1, r0                      @ beyond 45 degrees: pi/2 - atan(1/t)
    mov r0, #0x40000000
    bl udiv32
    bl atan_unit
    rsb r0, r0, #0x4000
2:  cmp r4, #0
    rsblt r0, r0, #0
    ldmfd sp!, {r4, lr}
    bx lr

@ ArcTan2: r0 = x, r1 = y (low 16 bits of each, signed). Returns the angle of the
@ point (x, y) as 0..0xFFFF for 0..2pi in r0; 0 for the origin. Changes r1-r3.
function ArcTan2
    stmfd sp!, {r4, r5, lr}
    mov r4, r0, lsl #16
    mov r5, r1, lsl #16
    movs r0, r4, asr #16
    rsbmi r0, r0, #0                @ |x|
    movs r1, r5, asr #16
    rsbmi r1, r1, #0                @ |y|
    orrs r2, r0, r1
    beq 3f
    cmp r1, r0
    bhi 1f
    mov r2, r0                      @ |y| <= |x|: atan(|y| / |x|)
    mov r0, r1, lsl #16
    mov r1, r2
    bl udiv32
    bl atan_unit
    b 2f
1:  mov r0, r0, lsl #16             @ steeper: pi/2 - atan(|x| / |y|)
    bl udiv32
    bl atan_unit
    rsb r0, r0, #0x4000
2:  cmp r4, #0
    rsblt r0, r0, #0x8000           @ left half
    cmp r5, #0
    rsblt r0, r0, #0x10000          @ lower half
    mov r0, r0, lsl #16
    mov r0, r0, lsr #16
3:  ldmfd sp!, {r4, r5, lr}
    bx lr
    .ltorg
