/* The demo cartridge: code and constants in the cartridge, data and bss in IWRAM. */
ENTRY(_start)
MEMORY {
    rom (rx)   : ORIGIN = 0x08000000, LENGTH = 32M
    iwram (rw) : ORIGIN = 0x03000000, LENGTH = 31K
    ewram (rw) : ORIGIN = 0x02000000, LENGTH = 256K
}
SECTIONS {
    .text : {
        KEEP(*(.header))
        *(.text .text.*)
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
    .ewram (NOLOAD) : {
        __ewram_start = .;
        *(.ewram .ewram.*)
        . = ALIGN(4);
        __ewram_end = .;
    } > ewram
    /DISCARD/ : { *(.ARM.exidx* .ARM.attributes .comment) }
}
