// Instruction fetches. The bus tables stay the only authority on what a region returns: a
// fetch reads a buffer directly only while the region's handler is the plain handler of that
// buffer, checked on every fetch by comparing the handler pointer.
#pragma once

#include "bus/memory_regions.h"
#include "core/machine_state.h"

template <typename T> using CodeReadHandler = T (*)(u32 address);
template <typename T> using CodeReadTable = CodeReadHandler<T> (&)[16];

// The buffer behind a plain bus read handler, remembered between fetches, and the last
// handler found to have none (the BIOS), so that code there is not searched for again.
template <typename T> struct CodeWindow {
    CodeReadHandler<T> handler = nullptr;
    const u8* base = nullptr;
    u32 mask = 0; // mirror mask with the low bits of a misaligned fetch cleared
    CodeReadHandler<T> slow = nullptr;
    // The cartridge image the bus read when the window was found. The handler pointer alone does
    // not tell one image from the next, so a window kept across runs is emptied when this changes.
    const u8* image = nullptr;
};

// The window kept across runs, emptied when the program has been replaced since.
template <typename T> [[gnu::always_inline]] inline CodeWindow<T>& KeptCodeWindow(CodeWindow<T>& window) {
    if (window.image != Machine.RomView) [[unlikely]] {
        window = {};
        window.image = Machine.RomView;
    }
    return window;
}

// The window of a handler, or an empty one when the handler does more than read a buffer.
// The list is built once; a null base stands for the cartridge image, allocated at run time.
template <typename T> CodeWindow<T> FindCodeWindow(CodeReadHandler<T> handler) {
    using bus::CartridgeRead;
    using bus::RamRead;
    struct Buffer {
        CodeReadHandler<T> handler;
        const u8* base;
        u32 mask;
    };
    static constexpr Buffer kBuffers[] = {
        {RamRead<&MachineState::Iwram, 0x7FFF, T>, Machine.Iwram, 0x7FFF},
        {RamRead<&MachineState::Ewram, 0x3FFFF, T>, Machine.Ewram, 0x3FFFF},
        {CartridgeRead<0x3FFFFF, T>, nullptr, 0x3FFFFF},
        {CartridgeRead<0x7FFFFF, T>, nullptr, 0x7FFFFF},
        {CartridgeRead<0xFFFFFF, T>, nullptr, 0xFFFFFF},
        {CartridgeRead<0x1FFFFFF, T>, nullptr, 0x1FFFFFF},
    };
    for (const Buffer& buffer : kBuffers) {
        if (buffer.handler == handler) {
            return {handler, buffer.base ? buffer.base : Machine.RomView, buffer.mask & ~u32(sizeof(T) - 1)};
        }
    }
    return {};
}

// A fetch outside the window: finds the window of the handler, or calls the handler when it
// has none. Kept out of line so that the callers' fast path saves no registers for it.
template <typename T>
[[gnu::noinline]] T FetchCodeOutsideWindow(CodeWindow<T>& window, CodeReadHandler<T> handler, u32 address) {
    if (handler != window.slow) {
        const u8* image = window.image;
        window = FindCodeWindow(handler);
        window.image = image;
        if (!window.handler) {
            window.slow = handler;
        } else {
            return bus::LoadLe<T>(window.base + (address & window.mask));
        }
    }
    return handler(address);
}

// Reads the code unit at address as the region's read handler would. window is a copy of
// kept that the caller may hold in registers; a miss updates kept and then the copy.
template <typename T>
[[gnu::always_inline]] inline T FetchCode(CodeWindow<T>& window, CodeWindow<T>& kept, CodeReadTable<T> table,
                                          u32 address) {
    const CodeReadHandler<T> handler = table[RegionOf(address)];
    if (handler == window.handler) [[likely]] {
        return bus::LoadLe<T>(window.base + (address & window.mask));
    }
    const T unit = FetchCodeOutsideWindow(kept, handler, address);
    window = kept;
    return unit;
}
