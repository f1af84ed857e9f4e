@ Flash chip erase followed by the usual poll loop (save method 32). Programs 0x00 at two
@ offsets, erases the whole chip (0xAA 0x55 0x80 0xAA 0x55 0x10), then polls the first byte
@ until it reads 0xFF. RESULT: the byte read back after programming, the number of polls
@ (0 when the loop gave up after 0x100000), and 0xC0DE once the loop has ended.
    .include "header.inc"
    .include "backup_saved.inc"
    .include "flash_command.inc"
    .equ FLASH, 0x0E000000

main:
    ldr r0, =FLASH
    ldr r5, =0x0E005555
    ldr r6, =0x0E002AAA
    ldr r8, =RESULT
    ldr r4, =0x1234
    flash_command 0xA0
    mov r7, #0
    strb r7, [r0, r4]
    flash_command 0xA0
    mov r7, #0
    ldr r3, =0xF000
    strb r7, [r0, r3]
    ldrb r7, [r0, r4]
    str r7, [r8]
    flash_command 0x80
    flash_command 0x10
    mov r1, #0
    ldr r2, =0x100000
poll:
    add r1, r1, #1
    cmp r1, r2
    movgt r1, #0
    bgt polled
    ldrb r7, [r0, r4]
    cmp r7, #0xFF
    bne poll
polled:
    str r1, [r8, #4]
    ldr r7, =0xC0DE
    str r7, [r8, #8]
done:
    b done
    .ltorg
