@ LZ77 and run-length decompression to WRAM (byte writes) and VRAM (halfword writes).
@ Both variants produce the same bytes from any stream and never write more than the
@ size in the header.
    .include "bios.inc"

@ The next byte of an LZ77 back reference, at r6.
.macro fetch_wram reg
    ldrb \reg, [r6], #1
.endm

@ In VRAM the byte just before an odd r1 is still pending in r7.
.macro fetch_vram reg
    and r8, r1, #1
    sub r8, r1, r8
    cmp r6, r8
    andeq \reg, r7, #0xFF
    ldrbne \reg, [r6]
    add r6, r6, #1
.endm

@ LZ77: r0 source (header type 1, bits 8-31 the size), r1 destination. A flag byte
@ governs the next eight items, high bit first: 0 a literal byte, 1 a two-byte
@ reference: length (high nibble) + 3, distance (12 bits) + 1. Changes r0-r3.
.macro lz77_body put, fetch, flush
    stmfd sp!, {r4-r8}
    read_header_size
1:  cmp r2, #0
    ble 9f
    ldrb r3, [r0], #1
    mov r4, #8
2:  tst r3, #0x80
    bne 3f
    ldrb r5, [r0], #1
    \put r5
    subs r2, r2, #1
    b 4f
3:  ldrb r5, [r0], #1
    ldrb r6, [r0], #1
    mov r12, r5, lsr #4
    add r12, r12, #3
    and r5, r5, #0xF
    orr r6, r6, r5, lsl #8
    sub r6, r1, r6
    sub r6, r6, #1
5:  \fetch r5
    \put r5
    subs r2, r2, #1
    beq 9f
    subs r12, r12, #1
    bne 5b
4:  cmp r2, #0
    ble 9f
    mov r3, r3, lsl #1
    subs r4, r4, #1
    bne 2b
    b 1b
9:  \flush
    ldmfd sp!, {r4-r8}
    bx lr
.endm

function LZ77UnCompWram
    lz77_body put_wram, fetch_wram, flush_wram

function LZ77UnCompVram
    lz77_body put_vram, fetch_vram, flush_vram

@ Run-length: r0 source (header type 3, bits 8-31 the size), r1 destination. A flag
@ byte with bit 7 set repeats the next byte (bits 0-6) + 3 times; clear, copies the
@ next (bits 0-6) + 1 bytes. Changes r0-r3.
.macro rl_body put, flush
    stmfd sp!, {r4-r8}
    read_header_size
1:  cmp r2, #0
    ble 9f
    ldrb r3, [r0], #1
    and r4, r3, #0x7F
    tst r3, #0x80
    beq 3f
    add r4, r4, #3
    ldrb r5, [r0], #1
2:  \put r5
    subs r2, r2, #1
    subsne r4, r4, #1
    bne 2b
    b 1b
3:  add r4, r4, #1
4:  ldrb r5, [r0], #1
    \put r5
    subs r2, r2, #1
    subsne r4, r4, #1
    bne 4b
    b 1b
9:  \flush
    ldmfd sp!, {r4-r8}
    bx lr
.endm

function RLUnCompWram
    rl_body put_wram, flush_wram

function RLUnCompVram
    rl_body put_vram, flush_vram
