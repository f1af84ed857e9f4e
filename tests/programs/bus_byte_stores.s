@ Byte stores to palette RAM and OAM, read back as halfwords. Palette RAM takes the byte on
@ both halves of its 16-bit bus; OAM ignores byte stores. Results at 0x03000000:
@   0: 0x12 stored at 0x05000001 over 0x7FFF   (0x1212)
@   4: 0x34 stored at 0x05000000 over 0x1212   (0x3434)
@   8: 0x7C stored at 0x050003FF over 0x7FFF   (0x7C7C)
@  12: 0x56 stored at 0x05000102 by THUMB code  (0x5656)
@  16: 0x22 stored at 0x07000001 over 0x1111    (0x1111)
@ then the end marker.
    .include "header.inc"

@ The halfword `before` at base + (offset & ~1), then the byte `value` at base + offset; the
@ halfword read back goes to the result `slot`.
.macro byte_over_halfword base, offset, before, value, slot
    ldr r1, =\before
    strh r1, [\base, #(\offset & ~1)]
    mov r1, #\value
    strb r1, [\base, #\offset]
    ldrh r3, [\base, #(\offset & ~1)]
    str r3, [r6, #\slot]
.endm

main:
    ldr r6, =0x03000000
    mov r4, #0x05000000
    byte_over_halfword r4, 1, 0x7FFF, 0x12, 0
    byte_over_halfword r4, 0, 0x1212, 0x34, 4
    add r5, r4, #0x300
    byte_over_halfword r5, 0xFF, 0x7FFF, 0x7C, 8
    adr r0, thumb_store + 1
    bx r0
    .thumb
thumb_store:
    mov r1, #0x56
    mov r2, #0x81
    lsl r2, r2, #1
    add r2, r2, r4          @ 0x05000102
    strb r1, [r2]
    ldrh r3, [r2]
    str r3, [r6, #12]
    adr r0, back_in_arm
    bx r0
    .align 2
    .arm
back_in_arm:
    mov r4, #0x07000000
    byte_over_halfword r4, 1, 0x1111, 0x22, 16
    ldr r3, =0xD0E0D0E0
    str r3, [r6, #20]
done:
    b done
    .pool
