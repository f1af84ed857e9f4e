// 64-bit division through the compiler runtime (__aeabi_ldivmod, __aeabi_uldivmod), whose
// entry saves the stack pointer with PUSH {sp, lr} and has the remainder written into the
// slot that push reserved. Results at 0x03000000: the number of starts, the signed and the
// unsigned case counts, then per case the dividend, divisor, quotient and remainder (two
// words each, low word first), then the end marker.
typedef unsigned int u32;
typedef long long i64;
typedef unsigned long long u64;

// volatile: the divisions must happen at run time, not in the compiler.
static volatile const i64 kSigned[][2] = {
    {1000000000000LL, 7},
    {-1000000000000LL, 7},
    {1000000000000LL, -3000000001LL},
    {-9223372036854775807LL - 1, 10},
    {123456789012345LL, 123456789012345LL},
    {5, 1000000000000LL},
    {-77, -5},
};
static volatile const u64 kUnsigned[][2] = {
    {0xFFFFFFFFFFFFFFFFULL, 3},
    {0xFEDCBA9876543210ULL, 0x123456789ULL},
    {0x8000000000000000ULL, 0xFFFFFFFFULL},
    {12345, 0x100000000ULL},
};

#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

static volatile u32* Put64(volatile u32* out, u64 value) {
    out[0] = (u32)value;
    out[1] = (u32)(value >> 32);
    return out + 2;
}

void test_main(void) {
    volatile u32* results = (volatile u32*)0x03000000;
    results[0] += 1; // stays 1 unless the program restarts
    results[1] = COUNT(kSigned);
    results[2] = COUNT(kUnsigned);
    volatile u32* out = results + 3;
    for (u32 i = 0; i < COUNT(kSigned); ++i) {
        i64 n = kSigned[i][0];
        i64 d = kSigned[i][1];
        out = Put64(out, (u64)n);
        out = Put64(out, (u64)d);
        out = Put64(out, (u64)(n / d));
        out = Put64(out, (u64)(n % d));
    }
    for (u32 i = 0; i < COUNT(kUnsigned); ++i) {
        u64 n = kUnsigned[i][0];
        u64 d = kUnsigned[i][1];
        out = Put64(out, n);
        out = Put64(out, d);
        out = Put64(out, n / d);
        out = Put64(out, n % d);
    }
    *out = 0xD0E0D0E0;
}
