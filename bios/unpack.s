@ BitUnPack and the difference unfilters.
    .include "bios.inc"

@ BitUnPack: r0 source, r1 destination, r2 the parameters: u16 source length in bytes,
@ u8 source unit width (1, 2, 4 or 8 bits), u8 destination unit width (1, 2, 4, 8, 16
@ or 32), u32 bits 0-30 the offset added to every unit, bit 31 add it to zero units too.
@ Units are taken from the low bits of each byte up, packed from the low bits of each
@ destination word up, and written as whole words; a last incomplete word is not
@ written. Other widths do nothing. Changes r0-r3.
.macro require_width reg, largest
    cmp \reg, #0
    beq 9f
    cmp \reg, #\largest
    bhi 9f
    sub r12, \reg, #1
    tst r12, \reg
    bne 9f
.endm

function BitUnPack
    stmfd sp!, {r4-r11, lr}
    ldrb r3, [r2, #2]
    ldrb r4, [r2, #3]
    ldrb r5, [r2, #4]               @ the offset word, bytewise: any alignment
    ldrb r6, [r2, #5]
    orr r5, r5, r6, lsl #8
    ldrb r6, [r2, #6]
    orr r5, r5, r6, lsl #16
    ldrb r6, [r2, #7]
    orr r5, r5, r6, lsl #24
    ldrb r6, [r2]
    ldrb r2, [r2, #1]
    orr r2, r6, r2, lsl #8
    and r6, r5, #0x80000000         @ zero units get the offset too
    bic r5, r5, #0x80000000
    require_width r3, 8
    require_width r4, 32
    mov r7, #1
    mov r7, r7, lsl r3
    sub r7, r7, #1                  @ source unit mask
    mov r8, #1
    mov r8, r8, lsl r4
    sub r8, r8, #1                  @ destination unit mask (all ones for 32)
    mov r9, #0
    mov r10, #0
1:  subs r2, r2, #1
    bmi 9f
    ldrb r11, [r0], #1
    mov r12, #0
2:  and lr, r7, r11, lsr r12
    cmp lr, #0
    cmpeq r6, #0
    addne lr, lr, r5
    and lr, lr, r8
    orr r9, r9, lr, lsl r10
    add r10, r10, r4
    cmp r10, #32
    strhs r9, [r1], #4
    movhs r9, #0
    movhs r10, #0
    add r12, r12, r3
    cmp r12, #8
    blo 2b
    b 1b
9:  ldmfd sp!, {r4-r11, lr}
    bx lr

@ Diff8bitUnFilter: r0 source (header: bits 8-31 size in bytes), r1 destination; each
@ output byte is the previous output byte plus the source byte. Changes r0-r3.
.macro diff8_body put, flush
    stmfd sp!, {r4, r7}
    read_header_size
    mov r4, #0
1:  subs r2, r2, #1
    bmi 2f
    ldrb r3, [r0], #1
    add r4, r4, r3
    and r4, r4, #0xFF
    \put r4
    b 1b
2:  \flush
    ldmfd sp!, {r4, r7}
    bx lr
.endm

function Diff8bitUnFilterWram
    diff8_body put_wram, flush_wram

function Diff8bitUnFilterVram
    diff8_body put_vram, flush_vram

@ Diff16bitUnFilter: the same on halfwords (size in bytes, halfword aligned).
function Diff16bitUnFilter
    stmfd sp!, {r4}
    read_header_size
    bic r0, r0, #1
    bic r1, r1, #1
    mov r4, #0
1:  subs r2, r2, #2
    bmi 2f
    ldrh r3, [r0], #2
    add r4, r4, r3
    strh r4, [r1], #2
    b 1b
2:  ldmfd sp!, {r4}
    bx lr
