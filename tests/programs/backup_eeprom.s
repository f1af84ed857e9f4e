@ EEPROM save round trip by DMA 3, as games do it: read block 0 (9 request bits out,
@ 68 bits in), decode it to RESULT; if it does not hold the save yet, write it (73 bits)
@ and poll for ready. The first halfword written to 0x0D000000 picks 4 Kbit EEPROM.
    .include "header.inc"
    .equ EEPROM, 0x0D000000
    .equ BITS, 0x02000000       @ one halfword per bit
    .equ RESULT, 0x02000200

@ Sends the first \count bits at BITS to the EEPROM.
.macro send_bits count
    ldr r0, =BITS
    ldr r1, =EEPROM
    mov r2, #\count
    bl dma3
.endm

main:
    ldr r0, =BITS
    mov r1, #0x180              @ 1 1 (read), block 000000, stop bit 0
    mov r2, #9
    bl put_bits
    send_bits 9
    ldr r0, =EEPROM
    ldr r1, =BITS
    mov r2, #68
    bl dma3

    ldr r0, =BITS + 8           @ past the 4 dummy bits
    ldr r1, =RESULT
    mov r4, #8
decode_byte:
    mov r5, #0
    mov r6, #8
decode_bit:
    ldrh r3, [r0], #2
    and r3, r3, #1
    orr r5, r3, r5, lsl #1
    subs r6, r6, #1
    bne decode_bit
    strb r5, [r1], #1
    subs r4, r4, #1
    bne decode_byte

    ldr r1, =RESULT
    ldrb r2, [r1]
    cmp r2, #0x45
    beq done

    ldr r0, =BITS
    mov r1, #0x80               @ 1 0 (write), block 000000
    mov r2, #8
    bl put_bits
    ldr r4, =pattern
    mov r5, #0
encode_byte:
    ldrb r1, [r4, r5]
    mov r2, #8
    bl put_bits
    add r5, r5, #1
    cmp r5, #8
    blt encode_byte
    mov r1, #0                  @ stop bit
    mov r2, #1
    bl put_bits
    send_bits 73
    ldr r0, =EEPROM
wait_ready:
    ldrh r1, [r0]
    tst r1, #1
    beq wait_ready
done:
    b done

@ Stores the low r2 bits of r1, most significant first, as halfwords at r0 (advanced).
put_bits:
    subs r2, r2, #1
    bxmi lr
    mov r3, r1, lsr r2
    and r3, r3, #1
    strh r3, [r0], #2
    b put_bits

@ DMA 3, r2 halfwords from r0 to r1, both incrementing, started at once; waits for the end.
dma3:
    ldr r3, =0x040000D4
    str r0, [r3]
    str r1, [r3, #4]
    orr r2, r2, #0x80000000
    str r2, [r3, #8]
dma3_wait:
    ldrh r2, [r3, #10]
    tst r2, #0x8000
    bne dma3_wait
    bx lr

pattern:
    .byte 0x45, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77
    .ltorg
