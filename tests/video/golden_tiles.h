// Recognisable tiles, palettes and sprite textures for golden-frame scenes: an arrow shows
// every background flip, a framed "F" glyph every sprite flip, rotation and mapping.
#pragma once

#include "core/types.h"

#include <cstddef>

namespace scene {

// Sprite width and height in pixels by shape * 4 + size (shape 3 as shape 0).
constexpr u32 kSpriteWidths[16] = {8, 16, 32, 64, 16, 32, 32, 64, 8, 8, 16, 32, 8, 16, 32, 64};
constexpr u32 kSpriteHeights[16] = {8, 16, 32, 64, 8, 8, 16, 32, 16, 32, 32, 64, 8, 16, 32, 64};

// 16-colour arrow tile (pointing right) at tile t of the character block at base; colour
// nibbles fg (body) and edge (outline).
void PutArrowTile16(u32 base, u32 t, u32 fg, u32 edge);
// 256-colour tile t at base: a diagonal gradient from colour `first`, transparent corner.
void PutGradientTile256(u32 base, u32 t, u32 first);
// Background palette of gradients; entries 1 and 2 of every bank light and dark.
void GradientPalette();
// BG0 (screen block 28, priority 1): arrows on every other tile; BG1 (screen block 30,
// 256 colours, priority 2): gradient tiles everywhere. Neither is enabled yet.
void ArrowsOverGradients();
// Object palette: in every bank, entry 1 white and 2 near black; the rest a colour ramp.
void ObjectPalette();
// A 160 x 128 direct-colour picture in mode 5 page 0 or 1, framed in white with a yellow
// arrow pointing right and up from its bottom-left corner (shows flips and rotation).
// Page 0: a red-green gradient over blue checks; page 1: diagonal cyan and magenta stripes.
void PutMode5Picture(u32 page);

// Lays out sprite textures in the object tile area for one mapping mode, each in tiles of
// its own, and paints the glyph into them.
class SpriteSheet {
public:
    // firstTile (1D mapping): where the textures start; bitmap modes use tiles from 512 on.
    explicit SpriteSheet(bool oneDimensional, u32 firstTile = 0)
        : oneDimensional_(oneDimensional), next_(firstTile) {}
    // The tile number of a new w x h texture.
    u32 Add(u32 w, u32 h, bool colour256);

private:
    bool oneDimensional_;
    u32 next_;                                 // 1D: next free tile number
    u32 column_ = 0, row_ = 0, shelfRows_ = 0; // 2D: next free place on the 32-tile-wide sheet
};

void PutSprite(u32 entry, u16 attr0, u16 attr1, u16 attr2);
// Affine parameter group g: PA, PB, PC, PD in 8.8 fixed point.
void PutAffineGroup(u32 g, i16 pa, i16 pb, i16 pc, i16 pd);
// Disables all 128 entries.
void HideSprites();

// Attribute 0 and 1 bits.
constexpr u16 kAffine = 0x0100, kDoubleSize = 0x0200, kMosaic = 0x1000, kColour256 = 0x2000;
constexpr u16 kFlipH = 0x1000, kFlipV = 0x2000;

// A sprite of a scene: shapeSize = shape * 4 + size; attr0 and attr1 carry the other bits.
struct SpritePlacement {
    u32 x, y, shapeSize;
    u16 attr0, attr1;
    u32 priority;
};

// Places glyph sprites one entry after another, each with its own texture.
class SpriteScene {
public:
    explicit SpriteScene(bool oneDimensional, u32 firstTile = 0) : sheet_(oneDimensional, firstTile) {}
    // shapeSize = shape * 4 + size; attr0 and attr1 carry the remaining bits; the palette
    // bank follows the entry number. Returns the texture's tile number.
    u32 Add(u32 x, u32 y, u32 shapeSize, u16 attr0, u16 attr1, u32 priority) {
        u32 tile = sheet_.Add(kSpriteWidths[shapeSize], kSpriteHeights[shapeSize], attr0 & kColour256);
        Place(x, y, shapeSize, attr0, attr1, priority, tile);
        return tile;
    }
    template <std::size_t N> void AddAll(const SpritePlacement (&sprites)[N]) {
        for (const SpritePlacement& p : sprites) {
            Add(p.x, p.y, p.shapeSize, p.attr0, p.attr1, p.priority);
        }
    }
    // A sprite showing the texture at `tile`.
    void Place(u32 x, u32 y, u32 shapeSize, u16 attr0, u16 attr1, u32 priority, u32 tile) {
        PutSprite(entry_, static_cast<u16>((y & 0xFF) | attr0 | (shapeSize >> 2) << 14),
                  static_cast<u16>((x & 0x1FF) | attr1 | (shapeSize & 3) << 14),
                  static_cast<u16>(tile | priority << 10 | (entry_ % 16) << 12));
        ++entry_;
    }

private:
    SpriteSheet sheet_;
    u32 entry_ = 0;
};

} // namespace scene
