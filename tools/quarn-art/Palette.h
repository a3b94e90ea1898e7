#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace QuarnArt {

// Swatches of the shared palette texture (Textures/Palette.png, 256x256, 16x16 swatches of
// 16 pixels, swatch i at column i % 16 and row i / 16 counted from the top). Rows 0-2 are the
// named colours below; rows 3-15 are ramps: column = hue (16 steps round the wheel starting at
// red), row 3 lightest to row 15 darkest. Every model face points its UVs at a swatch centre.
enum Swatch : int {
    WHITE = 0,
    INK = 1,
    SAND_LIGHT = 2,
    SAND = 3,
    SAND_DARK = 4,
    GRASS_LIGHT = 5,
    GRASS = 6,
    GRASS_DARK = 7,
    LEAF_ORANGE = 8,
    WOOD_LIGHT = 9,
    WOOD = 10,
    WOOD_DARK = 11,
    STONE_LIGHT = 12,
    STONE = 13,
    STONE_DARK = 14,
    PIT = 15,
    GOLD = 16,
    GOLD_DARK = 17,
    SILVER = 18,
    SILVER_DARK = 19,
    RED = 20,
    RED_DARK = 21,
    ORANGE = 22,
    YELLOW = 23,
    TEAL = 24,
    BLUE = 25,
    BLUE_DARK = 26,
    WATER_LIGHT = 27,
    WATER = 28,
    SKIN = 29,
    SKIN_DARK = 30,
    PURPLE = 31,
    PINK = 32,
    CYAN = 33,
    LIME = 34,
    VEST = 35,
    CAP = 36,
    DENIM = 37,
    BOOT = 38,
    IRON = 39,
    RUST = 40,
    CANVAS = 41,
    SACK = 42,
    ROPE = 43,
    GLASS = 44,
    HELMET = 45,
    SHIRT = 46,
    TROUSERS = 47,
    NAMED_COUNT = 48,
    RAMP_FIRST = 48, // first ramp swatch (row 3, column 0)
};

// Size of the palette texture and of one swatch, in pixels.
constexpr int PALETTE_SIZE = 256;
constexpr int SWATCH_SIZE = 16;
constexpr int SWATCHES_PER_ROW = PALETTE_SIZE / SWATCH_SIZE;

// An 8-bit RGBA colour.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Colour of swatch `index` (0..255).
Rgba SwatchColour(int index);
// Name of a named swatch (empty for ramp swatches).
std::string SwatchName(int index);
// Texture coordinate of the centre of a swatch (v = 0 at the bottom of the image).
glm::vec2 SwatchUv(int index);
// Swatch of ramp column `hue` (0..15) and step `shade` (0 lightest .. 12 darkest).
int RampSwatch(int hue, int shade);

} // namespace QuarnArt
