#include "ArtImage.h"
#include "ArtMath.h"
#include "Palette.h"

#include <fmt/format.h>

#include <cmath>

namespace QuarnArt {
namespace {

constexpr int ATLAS = 512;
constexpr int TEXTURE_CELL = ATLAS / 4;

// The palette with some swatches replaced: `swap` gives the colour of a swatch index, or
// returns false to keep the shared one.
template <class Swap> ArtImage PaletteImage(const char* file, const char* description, Swap swap) {
    ArtImage image{file, PALETTE_SIZE, PALETTE_SIZE, {}, {}, {}};
    image.rgba.resize(static_cast<size_t>(PALETTE_SIZE * PALETTE_SIZE) * 4);
    for (int y = 0; y < PALETTE_SIZE; ++y) {
        for (int x = 0; x < PALETTE_SIZE; ++x) {
            const int index = (y / SWATCH_SIZE) * SWATCHES_PER_ROW + x / SWATCH_SIZE;
            Rgba c = SwatchColour(index);
            swap(index, c);
            uint8_t* px = &image.rgba[(static_cast<size_t>(y) * PALETTE_SIZE + static_cast<size_t>(x)) * 4];
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = 255;
        }
    }
    image.description = description;
    return image;
}

ArtImage Palette() {
    return PaletteImage("Textures/Palette.png",
                        "Shared palette: 16 x 16 swatches of 16 px (indices in the table below)",
                        [](int, Rgba&) {});
}

// World 2's props: the same models in blossom and slate. Leaves turn pink, the orange leaf
// lilac, stones blue-grey; wood, sand and everything else stay as they are.
ArtImage BlossomPalette() {
    return PaletteImage("Textures/PaletteBlossom.png",
                        "World 2 props: the shared palette with pink leaves and slate stones",
                        [](int index, Rgba& c) {
                            switch (index) {
                            case GRASS_LIGHT:
                                c = {255, 214, 230, 255};
                                break;
                            case GRASS:
                                c = {244, 154, 192, 255};
                                break;
                            case GRASS_DARK:
                                c = {205, 98, 150, 255};
                                break;
                            case LEAF_ORANGE:
                                c = {186, 150, 230, 255};
                                break;
                            case STONE_LIGHT:
                                c = {170, 186, 214, 255};
                                break;
                            case STONE:
                                c = {118, 134, 168, 255};
                                break;
                            case STONE_DARK:
                                c = {80, 92, 124, 255};
                                break;
                            default:
                                break;
                            }
                        });
}

// What a hole family looks like.
struct HoleLook {
    uint32_t rim, rimDark, pit, stone, stoneDark;
    uint32_t leaf[3];
    bool blades; // grass blades (family 1) or fallen leaves (family 2)
};

// How far dug each rock cell shows. The hole views step through the bottom two rows: family 1
// goes 8, 9, 10, 11 and family 2 goes 13, 14, 15, 11 while digging, and both end on cell 12
// (uv offset 0, 0) when the hole is dug out; the top rows carry an early progression of their own.
constexpr float ROCK_STAGE[16] = {0.0f, 0.07f, 0.13f, 0.2f, 0.27f, 0.33f, 0.4f, 0.47f,
                                  0.2f, 0.4f,  0.6f,  0.8f, 1.0f,  0.2f,  0.4f, 0.6f};

// The rim's tufts thin out along each row: the views use row 0 (family 1) or row 1 (family 2),
// fullest in the first column and thinnest in the last, which they keep once the hole is dug out.
float LeafStage(int k) {
    return static_cast<float>(k % 4) / 3.0f;
}

// The rims are turned earth, a few shades darker than the sand floor around them, so a hole
// reads as a place to dig from afar; the pit is dark from the first stroke on.
constexpr HoleLook ROCKY{0xC48A4E, 0x94602F, 0x24160E, 0x9AA3AE, 0x6B7380, {0x6CC05A, 0x3E8E41, 0xA8E27C},
                         true};
constexpr HoleLook CLAY{0xD9895B, 0xA85A3A, 0x2A1A22, 0xE6C9A8, 0xB98B6A, {0xF4A259, 0xE76F51, 0xFFD166},
                        false};

// Draws cell `k` of the rock layer: a pit that widens and darkens with the stage, a sandy
// rim and stones round it; stage 0 is flat ground with a small crack.
void RockCell(Canvas& c, int k, const HoleLook& look, uint32_t seed) {
    const float t = ROCK_STAGE[k];
    const glm::vec2 o(static_cast<float>((k % 4) * TEXTURE_CELL), static_cast<float>((k / 4) * TEXTURE_CELL));
    const glm::vec2 m = o + glm::vec2(TEXTURE_CELL * 0.5f);
    const float outer = TEXTURE_CELL * 0.47f;
    const float pit = TEXTURE_CELL * (0.14f + 0.24f * t);
    const glm::vec2 lo = o, hi = o + glm::vec2(TEXTURE_CELL);
    auto wobble = [&](glm::vec2 p, float r, uint32_t s) {
        const float a = std::atan2(p.y - m.y, p.x - m.x);
        return r * (1.0f + 0.08f * std::sin(a * 5.0f + static_cast<float>(s)) +
                    0.05f * std::sin(a * 9.0f + 1.7f));
    };
    c.Fill([&](glm::vec2 p) { return glm::length(p - m) - wobble(p, outer, seed); },
           [&](glm::vec2 p) {
               const float n = ValueNoise(p, 9.0f, seed);
               const float edge = glm::length(p - m) / outer;
               return glm::mix(Hex(look.rim), Hex(look.rimDark),
                               std::clamp(n * 0.6f + (edge - 0.6f), 0.0f, 1.0f));
           },
           lo, hi);
    // Inner shadow ring and the pit itself, darkest in the middle.
    c.Fill([&](glm::vec2 p) { return glm::length(p - m) - wobble(p, pit * 1.22f + 3.0f, seed + 3); },
           [&](glm::vec2) { return Hex(look.rimDark); }, lo, hi);
    c.Fill([&](glm::vec2 p) { return glm::length(p - m) - wobble(p, pit, seed + 5); },
           [&](glm::vec2 p) {
               const float d = glm::length(p - m) / pit;
               const glm::vec4 deep = glm::mix(Hex(look.rimDark), Hex(look.pit), 0.55f + 0.45f * t);
               return glm::mix(Hex(look.pit), deep, std::clamp(d * d, 0.0f, 1.0f));
           },
           lo, hi);
    // Stones round the rim, more of them as the hole is dug.
    const int stones = 5 + k / 2;
    for (int i = 0; i < stones; ++i) {
        const float a =
            2 * PI * (static_cast<float>(i) + Hash2(i, k, seed) * 0.6f) / static_cast<float>(stones);
        const float r = std::max(pit + 8.0f, outer * (0.72f + 0.18f * Hash2(i, 7, seed)));
        const glm::vec2 s = m + glm::vec2(std::cos(a), std::sin(a)) * r;
        const float size = 4.0f + 4.0f * Hash2(i, 3, seed);
        c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, s + glm::vec2(1, 1.5f), size); },
                     Hex(look.stoneDark), lo, hi);
        c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, s, size); }, Hex(look.stone), lo, hi);
        c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, s - glm::vec2(size * 0.3f), size * 0.35f); },
                     Hex(0xFFFFFF, 0.35f), lo, hi);
    }
}

// Draws cell `k` of the leaf layer: tufts of grass or fallen leaves on the rim, never over the
// pit (a cover of them read as a bush, not a hole), thinning outwards as the hole is dug.
void LeafCell(Canvas& c, int k, const HoleLook& look, uint32_t seed) {
    const float t = LeafStage(k);
    const glm::vec2 o(static_cast<float>((k % 4) * TEXTURE_CELL), static_cast<float>((k / 4) * TEXTURE_CELL));
    const glm::vec2 m = o + glm::vec2(TEXTURE_CELL * 0.5f);
    const float outer = TEXTURE_CELL * 0.46f;
    const float open = outer * (0.66f + 0.22f * t);
    const glm::vec2 lo = o, hi = o + glm::vec2(TEXTURE_CELL);
    const int count = 70;
    for (int i = 0; i < count; ++i) {
        const float a = 2 * PI * Hash2(i, 1, seed);
        const float r = (outer - 12.0f) * std::sqrt(Hash2(i, 2, seed));
        if (r < open) {
            continue;
        }
        const glm::vec2 at = m + glm::vec2(std::cos(a), std::sin(a)) * r;
        const float turn = 2 * PI * Hash2(i, 4, seed);
        const glm::vec2 axis(std::cos(turn), std::sin(turn));
        const float length = look.blades ? 10.0f + 6.0f * Hash2(i, 5, seed) : 8.0f + 4.0f * Hash2(i, 5, seed);
        const float width = look.blades ? 3.0f : 5.0f;
        const glm::vec4 colour = Hex(look.leaf[i % 3]);
        // A leaf is an ellipse in its own frame; a blade is a thin pointed one.
        auto leaf = [=](glm::vec2 p) {
            const glm::vec2 q = p - at;
            const float u = glm::dot(q, axis) / length;
            const float v = (q.x * -axis.y + q.y * axis.x) / width;
            return u * u + v * v - 1.0f;
        };
        c.FillColour([&](glm::vec2 p) { return leaf(p - glm::vec2(1.5f, 2.0f)); }, Hex(0x1E3A1E, 0.25f), lo,
                     hi);
        c.FillColour(leaf, colour, lo, hi);
        if (!look.blades) {
            c.FillColour(
                [&](glm::vec2 p) {
                    return Sdf::Segment(p, at - axis * length * 0.8f, at + axis * length * 0.8f, 0.6f);
                },
                Hex(0x8A4B2A, 0.8f), lo, hi);
        }
    }
}

ArtImage HoleAtlas(const std::string& name, bool rock, const HoleLook& look, uint32_t seed,
                   const std::string& description) {
    Canvas c(ATLAS, ATLAS, 3);
    for (int k = 0; k < 16; ++k) {
        if (rock) {
            RockCell(c, k, look, seed);
        } else {
            LeafCell(c, k, look, seed);
        }
    }
    return MakeImage("Textures/" + name + ".png", c, description);
}

// A soft cloud of overlapping round puffs; alpha fades towards each puff's edge.
ArtImage Puff(const std::string& name, glm::vec3 colour, glm::vec3 shade, uint32_t seed,
              const std::string& what) {
    Canvas c(128, 128, 2);
    const glm::vec2 m(64, 64);
    for (int i = 0; i < 7; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / 7.0f;
        const glm::vec2 at = i == 0 ? m : m + glm::vec2(std::cos(a), std::sin(a)) * 26.0f;
        const float r = i == 0 ? 38.0f : 22.0f + 8.0f * Hash2(i, 0, seed);
        c.Fill([&](glm::vec2 p) { return Sdf::Circle(p, at, r); },
               [&](glm::vec2 p) {
                   const float d = glm::length(p - at) / r;
                   const float lit = std::clamp(0.5f + (m.y - p.y) / 120.0f, 0.0f, 1.0f);
                   return glm::vec4(glm::mix(shade, colour, lit), 0.55f * (1.0f - d * d));
               });
    }
    return MakeImage("Textures/" + name + ".png", c, what);
}

ArtImage Sparkle() {
    Canvas c(128, 128, 3);
    const glm::vec2 m(64, 64);
    c.Fill([&](glm::vec2 p) { return Sdf::Circle(p, m, 60.0f); },
           [&](glm::vec2 p) {
               const float d = glm::length(p - m) / 60.0f;
               return Hex(0xFFF2B0, 0.6f * (1.0f - d) * (1.0f - d));
           });
    std::vector<glm::vec2> star;
    for (int i = 0; i < 8; ++i) {
        const float a = PI * 0.25f * static_cast<float>(i);
        star.push_back(m + glm::vec2(std::cos(a), std::sin(a)) * (i % 2 == 0 ? 60.0f : 9.0f));
    }
    c.FillColour([&](glm::vec2 p) { return Sdf::Polygon(p, star); }, Hex(0xFFE066));
    c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, m, 10.0f); }, Hex(0xFFFFFF));
    return MakeImage("Textures/Sparkle.png", c, "Sparkle particle: a four-point star with a soft glow");
}

ArtImage LightRay() {
    Canvas c(128, 256, 2);
    c.Fill([](glm::vec2 p) { return std::abs(p.x - 64.0f) - (20.0f + 40.0f * (1.0f - p.y / 256.0f)); },
           [](glm::vec2 p) {
               const float across = std::abs(p.x - 64.0f) / (20.0f + 40.0f * (1.0f - p.y / 256.0f));
               const float along = p.y / 256.0f;
               return Hex(0xFFF4C2, 0.85f * (1.0f - across * across) * along * along);
           });
    return MakeImage("Textures/LightRay.png", c,
                     "Treasure light beam: bright at the bottom, fading upwards and sideways");
}

// Value noise that repeats every `period` lattice cells, so the water tiles.
float TiledNoise(glm::vec2 p, float scale, int period, uint32_t seed) {
    const glm::vec2 q = p / scale;
    const int x = static_cast<int>(std::floor(q.x)), y = static_cast<int>(std::floor(q.y));
    const glm::vec2 f = q - glm::floor(q);
    const glm::vec2 u = f * f * (3.0f - 2.0f * f);
    auto h = [&](int i, int j) {
        return Hash2(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    return glm::mix(glm::mix(h(x, y), h(x + 1, y), u.x), glm::mix(h(x, y + 1), h(x + 1, y + 1), u.x), u.y);
}

ArtImage Water() {
    Canvas c(256, 256, 1);
    c.Fill([](glm::vec2) { return -1.0f; },
           [](glm::vec2 p) {
               const float n = 0.6f * TiledNoise(p, 32.0f, 8, 5) + 0.4f * TiledNoise(p, 16.0f, 16, 6);
               const float crest = std::clamp((n - 0.62f) * 8.0f, 0.0f, 1.0f);
               return glm::mix(glm::mix(Hex(0x2E9BD6), Hex(0x45B1E8), n), Hex(0xDFF6FF), crest * 0.8f);
           });
    return MakeImage("Textures/Water.png", c, "Water, tiling: blue with light wave crests");
}

ArtImage Sky() {
    Canvas c(16, 256, 1);
    c.Fill([](glm::vec2) { return -1.0f; },
           [](glm::vec2 p) {
               const float t = p.y / 256.0f;
               return t < 0.55f ? glm::mix(Hex(0x6EC6FF), Hex(0xD8F1FF), t / 0.55f)
                                : glm::mix(Hex(0xBFE7C4), Hex(0x7CC47F), (t - 0.55f) / 0.45f);
           });
    return MakeImage("Textures/SkyGround.png", c,
                     "Background gradient: sky blue at the top to meadow green at the bottom");
}

} // namespace

ArtImage MakeImage(const std::string& file, const Canvas& canvas, const std::string& description) {
    return {file, canvas.Width(), canvas.Height(), canvas.Resolve(), description, {}};
}

std::vector<ArtImage> BuildTextures() {
    std::vector<ArtImage> images;
    images.push_back(Palette());
    images.push_back(BlossomPalette());
    images.push_back(HoleAtlas("HoleRock", true, ROCKY, 11,
                               "Hole family 1, rock layer: a rim of turned earth, grey stones, dark pit"));
    images.push_back(HoleAtlas("HoleLeaf", false, ROCKY, 12,
                               "Hole family 1, leaf layer: grass tufts on the rim, thinning as it is dug"));
    images.push_back(HoleAtlas("HoleRock2", true, CLAY, 21,
                               "Hole family 2, rock layer: clay rim, pale pebbles, dark pit"));
    images.push_back(HoleAtlas("HoleLeaf2", false, CLAY, 22,
                               "Hole family 2, leaf layer: fallen autumn leaves on the rim, thinning as it is dug"));
    images.push_back(Puff("DustPuff", {0.97f, 0.9f, 0.7f}, {0.8f, 0.62f, 0.35f}, 3,
                          "Dig dust puff, sand coloured, soft edges"));
    images.push_back(Puff("SmokePuff", {1.0f, 1.0f, 1.0f}, {0.68f, 0.7f, 0.76f}, 4,
                          "Smoke puff, white to grey, soft edges"));
    images.push_back(Sparkle());
    images.push_back(LightRay());
    images.push_back(Water());
    images.push_back(Sky());
    return images;
}

} // namespace QuarnArt
