@ Plays a 440 Hz square tone on channel 1 at full volume, then halts.
    .include "header.inc"
main:
    ldr r0, =0x04000000
    mov r1, #0x80
    strh r1, [r0, #0x84]        @ master enable
    ldr r1, =0x1177
    strh r1, [r0, #0x80]        @ channel 1 left and right, both at volume 7
    mov r1, #2
    strh r1, [r0, #0x82]        @ tone channels at 100 %
    ldr r1, =0xF080
    strh r1, [r0, #0x62]        @ duty 50 %; envelope volume 15 without steps
    ldr r1, =0x86D5
    strh r1, [r0, #0x64]        @ frequency number 1749: 131072 / 299 Hz; restart
    mov r1, #0
halt:
    strb r1, [r0, #0x301]       @ halt: no interrupt is enabled, so for good
    b halt
    .pool
