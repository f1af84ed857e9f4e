@ Flash save round trip: the first run erases sector 0 and programs 8 bytes with the
@ command sequence (the first 0xAA at 0x0E005555 picks Flash); a later run finds them
@ loaded from the save file and copies them to RESULT.
    .include "header.inc"
    .include "backup_saved.inc"
    .include "flash_command.inc"
    .equ FLASH, 0x0E000000

main:
    stop_if_saved FLASH, 0x46
    ldr r0, =FLASH
    ldr r5, =0x0E005555
    ldr r6, =0x0E002AAA
    flash_erase_sector r0       @ the sector at offset 0
    ldr r4, =pattern
    flash_program8 r4, r0
done:
    b done

pattern:
    .byte 0x46, 0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB, 0xED
    .ltorg
