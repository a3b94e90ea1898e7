#include "AppIcons.h"

#include <algorithm>
#include <cmath>

// The app's icon: a sandy island in the sea, a shovel stuck in its sand pile and a gold coin in
// the sky, drawn in a 512-unit design square and scaled to each size a phone asks for.
namespace QuarnArt {
namespace {

constexpr uint32_t OUTLINE = 0x3B2A4A;
constexpr float DESIGN = 512.0f;

// Draws the icon on a canvas of `size` pixels. A maskable icon fills the square to its edges
// and keeps its picture in the middle 80 %, which every launcher's mask leaves uncut; the plain
// one has rounded corners of its own.
void DrawIcon(Canvas& c, int size, bool maskable) {
    const float k = static_cast<float>(size) / DESIGN * (maskable ? 0.8f : 1.0f);
    const glm::vec2 middle(static_cast<float>(size) * 0.5f);
    // Output pixel to design units, and design distances back to pixels.
    const auto at = [=](glm::vec2 p) { return (p - middle) / k + glm::vec2(DESIGN * 0.5f); };
    const auto fill = [&](auto&& shape, glm::vec4 colour) {
        c.FillColour([&](glm::vec2 p) { return shape(at(p)) * k; }, colour);
    };
    const auto line = [&](auto&& shape, float width) {
        fill([&](glm::vec2 d) { return shape(d) - width; }, Hex(OUTLINE));
    };

    // Sky over sea, to the edges for a maskable icon, else in a rounded square.
    const float edge = maskable ? 1e4f : 0.0f;
    const auto square = [edge](glm::vec2 d) {
        return Sdf::RoundBox(d, {256, 256}, glm::vec2(256 + edge), edge > 0 ? 0.0f : 96.0f);
    };
    c.Fill([&](glm::vec2 p) { return square(at(p)) * k; },
           [&](glm::vec2 p) {
               const float y = at(p).y;
               return y < 300 ? glm::mix(Hex(0xA8E0F7), Hex(0x7CC4E8), std::clamp(y / 300.0f, 0.0f, 1.0f))
                              : glm::mix(Hex(0x3A9FD6), Hex(0x2678B0),
                                         std::clamp((y - 300) / 212.0f, 0.0f, 1.0f));
           });
    fill([&](glm::vec2 d) { return std::max(square(d), std::abs(d.y - 304) - 3.0f); }, Hex(0xFFFFFF, 0.5f));

    // The island: a flat sand ellipse with a darker shore and a pile of sand on it.
    const auto island = [](glm::vec2 d) {
        const glm::vec2 q = (d - glm::vec2(256, 356)) / glm::vec2(200, 64);
        return (glm::length(q) - 1.0f) * 64.0f;
    };
    line(island, 8);
    fill(island, Hex(0xE0B25A));
    fill([&](glm::vec2 d) { return island(d + glm::vec2(0, 10)) + 4.0f; }, Hex(0xF3D27A));
    const auto pile = [](glm::vec2 d) { return std::max(Sdf::Circle(d, {300, 372}, 96), d.y - 340.0f); };
    fill([](glm::vec2 d) { return std::max(Sdf::Circle(d, {300, 372}, 104), d.y - 340.0f); }, Hex(OUTLINE));
    fill(pile, Hex(0xF3D27A));
    fill([](glm::vec2 d) { return std::max(Sdf::Circle(d, {286, 362}, 70), d.y - 306.0f); }, Hex(0xFFE9A8));

    // The shovel: a wooden handle with a grip, the blade half in the pile.
    const auto handle = [](glm::vec2 d) { return Sdf::Segment(d, {176, 96}, {244, 252}, 13); };
    const auto grip = [](glm::vec2 d) { return Sdf::Segment(d, {148, 104}, {204, 80}, 13); };
    line(handle, 7);
    line(grip, 7);
    fill(handle, Hex(0xA9713F));
    fill(grip, Hex(0x8A5A30));
    const std::vector<glm::vec2> blade{{214, 238}, {280, 210}, {312, 284}, {290, 330}, {248, 318}};
    const auto bladeShape = [&blade](glm::vec2 d) { return Sdf::Polygon(d, blade); };
    line(bladeShape, 8);
    fill(bladeShape, Hex(0xDCE3EC));
    fill([&](glm::vec2 d) { return std::max(bladeShape(d) + 10.0f, d.x - 262.0f); }, Hex(0xFFFFFF, 0.7f));
    // The blade's tip is buried: the pile's front goes over it again.
    fill(
        [](glm::vec2 d) {
            return std::max({Sdf::Circle(d, {300, 372}, 96), d.y - 340.0f, 300.0f - d.y});
        },
        Hex(0xF3D27A));

    // A gold coin with a star, up in the sky.
    const glm::vec2 coin(378, 150);
    line([coin](glm::vec2 d) { return Sdf::Circle(d, coin, 62); }, 8);
    fill([coin](glm::vec2 d) { return Sdf::Circle(d, coin, 62); }, Hex(0xF4B92E));
    fill([coin](glm::vec2 d) { return Sdf::Circle(d, coin, 48); }, Hex(0xFFE680));
    fill([coin](glm::vec2 d) { return Sdf::Polygon(d, Sdf::StarPoints(coin + glm::vec2(0, 3), 32, 14)); },
         Hex(0xE09F1F));
}

ArtImage Icon(const std::string& file, int size, bool maskable, const std::string& what) {
    Canvas c(size, size, 3);
    DrawIcon(c, size, maskable);
    return MakeImage(file, c, what);
}

} // namespace

std::vector<ArtImage> BuildAppIcons() {
    return {
        Icon("icon-192.png", 192, false, "The app's icon, 192 px"),
        Icon("icon-512.png", 512, false, "The app's icon, 512 px (install screens, splash)"),
        Icon("icon-maskable-192.png", 192, true,
             "The app's icon for launchers that cut their own shape, 192 px"),
        Icon("icon-maskable-512.png", 512, true,
             "The app's icon for launchers that cut their own shape, 512 px"),
        Icon("apple-touch-icon.png", 180, true,
             "The home-screen icon of phones that round it themselves, 180 px"),
        Icon("favicon-32.png", 32, false, "The browser tab's icon, 32 px"),
    };
}

} // namespace QuarnArt
