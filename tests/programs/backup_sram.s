@ SRAM save round trip: the first run stores 8 bytes (the first byte write picks SRAM),
@ a later run finds them loaded from the save file and copies them to RESULT.
    .include "header.inc"
    .include "backup_saved.inc"
    .equ SRAM, 0x0E000000

main:
    stop_if_saved SRAM, 0x53
    ldr r0, =SRAM
    ldr r4, =pattern
    copy8 r4, r0
done:
    b done

pattern:
    .byte 0x53, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE
    .ltorg
