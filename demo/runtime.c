/* The two library routines the compiler may call on its own for block clears and copies. */
#include "demo.h"

typedef __SIZE_TYPE__ size_t;

void* memset(void* destination, int value, size_t count) {
    u8* d = destination;
    while (count--) {
        *d++ = (u8)value;
    }
    return destination;
}

void* memcpy(void* destination, const void* source, size_t count) {
    u8* d = destination;
    const u8* s = source;
    while (count--) {
        *d++ = *s++;
    }
    return destination;
}
