/* C test programs: code and constants in the cartridge, data and bss in IWRAM above the
   results area at 0x03000000-0x03000FFF. */
ENTRY(_start)
MEMORY {
    rom (rx)   : ORIGIN = 0x08000000, LENGTH = 32M
    iwram (rw) : ORIGIN = 0x03001000, LENGTH = 27K
}
SECTIONS {
    .text : {
        KEEP(*crt0*(.text))
        *(.text .text.*)
        *(.glue_7 .glue_7t .v4_bx)
        *(.rodata .rodata.*)
        . = ALIGN(4);
    } > rom
    .data : {
        __data_start = .;
        *(.data .data.*)
        . = ALIGN(4);
        __data_end = .;
    } > iwram AT > rom
    __data_load = LOADADDR(.data);
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        __bss_end = .;
    } > iwram
    /DISCARD/ : { *(.ARM.exidx* .ARM.attributes .comment) }
}
