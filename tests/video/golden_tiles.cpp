// Tiles, palettes and sprite textures for golden-frame scenes.
#include "golden_tiles.h"

#include "core/machine_state.h"
#include "video_scene.h"

#include <cstdlib>

namespace scene {
namespace {

// '1' becomes the foreground index, '2' the edge index and '.' transparent 0.
constexpr const char* kArrow[8] = {
    "...2....", "...22...", "22221...", "111112..", "22221...", "...22...", "...2....", "........",
};

// The glyph: a frame (1), an "F" (2), a transparent notch top left and a ramp elsewhere.
u32 GlyphTexel(u32 tx, u32 ty, u32 w, u32 h, bool colour256) {
    // For a 32 x 16 glyph, texels with tx + ty below 4 form the notch.
    if (tx + ty < (w < h ? w : h) / 4) {
        return 0;
    }
    if (tx == 0 || ty == 0 || tx == w - 1 || ty == h - 1) {
        return 1;
    }
    bool stem = tx >= w / 4 && tx < w / 4 + w / 8 + 1 && ty >= h / 4 && ty < 3 * h / 4 + 1;
    bool bars = tx >= w / 4 && ((ty == h / 4 && tx < 3 * w / 4) || (ty == h / 2 && tx < 5 * w / 8));
    if (stem || bars) {
        return 2;
    }
    // The 16-colour ramp spans indices 3-14, clear of 0 and the frame and F indices.
    return colour256 ? 16 + (tx * 8 / w) * 16 + ty * 16 / h : 3 + tx * 4 / w + 4 * (ty * 3 / h);
}

void PutTexel(u32 tile, u32 w, bool colour256, bool oneDimensional, u32 tx, u32 ty, u32 value) {
    // The stride is counted in 32-byte units between tile rows. A 256-colour tile takes two units,
    // so a 1D row of w / 8 tiles spans w / 4 units. In 2D the sheet is 32 units wide.
    u32 stride = oneDimensional ? (colour256 ? w / 4 : w / 8) : 32;
    if (colour256) {
        u32 t = tile + (ty / 8) * stride + (tx / 8) * 2;
        // Sprite tiles start at Vram 0x10000, one byte per 256-colour texel.
        Machine.Vram[0x10000 + t * 32 + (ty % 8) * 8 + tx % 8] = static_cast<u8>(value);
        return;
    }
    u32 t = tile + (ty / 8) * stride + tx / 8;
    u8& byte = Machine.Vram[0x10000 + t * 32 + (ty % 8) * 4 + (tx % 8) / 2];
    // Even texels go in the low nibble and odd ones in the high, keeping the other nibble.
    byte = static_cast<u8>(tx % 2 ? (byte & 0x0F) | value << 4 : (byte & 0xF0) | value);
}

} // namespace

void PutArrowTile16(u32 base, u32 t, u32 fg, u32 edge) {
    for (u32 y = 0; y < 8; ++y) {
        for (u32 x = 0; x < 8; ++x) {
            char c = kArrow[y][x];
            u32 value = c == '1' ? fg : c == '2' ? edge : 0;
            u32 at = base + t * 32 + y * 4 + x / 2;
            // Masking keeps the neighbouring texel's nibble, so arrows can share bytes with other
            // tile data.
            Machine.Vram[at] =
                static_cast<u8>((Machine.Vram[at] & (x % 2 ? 0x0F : 0xF0)) | value << (4 * (x % 2)));
        }
    }
}

void PutGradientTile256(u32 base, u32 t, u32 first) {
    for (u32 y = 0; y < 8; ++y) {
        for (u32 x = 0; x < 8; ++x) {
            // The corner where x + y < 3 stays transparent; with first at 136 the highest index is
            // 150.
            Machine.Vram[base + t * 64 + y * 8 + x] = static_cast<u8>(x + y < 3 ? 0 : first + x + y);
        }
    }
}

void GradientPalette() {
    for (u32 i = 0; i < 256; ++i) {
        u32 r = i & 31, g = (i * 3) & 31, b = 31 - (i & 31);
        SetColour(i, static_cast<u16>(r | g << 5 | b << 10));
    }
    for (u32 bank = 0; bank < 16; ++bank) {
        // Indices 1 and 2 of every bank are overridden, so arrows keep their foreground and edge
        // colours whatever bank a map entry picks.
        SetColour(bank * 16 + 1, static_cast<u16>(0x7FFF - bank * 0x0842));
        SetColour(bank * 16 + 2, static_cast<u16>(0x001F | bank << 6));
    }
    // Colour 0 is set last, so the backdrop does not follow the ramp.
    SetColour(0, 0x2108);
}

void ObjectPalette() {
    for (u32 i = 0; i < 256; ++i) {
        u32 n = i & 15;
        u32 r = (i * 7 + 8) & 31, g = (i * 3) & 31, b = 31 - ((i * 5) & 31);
        // Indices 1 and 2 of every bank are fixed, so the glyph's frame and F look the same in any
        // 16-colour bank.
        u16 colour = n == 1 ? 0x7FFF : n == 2 ? 0x0421 : static_cast<u16>(r | g << 5 | b << 10);
        SetColour(256 + i, colour);
    }
}

void PutMode5Picture(u32 page) {
    for (u32 y = 0; y < 128; ++y) {
        for (u32 x = 0; x < 160; ++x) {
            u32 r, g, b;
            if (page == 0) {
                r = x * 31 / 159, g = y * 31 / 127, b = ((x / 16 + y / 16) % 2) * 24;
            } else {
                bool stripe = (x + y) / 12 % 2;
                r = stripe ? 28 : 4, g = stripe ? 4 : 26, b = 28;
            }
            // The arrow: a shaft along the bottom and one up the left side, each with a head
            // that narrows towards its tip.
            int col = static_cast<int>(x), up = 127 - static_cast<int>(y);
            bool shaft =
                (up >= 8 && up < 12 && col >= 8 && col < 60) || (col >= 8 && col < 12 && up >= 8 && up < 40);
            // The head narrows towards the tip: at col 60 it spans up 4-16, at col 69 only up 10.
            bool rightHead = col >= 60 && col < 70 && 3 * std::abs(up - 10) <= 2 * (69 - col) + 2;
            bool upHead = up >= 40 && up < 50 && 3 * std::abs(col - 10) <= 2 * (49 - up) + 2;
            if (shaft || rightHead || upHead) {
                r = g = 31, b = 0;
            }
            // The white border is drawn after the arrow, so it covers it at the edges.
            if (x == 0 || y == 0 || x == 159 || y == 127) {
                r = g = b = 31;
            }
            // Page 1 starts at 0xA000; each row is 160 two-byte pixels.
            PutVram16((page ? 0xA000 : 0) + 2 * (y * 160 + x), static_cast<u16>(r | g << 5 | b << 10));
        }
    }
}

// BG0 (priority 1): arrows on every other tile; BG1 (priority 2): gradient tiles everywhere.
void ArrowsOverGradients() {
    GradientPalette();
    PutArrowTile16(0, 1, 1, 2);
    for (u32 t = 0; t < 4; ++t) {
        PutGradientTile256(0x4000, 1 + t, 16 + 40 * t);
    }
    for (u32 e = 0; e < 1024; ++e) {
        u32 col = e % 32, row = e / 32;
        // Arrow tile 1 sits on alternate squares, its bank set by the row.
        PutVram16(0xE000 + 2 * e, static_cast<u16>((col + row) % 2 ? 1 | (row % 16) << 12 : 0));
        // 256-colour tiles 1-4 cycle over blocks of 4 x 4 tiles.
        PutVram16(0xF000 + 2 * e, static_cast<u16>(1 + (col / 4 + row / 4) % 4));
    }
    SetIo(0x08, 0x1C01);
    SetIo(0x0A, 0x1E86);
}

u32 SpriteSheet::Add(u32 w, u32 h, bool colour256) {
    u32 tile;
    if (oneDimensional_) {
        tile = next_;
        // 1D textures follow one another; a 256-colour one takes twice the units.
        next_ += (w / 8) * (h / 8) * (colour256 ? 2 : 1);
    } else {
        // Shelves of the 32 x 32 tile sheet; a 256-colour texture starts at an even column.
        u32 columns = (w / 8) * (colour256 ? 2 : 1);
        // A 256-colour texture starts on an even column. If it won't fit in the 32 columns, a new
        // shelf opens below the tallest texture of the current one.
        column_ += colour256 ? column_ % 2 : 0;
        if (column_ + columns > 32) {
            row_ += shelfRows_;
            column_ = shelfRows_ = 0;
        }
        tile = row_ * 32 + column_;
        column_ += columns;
        // The shelf keeps the height of its tallest texture.
        shelfRows_ = shelfRows_ > h / 8 ? shelfRows_ : h / 8;
    }
    for (u32 ty = 0; ty < h; ++ty) {
        for (u32 tx = 0; tx < w; ++tx) {
            PutTexel(tile, w, colour256, oneDimensional_, tx, ty, GlyphTexel(tx, ty, w, h, colour256));
        }
    }
    // The first tile's unit number is what a sprite's attribute 2 needs.
    return tile;
}

void PutAffineGroup(u32 g, i16 pa, i16 pb, i16 pc, i16 pd) {
    const i16 values[4] = {pa, pb, pc, pd};
    for (u32 i = 0; i < 4; ++i) {
        // The four parameters are the fourth halfwords of four consecutive 8-byte entries, group g
        // starting at byte 32 * g.
        PutOam16(32 * g + 6 + 8 * i, static_cast<u16>(values[i]));
    }
}

void PutSprite(u32 entry, u16 attr0, u16 attr1, u16 attr2) {
    // The fourth halfword is left alone, so affine parameters stored there survive.
    PutOam16(entry * 8, attr0);
    PutOam16(entry * 8 + 2, attr1);
    PutOam16(entry * 8 + 4, attr2);
}

void HideSprites() {
    for (u32 entry = 0; entry < 128; ++entry) {
        // Only attribute 0 of each of the 128 entries is written.
        PutOam16(entry * 8, 0x0200);
    }
}

} // namespace scene
