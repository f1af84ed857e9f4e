// Per-pixel background models for the renderer tests.
#include "background_models.h"

#include "video_scene.h"

#include "core/machine_state.h"

namespace scene {
namespace {

// Offsets past the end of Vram read as 0, so an address built from any control value stays in
// range.
u32 Vram8(u32 offset) {
    return offset < kVramSize ? Machine.Vram[offset] : 0;
}

} // namespace

u32 ModelTextPixel(const TextLayer& c, u32 x, u32 line) {
    bool mosaic = c.control & 0x40;
    // Mosaic sizes are stored minus one: a mosaic value of 0x31 gives blocks 2 pixels wide and 4
    // lines high.
    u32 h = (c.mosaic & 15) + 1, v = ((c.mosaic >> 4) & 15) + 1;
    if (mosaic) {
        line -= line % v;
        x -= x % h; // a block repeats its first pixel
    }
    u32 size = c.control >> 14;
    // The top two control bits choose the map: 0 is 256 x 256, 1 is 512 wide, 2 is 512 tall, 3 is
    // 512 x 512, and the scroll wraps at that size.
    u32 width = (size & 1) ? 512 : 256, height = (size & 2) ? 512 : 256;
    u32 ty = (c.vofs + line) % height, tx = (c.hofs + x) % width;
    u32 block = ((c.control >> 8) & 31) * 0x800;
    // Each 256 x 256 quarter is a 0x800-byte block; with size 3 and (tx, ty) = (300, 260) the
    // entry lies 0x1800 past the base block.
    if ((size == 1 || size == 3) && tx >= 256) {
        block += 0x800;
    }
    if (size == 2 && ty >= 256) {
        block += 0x800;
    }
    if (size == 3 && ty >= 256) {
        block += 0x1000;
    }
    // 32 two-byte entries per row: ty 20, tx 100 gives 2 * 64 + 12 * 2 = 152.
    u32 at = block + (ty % 256) / 8 * 64 + (tx % 256) / 8 * 2;
    u32 entry = Vram8(at) | Vram8(at + 1) << 8;
    u32 px = tx % 8, py = ty % 8;
    if (entry & 0x400) {
        px = 7 - px;
    }
    if (entry & 0x800) {
        py = 7 - py;
    }
    u32 charBase = ((c.control >> 2) & 3) * 0x4000;
    u32 tile = entry & 0x3FF;
    if (c.control & 0x80) {
        return Vram8(charBase + tile * 64 + py * 8 + px);
    }
    u32 nibble = (Vram8(charBase + tile * 32 + py * 4 + px / 2) >> (4 * (px % 2))) & 15;
    // Nibble 0 stays 0 in every bank; bank 5 with nibble 3 gives 83.
    return nibble ? (entry >> 12) * 16 + nibble : 0;
}

u32 ModelAffinePixel(const AffineLayer& c, u32 x, u32 line) {
    if (c.control & 0x40) {
        line -= line % (((c.mosaic >> 4) & 15) + 1);
        x -= x % ((c.mosaic & 15) + 1);
    }
    // Coordinates are 8.8 fixed point, and the shift by 8 keeps the whole texel.
    i64 px = i64(c.refX) + i64(line) * c.pb + i64(x) * c.pa;
    i64 py = i64(c.refY) + i64(line) * c.pd + i64(x) * c.pc;
    i64 n = 128 << (c.control >> 14);
    i64 tx = px >> 8, ty = py >> 8;
    if (c.control & 0x2000) {
        // Taking the remainder twice wraps negatives: tx -1 with n 128 becomes 127.
        tx = ((tx % n) + n) % n;
        ty = ((ty % n) + n) % n;
    } else if (tx < 0 || ty < 0 || tx >= n || ty >= n) {
        return 0;
    }
    u32 map = ((c.control >> 8) & 31) * 0x800, tiles = ((c.control >> 2) & 3) * 0x4000;
    u32 tile = Machine.Vram[map + u32(ty / 8 * (n / 8) + tx / 8)];
    return Machine.Vram[tiles + tile * 64 + u32(ty % 8 * 8 + tx % 8)];
}

void OpenWholeScreenWindow(u16 dispcnt) {
    SetIo(0x40, 0x00F0); // x 0-239
    SetIo(0x44, 0x00A0); // lines 0-159
    SetIo(0x48, 0x003F);
    // DISPCNT is written after the window registers, with 0x2000 added to the caller's value.
    SetIo(0x00, static_cast<u16>(dispcnt | 0x2000));
}

} // namespace scene
