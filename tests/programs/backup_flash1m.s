@ 1 Mbit Flash save round trip (save method 33): the first run switches to bank 1, erases its
@ first sector and programs 8 bytes there, then programs one byte in bank 0; a later run
@ finds the bank-1 bytes loaded from the save file and copies them to RESULT.
    .include "header.inc"
    .include "backup_saved.inc"
    .include "flash_command.inc"
    .equ FLASH, 0x0E000000

@ Selects the 64 KB bank \bank. Uses r7.
.macro flash_bank bank
    flash_command 0xB0
    mov r7, #\bank
    strb r7, [r0]
.endm

main:
    ldr r0, =FLASH
    ldr r5, =0x0E005555
    ldr r6, =0x0E002AAA
    flash_bank 1
    stop_if_saved FLASH, 0x4D
    flash_erase_sector r0
    ldr r4, =pattern
    flash_program8 r4, r0
    flash_bank 0
    flash_erase_sector r0
    flash_command 0xA0
    mov r7, #0x30
    strb r7, [r0]               @ bank 0 keeps a byte of its own
done:
    b done

pattern:
    .byte 0x4D, 0x31, 0x42, 0x61, 0x6E, 0x6B, 0x20, 0x31
    .ltorg
