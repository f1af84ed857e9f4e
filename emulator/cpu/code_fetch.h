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
};

// The window of a handler, or an empty one when the handler does more than read a buffer.
template <typename T> CodeWindow<T> FindCodeWindow(CodeReadHandler<T> handler) {
    using bus::CartridgeRead;
    using bus::RamRead;
    const CodeWindow<T> windows[] = {
        {RamRead<&MachineState::Iwram, 0x7FFF, T>, Machine.Iwram, 0x7FFF},
        {RamRead<&MachineState::Ewram, 0x3FFFF, T>, Machine.Ewram, 0x3FFFF},
        {CartridgeRead<0x3FFFFF, T>, Machine.RomImage, 0x3FFFFF},
        {CartridgeRead<0x7FFFFF, T>, Machine.RomImage, 0x7FFFFF},
        {CartridgeRead<0xFFFFFF, T>, Machine.RomImage, 0xFFFFFF},
        {CartridgeRead<0x1FFFFFF, T>, Machine.RomImage, 0x1FFFFFF},
    };
    for (CodeWindow<T> window : windows) {
        if (window.handler == handler) {
            window.mask &= ~u32(sizeof(T) - 1);
            return window;
        }
    }
    return {};
}

// Reads the code unit at address as the region's read handler would.
template <typename T>
[[gnu::always_inline]] inline T FetchCode(CodeWindow<T>& window, CodeReadTable<T> table, u32 address) {
    const CodeReadHandler<T> handler = table[RegionOf(address)];
    if (handler == window.handler) [[likely]] {
        return bus::LoadLe<T>(window.base + (address & window.mask));
    }
    if (handler != window.slow) {
        window = FindCodeWindow(handler);
        if (!window.handler) {
            window.slow = handler;
        }
    }
    return handler(address);
}

// One instruction of the state, fetched through a window that the caller keeps across several
// steps (a fresh window per step would look for its buffer every time).
void StepArmIn(CodeWindow<u32>& window);
void StepThumbIn(CodeWindow<u16>& window);
