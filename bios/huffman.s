@ HuffUnComp: r0 source, r1 destination (word writes). Header: bits 0-3 the unit width
@ (1, 2, 4 or 8 bits), type 2 in bits 4-7, bits 8-31 the size in bytes. Then the tree:
@ a byte n, then (n + 1) * 2 - 1 bytes of nodes with the root first. A node's bits 0-5
@ give its children at (node address & ~1) + offset * 2 + 2 (bit 0) and + 1 (bit 1);
@ bit 7 marks child 0 and bit 6 child 1 as a leaf holding a unit. The bit stream follows
@ in 32-bit words, high bit first; units fill each output word from its low bits up.
@ A walk that leaves the tree ends the call. Changes r0-r3.
    .include "bios.inc"

function HuffUnComp
    stmfd sp!, {r4-r11, lr}
    read_header_size
    ldrb r3, [r0, #-4]
    and r3, r3, #0xF
    ldrb r12, [r0]
    add r4, r0, #1                  @ root
    add r5, r0, r12, lsl #1
    add r5, r5, #2                  @ end of the tree, start of the bit stream
    mov r0, r5
    mov r6, r4
    mov r8, #0                      @ bits left in r7
    mov r9, #0                      @ output word being filled
    mov r10, #0                     @ bits in it
    cmp r3, #0                      @ the unit width must divide 32
    beq 9f
    cmp r3, #8
    bhi 9f
    sub r12, r3, #1
    tst r12, r3
    bne 9f
1:  cmp r2, #0
    ble 9f
    subs r8, r8, #1
    bpl 2f
    ldrb r7, [r0], #1               @ next stream word, bytewise: any alignment
    ldrb r12, [r0], #1
    orr r7, r7, r12, lsl #8
    ldrb r12, [r0], #1
    orr r7, r7, r12, lsl #16
    ldrb r12, [r0], #1
    orr r7, r7, r12, lsl #24
    mov r8, #31
2:  ldrb r11, [r6]
    bic r12, r6, #1
    and lr, r11, #0x3F
    add r12, r12, lr, lsl #1
    add r12, r12, #2                @ child 0
    movs r7, r7, lsl #1
    addcs r12, r12, #1              @ child 1
    movcs r11, r11, lsl #1          @ its leaf flag to bit 7
    cmp r12, r5
    bhs 9f
    tst r11, #0x80
    moveq r6, r12
    beq 1b
    ldrb r11, [r12]
    rsb lr, r3, #32
    mov r11, r11, lsl lr
    mov r11, r11, lsr lr
    orr r9, r9, r11, lsl r10
    add r10, r10, r3
    mov r6, r4
    cmp r10, #32
    blo 1b
    str r9, [r1], #4
    mov r9, #0
    mov r10, #0
    subs r2, r2, #4
    b 1b
9:  ldmfd sp!, {r4-r11, lr}
    bx lr
