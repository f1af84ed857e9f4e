@ Does nothing but loop: the machine runs frames with an idle CPU.
    .include "header.inc"
main:
    b main
