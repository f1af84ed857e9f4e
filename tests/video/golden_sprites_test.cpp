// Golden frames of sprites: every shape and size, both colour depths, flips, both mappings,
// mosaic, wrap-around, affine and double-size sprites, and sprites over and under
// backgrounds. Each sprite shows the framed "F" glyph with a transparent notch at its top
// left, so a flip or rotation is visible at a glance.
#include "golden_tiles.h"
#include "video_scene.h"

#include "core/machine_state.h"

#include <gtest/gtest.h>

using namespace scene;

namespace {

class GoldenSprites : public VideoMachine {
protected:
    void SetUp() override {
        VideoMachine::SetUp();
        ObjectPalette();
        HideSprites();
    }
};

// 1D mapping over two backgrounds. Top row priority 1: over BG0 (equal) and BG1. Middle row
// priority 2: under BG0's arrows, over BG1 (equal). Bottom row: flips at priority 0, a
// 256-colour pair under everything (priority 3) and flipped on top, two overlapping sprites
// of equal priority (the lower entry in front), and sprites wrapped from the right and from
// the bottom edge.
TEST_F(GoldenSprites, ShapesPrioritiesAndFlips) {
    ArrowsOverGradients();
    const SpritePlacement sprites[] = {
        {4, 4, 0, 0, 0, 1},
        {16, 4, 1, 0, 0, 1},
        {36, 4, 2, 0, 0, 1},
        {72, 4, 3, 0, 0, 1},
        {140, 4, 4, 0, 0, 1},
        {160, 4, 5, 0, 0, 1},
        {196, 4, 6, 0, 0, 1},
        {4, 72, 7, 0, 0, 2},
        {72, 72, 8, 0, 0, 2},
        {84, 72, 9, 0, 0, 2},
        {96, 72, 10, 0, 0, 2},
        {116, 72, 11, 0, 0, 2},
        {152, 72, 2, kColour256, 0, 2},
        {4, 112, 2, 0, 0, 0},
        {40, 112, 2, 0, kFlipH, 0},
        {76, 112, 2, 0, kFlipV, 0},
        {112, 112, 2, 0, kFlipH | kFlipV, 0},
        {148, 112, 2, kColour256, 0, 3},
        {184, 112, 2, kColour256, kFlipH | kFlipV, 0},
        {196, 72, 1, 0, 0, 0}, // entry 19: in front of entry 20
        {204, 80, 1, 0, 0, 0},
        {500, 146, 1, 0, 0, 0}, // columns 0-3 show texel columns 12-15
        {220, 250, 1, 0, 0, 0}, // lines 250-255 and 0-9
    };
    SpriteScene s(true);
    s.AddAll(sprites);
    SetIo(0x00, 0x1340);
    DrawFrame();
    ExpectGolden("sprites_shapes_priorities", 0xdccaceb103218996ull);
}

// 2D mapping on the backdrop alone (the sprites-only compositor): the textures share a sheet
// 32 tiles wide; a 256-colour sprite ignores bit 0 of its tile number (the third 32 x 16
// sprite shows the second's texture); mosaic blocks of 4 x 2 pixels, flipped and not.
TEST_F(GoldenSprites, Mapping2DAndMosaic) {
    SetColour(0, 0x2108);
    SpriteScene s(false);
    s.Add(4, 4, 3, 0, 0, 0);
    s.Add(72, 4, 3, kColour256, 0, 0);
    s.Add(140, 4, 6, 0, kFlipV, 0);
    u32 tile = s.Add(140, 24, 6, kColour256, kFlipH, 0);
    s.Place(140, 44, 6, kColour256, 0, 0, tile + 1);
    s.Add(180, 4, 10, 0, 0, 0);
    s.Add(204, 4, 11, kColour256, 0, 0);
    s.Add(4, 76, 3, kMosaic, 0, 0);
    s.Add(72, 76, 3, kMosaic, kFlipH, 0);
    s.Add(140, 76, 3, kMosaic | kColour256, 0, 0);
    s.Add(208, 76, 11, kMosaic, kFlipV, 0);
    SetIo(0x4C, 0x1300); // object blocks 4 wide, 2 high
    SetIo(0x00, 0x1000);
    DrawFrame();
    ExpectGolden("sprites_mapping_2d_mosaic", 0xb8c96c304ffd2e58ull);
}

// Affine sprites over BG0's arrows: rotated with and without the double-size area (the
// normal area clips the corners), zoomed, 256 colours, the mosaic bit ignored, and areas
// wrapping from the bottom and from the right edge.
TEST_F(GoldenSprites, AffineAndDoubleSize) {
    ArrowsOverGradients();
    PutAffineGroup(0, 222, 128, -128, 222); // 30 degrees
    PutAffineGroup(1, 128, 0, 0, 128);      // zoom 2
    PutAffineGroup(2, 181, -181, 181, 181); // -45 degrees
    PutAffineGroup(3, 192, 70, -70, 192);   // 20 degrees, zoom 1.25
    const SpritePlacement sprites[] = {
        {8, 8, 2, kAffine, 0 << 9, 0},
        {48, 0, 2, kAffine | kDoubleSize, 0 << 9, 0},
        {120, 0, 6, kAffine | kDoubleSize, 1 << 9, 0},
        {184, 0, 2, kAffine | kDoubleSize | kColour256, 2 << 9, 0},
        {60, 60, 3, kAffine | kDoubleSize | kColour256 | kMosaic, 3 << 9, 0},
        {196, 240, 1, kAffine | kDoubleSize, 2 << 9, 0},
        {500, 100, 1, kAffine | kDoubleSize, 0 << 9, 0},
    };
    SpriteScene s(true);
    s.AddAll(sprites);
    SetIo(0x4C, 0x3333);
    SetIo(0x00, 0x1140);
    DrawFrame();
    ExpectGolden("sprites_affine", 0x5733d7e6124f1bbbull);
}

} // namespace
