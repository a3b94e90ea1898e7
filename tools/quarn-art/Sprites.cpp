#include "ArtImage.h"

#include <cmath>

// UI sprites: bold shapes with a dark outline and a top-lit gradient, readable on a phone.
namespace QuarnArt {
namespace {

constexpr uint32_t SPRITE_OUTLINE = 0x3B2A4A;
constexpr float LINE = 4.0f;

// Vertical gradient from `top` to `bottom` between the heights y0 and y1.
auto Gradient(uint32_t top, uint32_t bottom, float y0, float y1, float alpha = 1.0f) {
    // Captures by value, because the returned lambda is used after the parameters of this call are
    // gone.
    return [=](glm::vec2 p) {
        // The clamp holds the end colours above y0 and below y1. With y0 = 12 and y1 = 108, a
        // point at y = 60 gets an even mix. The two heights must differ, since their difference is
        // the divisor.
        return glm::mix(Hex(top, alpha), Hex(bottom, alpha), std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f));
    };
}

// Paints `shape` with an outline of `line` pixels round it and a gradient inside.
template <class Shape>
void Outlined(Canvas& c, Shape&& shape, uint32_t top, uint32_t bottom, float y0, float y1,
              float line = LINE) {
    c.FillColour([&](glm::vec2 p) { return shape(p) - line; }, Hex(SPRITE_OUTLINE));
    c.Fill(shape, Gradient(top, bottom, y0, y1));
}

// A soft white gloss over the upper part of a shape.
template <class Shape> void Gloss(Canvas& c, Shape&& shape, float yLimit, float alpha = 0.3f) {
    // Adding 5 pulls the gloss 5 px in from the edge, and the max cuts it off below yLimit. It has
    // to be painted after the fill it brightens.
    c.FillColour([&](glm::vec2 p) { return std::max(shape(p) + 5.0f, p.y - yLimit); }, Hex(0xFFFFFF, alpha));
}

// One width serves all four sides, so twice `border` must stay below the canvas's shorter side or
// no middle is left to stretch. The 64 px high bars use 28, which leaves 8 px.
ArtImage Sliced(const std::string& name, const Canvas& c, int border, const std::string& what) {
    ArtImage image = MakeImage("UI/Sprites/" + name + ".png", c, what);
    image.border = {border, border, border, border};
    return image;
}

// Keeps the empty border that MakeImage sets, so the image carries no slicing data.
ArtImage Icon(const std::string& name, const Canvas& c, const std::string& what) {
    return MakeImage("UI/Sprites/" + name + ".png", c, what);
}

ArtImage Button(const std::string& name, uint32_t top, uint32_t bottom, uint32_t lip) {
    Canvas c(256, 128);
    auto body = [](glm::vec2 p) { return Sdf::RoundBox(p, {128, 60}, {120, 50}, 34); };
    auto base = [](glm::vec2 p) { return Sdf::RoundBox(p, {128, 68}, {120, 50}, 34); };
    c.FillColour([&](glm::vec2 p) { return base(p) - LINE; }, Hex(SPRITE_OUTLINE));
    c.FillColour(base, Hex(lip));
    c.Fill(body, Gradient(top, bottom, 12, 108));
    Gloss(c, body, 52, 0.28f);
    return Sliced(name, c, 48, "Rounded button background, 9-slice");
}

ArtImage Coin() {
    Canvas c(128, 128);
    auto disc = [](glm::vec2 p) { return Sdf::Circle(p, {64, 64}, 54); };
    // The disc reaches from y = 10 to 118, which is also the gradient's range; the outline takes
    // it to 6 and 122, still inside the 128 px canvas.
    Outlined(c, disc, 0xFFE680, 0xE09F1F, 10, 118);
    c.FillColour([](glm::vec2 p) { return Sdf::Ring(p, {64, 64}, 36, 42); }, Hex(0xC98310));
    c.FillColour(
        [](glm::vec2 p) {
            return Sdf::Polygon(p, Sdf::StarPoints({64, 66}, 24, 10));
        },
        Hex(0xFFF3B0));
    // Painted last, so the gloss also lightens the ring and the star where they reach above y =
    // 40.
    Gloss(c, disc, 40, 0.25f);
    return Icon("Gold", c, "Gold coin icon");
}

// The game's icon (window, desktop menu): a sand island in the sea with a gold coin over it.
ArtImage AppIcon() {
    Canvas c(256, 256);
    auto tile = [](glm::vec2 p) { return Sdf::RoundBox(p, {128, 128}, {120, 120}, 52); };
    Outlined(c, tile, 0x7FD8F5, 0x1F6FB2, 8, 248, 6);
    // Wave lines across the sea.
    for (int i = 0; i < 3; ++i) {
        const float y = 196.0f + 18.0f * static_cast<float>(i);
        c.FillColour(
            [&](glm::vec2 p) {
                return std::max(std::abs(p.y - y - 4.0f * std::sin(p.x * 0.08f + static_cast<float>(i))) -
                                    2.5f,
                                tile(p) + 14.0f);
            },
            Hex(0xFFFFFF, 0.35f));
    }
    auto island = [](glm::vec2 p) {
        const glm::vec2 q = (p - glm::vec2(128, 190)) / glm::vec2(96, 86);
        return std::max(glm::length(q) - 1.0f, p.y - 190.0f) * 60.0f;
    };
    Outlined(c, island, 0xFBE9BE, 0xD2A257, 104, 190, 5);
    for (int i = 0; i < 12; ++i) {
        const glm::vec2 at(70.0f + 116.0f * Hash2(i, 0, 7), 140.0f + 40.0f * Hash2(i, 1, 7));
        c.FillColour([&](glm::vec2 p) { return std::max(Sdf::Circle(p, at, 5), island(p)); },
                     Hex(0xB07F3A, 0.7f));
    }
    Gloss(c, island, 140, 0.3f);
    auto coin = [](glm::vec2 p) { return Sdf::Circle(p, {168, 78}, 44); };
    Outlined(c, coin, 0xFFE680, 0xE09F1F, 34, 122, 5);
    c.FillColour([](glm::vec2 p) { return Sdf::Ring(p, {168, 78}, 29, 34); }, Hex(0xC98310));
    c.FillColour(
        [](glm::vec2 p) {
            return Sdf::Polygon(p, Sdf::StarPoints({168, 80}, 20, 8));
        },
        Hex(0xFFF3B0));
    Gloss(c, coin, 64, 0.25f);
    return Icon("AppIcon", c, "The game's icon: window, desktop menu and package");
}

ArtImage SandIcon() {
    Canvas c(128, 128);
    auto pile = [](glm::vec2 p) {
        // Maps an ellipse with half-axes 56 and 70 to the unit circle. Its centre lies on the base
        // line y = 104, so the half that is kept peaks at y = 34, where the gradient starts.
        const glm::vec2 q = (p - glm::vec2(64, 104)) / glm::vec2(56, 70);
        // The unit-circle distance is tiny compared with pixels, and the factor 50 brings it near
        // pixel scale for the outline and gloss. A 4 px outline becomes 4 / 50 = 0.08 units, about
        // 5.6 px at the peak and 4.5 px at the sides.
        return std::max(glm::length(q) - 1.0f, p.y - 104.0f) * 50.0f;
    };
    Outlined(c, pile, 0xF7E4B5, 0xC99A4B, 34, 104);
    for (int i = 0; i < 9; ++i) {
        const glm::vec2 at(40.0f + 48.0f * Hash2(i, 0, 4), 62.0f + 34.0f * Hash2(i, 1, 4));
        // The max with `pile` clips each grain at the pile's edge, so none spills over the outline
        // or the empty background.
        c.FillColour([&](glm::vec2 p) { return std::max(Sdf::Circle(p, at, 4), pile(p)); },
                     Hex(0xB07F3A, 0.8f));
    }
    Gloss(c, pile, 60, 0.3f);
    return Icon("Sand", c, "Sand pile icon");
}

ArtImage Star() {
    Canvas c(128, 128);
    // Computed once and captured by reference, since the shape function is called anew for each
    // point tested.
    const auto points = Sdf::StarPoints({64, 68}, 58, 26);
    // Pulls the fill 2 px inside the polygon, so the 4 px outline reaches just 2 px beyond it.
    auto star = [&](glm::vec2 p) { return Sdf::Polygon(p, points) + 2.0f; };
    Outlined(c, star, 0xFFE066, 0xF77F00, 14, 118);
    Gloss(c, star, 56, 0.3f);
    return Icon("LevelStar", c, "Level star");
}

ArtImage BarFrame() {
    Canvas c(256, 64);
    auto frame = [](glm::vec2 p) { return Sdf::RoundBox(p, {128, 32}, {122, 26}, 26); };
    c.FillColour([&](glm::vec2 p) { return frame(p) - LINE; }, Hex(SPRITE_OUTLINE));
    c.FillColour(frame, Hex(0x2B2D42, 0.85f));
    c.FillColour([](glm::vec2 p) { return Sdf::RoundBox(p, {128, 34}, {114, 18}, 18); }, Hex(0x1A1B2A, 0.9f));
    return Sliced("ExpBarFrame", c, 28, "Experience bar frame (dark track), 9-slice");
}

ArtImage BarFill() {
    Canvas c(256, 64);
    auto fill = [](glm::vec2 p) { return Sdf::RoundBox(p, {128, 34}, {114, 18}, 18); };
    // The range 16 to 52 is the bar's own height, 34 plus and minus 18. There is no outline here
    // because the frame supplies it.
    c.Fill(fill, Gradient(0xB5E61D, 0x4CAF50, 16, 52));
    Gloss(c, fill, 30, 0.35f);
    return Sliced("ExpBarFill", c, 28, "Experience bar fill (green), 9-slice; sits inside the frame");
}

ArtImage TopBar() {
    Canvas c(256, 128);
    auto panel = [](glm::vec2 p) { return Sdf::RoundBox(p, {128, 64}, {122, 58}, 36); };
    // The white is filled across the whole panel and not as a ring, so it also shows through the
    // 0.82 alpha blue above and lightens it.
    c.FillColour([&](glm::vec2 p) { return panel(p) - LINE; }, Hex(0xFFFFFF, 0.9f));
    c.Fill(panel, Gradient(0x3A4A8C, 0x24305E, 6, 122, 0.82f));
    return Sliced("TopBar", c, 42, "Top-bar panel: rounded translucent blue with a white edge, 9-slice");
}

ArtImage Window() {
    Canvas c(256, 256);
    auto panel = [](glm::vec2 p) { return Sdf::RoundBox(p, {128, 128}, {120, 120}, 40); };
    c.FillColour([&](glm::vec2 p) { return panel(p) - 6.0f; }, Hex(SPRITE_OUTLINE));
    c.FillColour(panel, Hex(0xC99A4B));
    c.Fill(
        [](glm::vec2 p) {
            return Sdf::RoundBox(p, {128, 126}, {110, 110}, 32);
        },
        Gradient(0xFFF8E6, 0xF7E4B5, 16, 240));
    return Sliced("Panel", c, 64, "Window background: cream with a sand-brown frame, 9-slice");
}

// A list row: a white card with a soft sand edge and a darker lip below, on the cream window.
ArtImage Card() {
    Canvas c(128, 128);
    auto lip = [](glm::vec2 p) { return Sdf::RoundBox(p, {64, 68}, {58, 56}, 28); };
    auto card = [](glm::vec2 p) { return Sdf::RoundBox(p, {64, 62}, {58, 56}, 28); };
    // Goes first so the card can cover it. The lip ends at y = 124 and the card's edge at 118 + 3
    // = 121, which leaves 3 px of lip showing below.
    c.FillColour(lip, Hex(0xE2C48E));
    c.FillColour([&](glm::vec2 p) { return card(p) - 3.0f; }, Hex(0xD8B57A));
    c.Fill(card, Gradient(0xFFFFFF, 0xFFF6E2, 6, 118));
    return Sliced("Card", c, 44, "List row card: white with a sand edge and lip, 9-slice");
}

ArtImage Close() {
    Canvas c(128, 128);
    auto disc = [](glm::vec2 p) { return Sdf::Circle(p, {64, 64}, 52); };
    Outlined(c, disc, 0xFF6B6B, 0xC92A3A, 12, 116);
    auto cross = [](glm::vec2 p) {
        return std::min(Sdf::Segment(p, {44, 44}, {84, 84}, 9), Sdf::Segment(p, {84, 44}, {44, 84}, 9));
    };
    c.FillColour(cross, Hex(0xFFFFFF));
    // White gloss over the white cross changes nothing, so painting it last affects the red alone.
    Gloss(c, disc, 40, 0.2f);
    return Icon("Close", c, "Close button: red disc with a white cross");
}

ArtImage JoystickBase() {
    Canvas c(256, 256);
    c.FillColour([](glm::vec2 p) { return Sdf::Circle(p, {128, 128}, 124); }, Hex(0xFFFFFF, 0.22f));
    // Translucent layers add up: over the 0.22 disc, this 0.75 ring ends at an alpha of about 0.8,
    // and the 0.3 ring below at about 0.45.
    c.FillColour([](glm::vec2 p) { return Sdf::Ring(p, {128, 128}, 112, 124); }, Hex(0xFFFFFF, 0.75f));
    c.FillColour([](glm::vec2 p) { return Sdf::Ring(p, {128, 128}, 60, 64); }, Hex(0xFFFFFF, 0.3f));
    return Icon("JoystickBase", c, "Joystick base: translucent disc with a bright ring");
}

ArtImage JoystickKnob() {
    Canvas c(128, 128);
    auto knob = [](glm::vec2 p) { return Sdf::Circle(p, {64, 64}, 56); };
    // A shadow slightly larger and 4 px lower than the knob. It ends at y = 126 against the knob's
    // 120, while at the top the knob hides it.
    c.FillColour([](glm::vec2 p) { return Sdf::Circle(p, {64, 68}, 58); }, Hex(0x000000, 0.2f));
    c.Fill(knob, Gradient(0xFFFFFF, 0xC9D6E8, 8, 120));
    c.FillColour([](glm::vec2 p) { return Sdf::Ring(p, {64, 64}, 30, 34); }, Hex(0x9FB3CC, 0.6f));
    return Icon("JoystickKnob", c, "Joystick knob: white shaded disc");
}

ArtImage JoystickArrow() {
    Canvas c(64, 64);
    // Four points in spite of the name: the third is a notch 10 px above the two rear corners,
    // which makes an arrowhead. The tip has the smallest y, so it points up.
    const std::vector<glm::vec2> tri = {{32, 6}, {58, 46}, {32, 36}, {6, 46}};
    c.FillColour([&](glm::vec2 p) { return Sdf::Polygon(p, tri); }, Hex(0xFFFFFF, 0.9f));
    return Icon("JoystickArrow", c, "Joystick direction arrow, pointing up (rotate to the drag direction)");
}

// The upgrade form cuts its icons as 100x100 sprites.
constexpr int UPGRADE_ICON_SIZE = 100;

// `image` scaled down to `size` x `size` by averaging the area each new pixel covers
// (premultiplied, so transparent edges don't darken).
ArtImage Shrunk(ArtImage image, int size) {
    const int w = image.width, h = image.height;
    // Source pixels per target pixel, 128 / 100 = 1.28 for the upgrade icons. `size` must be above
    // zero.
    const float sx = static_cast<float>(w) / static_cast<float>(size);
    const float sy = static_cast<float>(h) / static_cast<float>(size);
    std::vector<uint8_t> out(static_cast<size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0);
            float area = 0;
            const float x0 = static_cast<float>(x) * sx, x1 = x0 + sx;
            const float y0 = static_cast<float>(y) * sy, y1 = y0 + sy;
            // Visits each source row the target pixel touches, even partly. The min with `h` stops
            // a y1 rounded slightly above the image height from reading one row too far.
            for (int v = static_cast<int>(y0); v < std::min(h, static_cast<int>(std::ceil(y1))); ++v) {
                const float wy =
                    std::min(y1, static_cast<float>(v + 1)) - std::max(y0, static_cast<float>(v));
                for (int u = static_cast<int>(x0); u < std::min(w, static_cast<int>(std::ceil(x1))); ++u) {
                    // Width of the overlap between source column u and the target pixel. For x = 1
                    // the span is 1.28 to 2.56, so column 1 weighs 0.72 and column 2 weighs 0.56,
                    // together 1.28.
                    const float wx =
                        std::min(x1, static_cast<float>(u + 1)) - std::max(x0, static_cast<float>(u));
                    const uint8_t* p = &image.rgba[static_cast<size_t>((v * w + u) * 4)];
                    const float a = p[3] / 255.0f;
                    sum += glm::vec4(p[0] * a, p[1] * a, p[2] * a, p[3]) * (wx * wy);
                    area += wx * wy;
                }
            }
            // Divides by the area actually summed and not by sx * sy, so a window cut short at the
            // image edge still gives a true average.
            sum /= area;
            const float a = sum.a / 255.0f;
            uint8_t* q = &out[static_cast<size_t>((y * size + x) * 4)];
            for (int k = 0; k < 3; ++k) {
                // Turns the colour back to straight alpha: opaque red beside a clear pixel
                // averages to 127.5 at half alpha, and dividing restores 255. A fully clear pixel
                // is written as black to avoid dividing by zero. Adding 0.5 after the clamp rounds
                // to nearest without passing 255.
                q[k] = static_cast<uint8_t>(std::clamp(a > 0 ? sum[k] / a : 0.0f, 0.0f, 255.0f) + 0.5f);
            }
            q[3] = static_cast<uint8_t>(std::clamp(sum.a, 0.0f, 255.0f) + 0.5f);
        }
    }
    // Size and pixels must change together; the file name, description and border carry over from
    // the source image.
    image.width = image.height = size;
    image.rgba = std::move(out);
    return image;
}

// A worker's head in an orange hard hat, in the lower right of an upgrade badge.
void WorkerBadge(Canvas& c) {
    const glm::vec2 at(98, 98);
    c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, at, 24) - LINE; }, Hex(SPRITE_OUTLINE));
    c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, at, 24); }, Hex(0xFFFFFF));
    c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, at + glm::vec2(0, 4), 13) - 3.0f; },
                 Hex(SPRITE_OUTLINE));
    c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, at + glm::vec2(0, 4), 13); }, Hex(0xFFCBA4));
    auto hat = [&](glm::vec2 p) {
        return std::max(Sdf::Circle(p, at + glm::vec2(0, 0), 15), p.y - (at.y - 1));
    };
    c.FillColour([&](glm::vec2 p) { return hat(p) - 3.0f; }, Hex(SPRITE_OUTLINE));
    c.FillColour(hat, Hex(0xFF8C42));
}

// Round badge behind the upgrade icons.
void Badge(Canvas& c, uint32_t top, uint32_t bottom) {
    auto disc = [](glm::vec2 p) { return Sdf::Circle(p, {64, 64}, 56); };
    Outlined(c, disc, top, bottom, 8, 120);
}

ArtImage Upgrade(int type) {
    Canvas c(128, 128);
    const uint32_t badges[9][2] = {{0x7CC4FF, 0x3A86FF}, {0xFF9AA2, 0xE63946}, {0x9BE7A5, 0x2A9D8F},
                                   {0xFFC48C, 0xF77F00}, {0xE7D3A8, 0xC99A4B}, {0xD0B3F5, 0x9B5DE5},
                                   {0xA8E27C, 0x3E8E41}, {0x8ED6FC, 0x1D83C4}, {0xFFE680, 0xE09F1F}};
    Badge(c, badges[type - 1][0], badges[type - 1][1]);
    const glm::vec4 white = Hex(0xFFFFFF), ink = Hex(SPRITE_OUTLINE);
    auto two = [&](auto&& shape, glm::vec4 colour) {
        c.FillColour([&](glm::vec2 p) { return shape(p) - 3.0f; }, ink);
        c.FillColour(shape, colour);
    };
    switch (type) {
    case 1: // dig power: a shovel
        two([](glm::vec2 p) { return Sdf::Segment(p, {86, 30}, {56, 74}, 5); }, Hex(0xA9713F));
        two([](glm::vec2 p) { return Sdf::Segment(p, {80, 26}, {94, 36}, 5); }, Hex(0xA9713F));
        two(
            [](glm::vec2 p) {
                return Sdf::RoundBox(glm::vec2(p.x * 0.8f + p.y * 0.6f, -p.x * 0.6f + p.y * 0.8f),
                                     glm::vec2(44 * 0.8f + 92 * 0.6f, -44 * 0.6f + 92 * 0.8f), {14, 20}, 8);
            },
            Hex(0xDCE3EC));
        break;
    case 2: // pickup radius: a magnet
        two([](glm::vec2 p) { return std::max(Sdf::Ring(p, {64, 60}, 16, 34), p.y - 60.0f); }, Hex(0xE63946));
        two([](glm::vec2 p) { return Sdf::RoundBox(p, {39, 78}, {9, 18}, 2); }, Hex(0xE63946));
        two([](glm::vec2 p) { return Sdf::RoundBox(p, {89, 78}, {9, 18}, 2); }, Hex(0xE63946));
        c.FillColour([](glm::vec2 p) { return Sdf::RoundBox(p, {39, 92}, {9, 6}, 1); }, Hex(0xDCE3EC));
        c.FillColour([](glm::vec2 p) { return Sdf::RoundBox(p, {89, 92}, {9, 6}, 1); }, Hex(0xDCE3EC));
        break;
    case 3: // worker speed: double chevron with speed lines
        for (float x : {50.0f, 74.0f}) {
            two(
                [x](glm::vec2 p) {
                    return std::min(Sdf::Segment(p, {x - 10, 40}, {x + 10, 64}, 7),
                                    Sdf::Segment(p, {x + 10, 64}, {x - 10, 88}, 7));
                },
                white);
        }
        break;
    case 4: // worker power: a hammer
        two([](glm::vec2 p) { return Sdf::Segment(p, {50, 94}, {74, 48}, 6); }, Hex(0xA9713F));
        two([](glm::vec2 p) { return Sdf::RoundBox(p, {76, 42}, {24, 12}, 4); }, Hex(0x9AA3AE));
        break;
    case 5: // worker bag: a sack with a plus
        two([](glm::vec2 p) { return Sdf::Circle(p, {60, 74}, 28); }, Hex(0xD4B483));
        two([](glm::vec2 p) { return Sdf::RoundBox(p, {60, 42}, {10, 6}, 3); }, Hex(0xC2A878));
        two(
            [](glm::vec2 p) {
                return std::min(Sdf::RoundBox(p, {92, 44}, {12, 4}, 2),
                                Sdf::RoundBox(p, {92, 44}, {4, 12}, 2));
            },
            white);
        break;
    case 6: // storage capacity: a warehouse
        two(
            [](glm::vec2 p) {
                return Sdf::Polygon(p, {{28, 58}, {64, 30}, {100, 58}, {100, 96}, {28, 96}});
            },
            Hex(0xF7E4B5));
        two(
            [](glm::vec2 p) {
                return Sdf::Polygon(p, {{22, 60}, {64, 26}, {106, 60}, {100, 66}, {64, 38}, {28, 66}});
            },
            Hex(0xA4262E));
        c.FillColour([](glm::vec2 p) { return Sdf::RoundBox(p, {64, 82}, {14, 14}, 2); }, Hex(0xA9713F));
        break;
    case 7: // worker count: two workers
        for (float x : {48.0f, 80.0f}) {
            two([x](glm::vec2 p) { return Sdf::Circle(p, {x, 48}, 12); }, Hex(0xFFCBA4));
            two(
                [x](glm::vec2 p) {
                    return std::max(Sdf::RoundBox(p, {x, 88}, {18, 24}, 14), p.y - 96.0f);
                },
                Hex(0xFF8C42));
            two(
                [x](glm::vec2 p) {
                    return std::max(Sdf::Circle(p, {x, 44}, 13), p.y - 42.0f);
                },
                Hex(0x1FA37A));
        }
        break;
    case 8: // generator speed: a stopwatch
        two([](glm::vec2 p) { return Sdf::Circle(p, {64, 70}, 30); }, white);
        two([](glm::vec2 p) { return Sdf::RoundBox(p, {64, 34}, {8, 5}, 2); }, white);
        c.FillColour(
            [](glm::vec2 p) {
                return std::min(Sdf::Segment(p, {64, 70}, {64, 50}, 3),
                                Sdf::Segment(p, {64, 70}, {78, 76}, 3));
            },
            ink);
        break;
    default: // generator capacity: a hopper full of sand
        two(
            [](glm::vec2 p) {
                return Sdf::Polygon(p, {{30, 52}, {98, 52}, {74, 92}, {54, 92}});
            },
            Hex(0x9AA3AE));
        two([](glm::vec2 p) { return std::max(Sdf::Circle(p, {64, 58}, 28), p.y - 50.0f); }, Hex(0xECC874));
        break;
    }
    // The workers' upgrades carry a little worker's head, so they read apart from the digger's.
    if (type >= 3 && type <= 5) {
        WorkerBadge(c);
    }
    const std::string what[9] = {
        "dig power (shovel)",         "pickup range (magnet)",       "worker speed (chevrons)",
        "worker power (hammer)",      "worker bag (sack and plus)",  "storage capacity (warehouse)",
        "worker count (two workers)", "generator speed (stopwatch)", "generator capacity (hopper)"};
    return Shrunk(MakeImage("UI/UpgradeIcon/" + std::to_string(type) + ".png", c,
                            "Upgrade icon, " + what[type - 1] + ", cut as a 100x100 sprite"),
                  UPGRADE_ICON_SIZE);
}

ArtImage CupIcon() {
    Canvas c(128, 128);
    // Here the cut keeps what lies below y = 20, which gives the bowl a flat rim; the circle's
    // lowest point, y = 72, overlaps the stem's top at 68.
    auto bowl = [](glm::vec2 p) { return std::max(Sdf::Circle(p, {64, 34}, 38), 20.0f - p.y); };
    auto handles = [](glm::vec2 p) {
        return std::min(Sdf::Ring(p, {28, 44}, 8, 14), Sdf::Ring(p, {100, 44}, 8, 14));
    };
    auto stem = [](glm::vec2 p) {
        return std::min(Sdf::RoundBox(p, {64, 80}, {7, 12}, 2), Sdf::RoundBox(p, {64, 104}, {28, 10}, 4));
    };
    // Joining the parts first gives one outline round the whole cup and one gradient from rim to
    // foot, with no dark lines where the parts meet.
    auto cup = [&](glm::vec2 p) { return std::min({bowl(p), handles(p), stem(p)}); };
    Outlined(c, cup, 0xFFE680, 0xE09F1F, 20, 114);
    Gloss(c, bowl, 40, 0.3f);
    return Icon("Cup", c, "Treasure icon: golden cup");
}

ArtImage CrownIcon() {
    Canvas c(128, 128);
    const std::vector<glm::vec2> crown = {{18, 96}, {14, 40},  {40, 64}, {64, 28},
                                          {88, 64}, {114, 40}, {110, 96}};
    auto shape = [&](glm::vec2 p) { return Sdf::Polygon(p, crown); };
    Outlined(c, shape, 0xFFE680, 0xE09F1F, 28, 96);
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 at(36.0f + 28.0f * static_cast<float>(i), 82.0f);
        c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, at, 7); }, Hex(i == 1 ? 0x3A86FF : 0xE63946));
    }
    for (glm::vec2 tip : {glm::vec2(14, 40), glm::vec2(64, 28), glm::vec2(114, 40)}) {
        c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, tip, 8) - LINE; }, Hex(SPRITE_OUTLINE));
        c.FillColour([&](glm::vec2 p) { return Sdf::Circle(p, tip, 8); }, Hex(0xFFF3B0));
    }
    return Icon("Crown", c, "Treasure icon: golden crown");
}

ArtImage BoatIcon() {
    Canvas c(128, 128);
    auto hull = [](glm::vec2 p) { return Sdf::Polygon(p, {{12, 78}, {116, 78}, {96, 104}, {30, 104}}); };
    auto sail = [](glm::vec2 p) { return Sdf::Polygon(p, {{66, 16}, {66, 70}, {104, 70}}); };
    auto sail2 = [](glm::vec2 p) { return Sdf::Polygon(p, {{60, 28}, {60, 70}, {30, 70}}); };
    Outlined(c, sail, 0xFFFFFF, 0xDCE3EC, 16, 70);
    // Uses the taller sail's gradient range, although this sail starts at y = 28, so both have the
    // same shade at the same height.
    Outlined(c, sail2, 0xFFFFFF, 0xDCE3EC, 16, 70);
    c.FillColour([](glm::vec2 p) { return Sdf::RoundBox(p, {63, 48}, {3, 32}, 1); }, Hex(0x6F4A2A));
    // Comes after the mast, whose foot reaches y = 80, so the hull's top edge at 78 hides it.
    Outlined(c, hull, 0xFF6B6B, 0xC92A3A, 78, 104);
    // A stripe between y = 83 and 89, kept 6 px inside the hull's edges. The hull starts at 78, so
    // that inset also trims the stripe's top to about 84.
    c.FillColour([&](glm::vec2 p) { return std::max(hull(p) + 6.0f, std::abs(p.y - 86.0f) - 3.0f); },
                 Hex(0xFFFFFF));
    return Icon("Boat", c, "Boat icon");
}

ArtImage GearIcon() {
    Canvas c(128, 128);
    // Eight rounded teeth round a wheel with a hole: the radius swells where the teeth stand.
    auto gear = [](glm::vec2 p) {
        const glm::vec2 d = p - glm::vec2(64, 64);
        const float r = glm::length(d);
        // Runs from 0 to 1 and peaks eight times per turn, once for each tooth.
        const float tooth = 0.5f + 0.5f * std::cos(8.0f * std::atan2(d.y, d.x));
        // Below 0.3 the radius stays at 40 and above 0.7 at 54, which gives flat valleys and tips
        // with smooth flanks between them.
        const float edge = 40.0f + 14.0f * glm::smoothstep(0.3f, 0.7f, tooth);
        // The second term cuts the hole of radius 17. Both are measured along the radius, so the 4
        // px outline takes the tips to 58 and narrows the hole to 13.
        return std::max(r - edge, 17.0f - r);
    };
    Outlined(c, gear, 0xFFFFFF, 0xC9D6E8, 10, 118);
    Gloss(c, gear, 50, 0.25f);
    return Icon("Gear", c, "Settings button: white gear");
}

} // namespace

std::vector<ArtImage> BuildSprites() {
    std::vector<ArtImage> sprites = {AppIcon(),
                                     Coin(),
                                     SandIcon(),
                                     Star(),
                                     BarFrame(),
                                     BarFill(),
                                     TopBar(),
                                     JoystickBase(),
                                     JoystickKnob(),
                                     JoystickArrow(),
                                     Button("ButtonGreen", 0x8EE06B, 0x4CAF50, 0x2E7D32),
                                     Button("ButtonYellow", 0xFFE066, 0xFFB703, 0xD98E04),
                                     Button("ButtonGrey", 0xDDE1E6, 0xA7AFB9, 0x7D8591),
                                     Window(),
                                     Card(),
                                     Close()};
    for (int type = 1; type <= 9; ++type) {
        sprites.push_back(Upgrade(type));
    }
    sprites.push_back(CupIcon());
    sprites.push_back(CrownIcon());
    sprites.push_back(BoatIcon());
    sprites.push_back(GearIcon());
    return sprites;
}

} // namespace QuarnArt
