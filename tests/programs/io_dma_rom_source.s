@ DMA3 from a table in the cartridge ROM with source control 2 (fixed) and 1 (decrement):
@ the cartridge bus reads only sequentially, so both copy the table forwards. A fixed
@ source outside the ROM still repeats its word. Results at 0x03000000: the fixed copy
@ (8 words), the decrement copy (8 words), 4 words from fixed EWRAM, the end marker.
    .include "header.inc"
main:
    mov r4, #0x04000000
    ldr r6, =0x03000000
    ldr r0, =table
    str r0, [r4, #0xD4]     @ DMA3SAD
    str r6, [r4, #0xD8]     @ DMA3DAD
    ldr r1, =0x85000008     @ 8 words, enabled, immediate, source fixed
    str r1, [r4, #0xDC]
    str r0, [r4, #0xD4]
    add r2, r6, #0x20
    str r2, [r4, #0xD8]
    ldr r1, =0x84800008     @ 8 words, enabled, immediate, source decrement
    str r1, [r4, #0xDC]
    ldr r0, =0x02000000
    ldr r1, =0xCAFEF00D
    str r1, [r0]
    ldr r1, =0x5EED5EED
    str r1, [r0, #4]
    str r0, [r4, #0xD4]
    add r2, r6, #0x40
    str r2, [r4, #0xD8]
    ldr r1, =0x85000004     @ 4 words from EWRAM, source fixed
    str r1, [r4, #0xDC]
    ldr r1, =0xD0E0D0E0
    str r1, [r6, #0x50]
done:
    b done
    .pool

    .align 2
table:
    .word 0x10203040, 0x11213141, 0x12223242, 0x13233343
    .word 0x14243444, 0x15253545, 0x16263646, 0x17273747
