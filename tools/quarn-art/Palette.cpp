/*
 * Turns a swatch index into a colour, a name or a texture coordinate. Indices below NAMED_COUNT
 * read a fixed table; the rest are computed, with the column giving the hue and the row the
 * lightness, and go through FromHsl. RampSwatch works the other way, from hue and shade to an
 * index. No state is kept, so calls may come in any order.
 */
#include "Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QuarnArt {
namespace {

// An entry's position in NAMED is its swatch index, so the table has to stay in the order of the
// Swatch enum.
struct Named {
    const char* name;
    uint32_t rgb;
};

// Bright, warm casual colours; the darks stay coloured (no pure black) so shading reads well.
constexpr std::array<Named, NAMED_COUNT> NAMED{{
    {"White", 0xF8F6EE},      {"Ink", 0x2B2D42},        {"SandLight", 0xF7E4B5}, {"Sand", 0xECC874},
    {"SandDark", 0xC99A4B},   {"GrassLight", 0xA8E27C}, {"Grass", 0x6CC05A},     {"GrassDark", 0x3E8E41},
    {"LeafOrange", 0xF4A259}, {"WoodLight", 0xDDA76C},  {"Wood", 0xA9713F},      {"WoodDark", 0x6F4A2A},
    {"StoneLight", 0xCDD3DB}, {"Stone", 0x9AA3AE},      {"StoneDark", 0x5E6672}, {"Pit", 0x3B2A20},
    {"Gold", 0xFFD23F},       {"GoldDark", 0xE09F1F},   {"Silver", 0xDCE3EC},    {"SilverDark", 0x9DA8B7},
    {"Red", 0xE63946},        {"RedDark", 0xA4262E},    {"Orange", 0xF77F00},    {"Yellow", 0xFFE066},
    {"Teal", 0x2A9D8F},       {"Blue", 0x3A86FF},       {"BlueDark", 0x1D4E89},  {"WaterLight", 0x8ED6FC},
    {"Water", 0x45B1E8},      {"Skin", 0xFFCBA4},       {"SkinDark", 0xE8A07A},  {"Purple", 0x9B5DE5},
    {"Pink", 0xF15BB5},       {"Cyan", 0x00BBF9},       {"Lime", 0xB5E61D},      {"Vest", 0xFF8C42},
    {"Cap", 0x1FA37A},        {"Denim", 0x457B9D},      {"Boot", 0x5A3E36},      {"Iron", 0x4A4E69},
    {"Rust", 0xC8553D},       {"Canvas", 0xFFF3D6},     {"Sack", 0xD4B483},      {"Rope", 0xC2A878},
    {"Glass", 0xBDE0FE},      {"Helmet", 0xFFC300},     {"Shirt", 0x4D96FF},     {"Trousers", 0x3A4A6B},
}};

// 16 - 48 / 16 = 13 rows, so shades run from 0 to 12.
constexpr int RAMP_ROWS = SWATCHES_PER_ROW - RAMP_FIRST / SWATCHES_PER_ROW;

float HueToChannel(float p, float q, float t) {
    // Wraps into 0..1, because the caller shifts the hue by a third either way: -0.25 becomes
    // 0.75.
    t -= std::floor(t);
    if (t < 1.0f / 6.0f) {
        return p + (q - p) * 6.0f * t;
    }
    if (t < 0.5f) {
        return q;
    }
    if (t < 2.0f / 3.0f) {
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    }
    return p;
}

Rgba FromHsl(float h, float s, float l) {
    const float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
    const float p = 2 * l - q;
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(HueToChannel(p, q, h + 1.0f / 3.0f)), byte(HueToChannel(p, q, h)),
            byte(HueToChannel(p, q, h - 1.0f / 3.0f)), 255};
}

} // namespace

Rgba SwatchColour(int index) {
    index = std::clamp(index, 0, SWATCHES_PER_ROW * SWATCHES_PER_ROW - 1);
    if (index < NAMED_COUNT) {
        const uint32_t rgb = NAMED[static_cast<size_t>(index)].rgb;
        return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
                255};
    }
    const int ramp = index - RAMP_FIRST;
    // The hue stops at 15/16, so the last column does not repeat the red of the first.
    const float hue = static_cast<float>(ramp % SWATCHES_PER_ROW) / SWATCHES_PER_ROW;
    const float step = static_cast<float>(ramp / SWATCHES_PER_ROW) / (RAMP_ROWS - 1);
    // Darker rows lose saturation too: row 3 has 0.72 at lightness 0.86, row 15 has 0.60 at 0.22.
    return FromHsl(hue, 0.72f - 0.12f * step, 0.86f - 0.64f * step);
}

std::string SwatchName(int index) {
    return index >= 0 && index < NAMED_COUNT ? NAMED[static_cast<size_t>(index)].name : "";
}

glm::vec2 SwatchUv(int index) {
    const float col = static_cast<float>(index % SWATCHES_PER_ROW);
    const float row = static_cast<float>(index / SWATCHES_PER_ROW);
    // Aims at the swatch centre and flips v: swatch 17 (column 1, row 1) gives (0.09375, 0.90625).
    return {(col + 0.5f) / SWATCHES_PER_ROW, 1.0f - (row + 0.5f) / SWATCHES_PER_ROW};
}

int RampSwatch(int hue, int shade) {
    // Out-of-range arguments stick to the nearest edge: hue 20 with shade 15 gives 48 + 12 * 16 +
    // 15 = 255.
    return RAMP_FIRST + std::clamp(shade, 0, RAMP_ROWS - 1) * SWATCHES_PER_ROW + std::clamp(hue, 0, 15);
}

} // namespace QuarnArt
