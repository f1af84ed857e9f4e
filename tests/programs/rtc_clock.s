@ The cartridge clock through the GPIO port, as games drive it. Enables the port, then reads
@ the control register (command 0x63) to RESULT, the date and time (0x65, 7 bytes) to
@ RESULT+4 and the time (0x67, 3 bytes) to RESULT+12. When the year read is not 0x31 it sets
@ the clock to 2031-07-04 (a Friday) 12:34:56 (0x64); a later run reads the clock from there.
@ RESULT+16 gets 0xC10C when the program has ended.
    .include "header.inc"
    .include "backup_saved.inc"
    .equ PORT, 0x080000C4

main:
    ldr r4, =PORT
    mov r0, #1
    strh r0, [r4, #4]           @ control: the registers can be read
    ldr r8, =RESULT

    mov r0, #0x63
    bl begin_command
    mov r1, #1
    mov r2, r8
    bl read_bytes
    bl end_transfer

    mov r0, #0x65
    bl begin_command
    mov r1, #7
    add r2, r8, #4
    bl read_bytes
    bl end_transfer

    mov r0, #0x67
    bl begin_command
    mov r1, #3
    add r2, r8, #12
    bl read_bytes
    bl end_transfer

    ldrb r0, [r8, #4]
    cmp r0, #0x31
    beq finished
    mov r0, #0x64
    bl begin_command
    mov r1, #7
    ldr r2, =new_time
    bl write_bytes
    bl end_transfer
finished:
    ldr r0, =0xC10C
    str r0, [r8, #16]
done:
    b done

@ CS rises with SCK high, then the command byte in r0 goes out most significant bit first.
@ Uses r5, r6.
begin_command:
    mov r5, #1
    strh r5, [r4]               @ SCK high, CS low
    mov r5, #7
    strh r5, [r4, #2]           @ the console drives SCK, SIO and CS
    mov r5, #5
    strh r5, [r4]               @ CS high
    mov r6, #7
1:  mov r5, r0, lsr r6
    and r5, r5, #1
    mov r5, r5, lsl #1
    orr r5, r5, #4
    strh r5, [r4]               @ the bit on SIO, SCK low
    orr r5, r5, #1
    strh r5, [r4]               @ SCK rises: the chip takes the bit
    subs r6, r6, #1
    bpl 1b
    bx lr

@ Reads r1 bytes to r2, least significant bit first. Uses r3, r5, r6.
read_bytes:
    mov r5, #5
    strh r5, [r4, #2]           @ SIO becomes an input
2:  mov r3, #0
    mov r6, #0
3:  mov r5, #4
    strh r5, [r4]               @ SCK low
    mov r5, #5
    strh r5, [r4]               @ SCK rises: the chip puts out its bit
    ldrh r5, [r4]
    and r5, r5, #2
    mov r5, r5, lsr #1
    orr r3, r3, r5, lsl r6
    add r6, r6, #1
    cmp r6, #8
    blt 3b
    strb r3, [r2], #1
    subs r1, r1, #1
    bne 2b
    bx lr

@ Writes r1 bytes from r2, least significant bit first. Uses r3, r5, r6.
write_bytes:
4:  ldrb r3, [r2], #1
    mov r6, #0
5:  mov r5, r3, lsr r6
    and r5, r5, #1
    mov r5, r5, lsl #1
    orr r5, r5, #4
    strh r5, [r4]
    orr r5, r5, #1
    strh r5, [r4]
    add r6, r6, #1
    cmp r6, #8
    blt 5b
    subs r1, r1, #1
    bne 4b
    bx lr

@ CS falls: the transfer ends. Uses r5.
end_transfer:
    mov r5, #1
    strh r5, [r4]
    bx lr

new_time:
    .byte 0x31, 0x07, 0x04, 0x05, 0x12, 0x34, 0x56
    .align 2
    .ltorg
