// C start of the test programs: .data copied from the cartridge, .bss cleared, then the
// program's test_main. IWRAM below 0x03001000 is left alone: programs put their results there.
extern unsigned int __data_load[], __data_start[], __data_end[], __bss_start[], __bss_end[];

void test_main(void);
void c_start(void);

void c_start(void) {
    // volatile keeps the compiler from turning the loops into library calls.
    volatile unsigned int* to = __data_start;
    for (const unsigned int* from = __data_load; to < __data_end;) {
        *to++ = *from++;
    }
    for (to = __bss_start; to < __bss_end;) {
        *to++ = 0;
    }
    test_main();
}
