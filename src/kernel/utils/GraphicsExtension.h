#pragma once

namespace Engine {
class Graphic;
}

namespace Kernel {

// Colour helpers on UI graphics.
struct GraphicsExtension {
    // Sets the alpha of the graphic's colour, keeping red, green and blue.
    static void SetAlpha(Engine::Graphic* graphic, float alpha);
};

} // namespace Kernel
