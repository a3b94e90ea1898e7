#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

// How the game window opens.
struct WindowSettings {
    std::string title = "Quarn";
    int width = 540; // in window units; the drawable may have more pixels on high-DPI screens
    int height = 1140;
    bool resizable = true;
    bool hidden = false; // off-screen rendering
    bool vsync = true;
    bool fitDisplay = false; // shrink (keeping the aspect) to at most 90 % of the display's usable height
    bool fullscreen = false; // full screen at the desktop's resolution
};

// The window size that fits `usable` (the display's usable area, window units): at most 90 % of
// its height and all of its width, with the aspect of `wanted`; `wanted` when it fits already.
glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 usable);

// The SDL window with its OpenGL 3.3 core context. SDL's video must be initialised first.
class Window {
public:
    // Opens the window and makes its context current; null with an error logged when it can't.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the drawn frame (waits for the display's refresh with vsync).
    void Present();
    // Size in window units and in pixels.
    glm::ivec2 GetWindowSize() const;
    glm::ivec2 GetDrawableSize() const;
    // Resizes so that the drawable is about width x height pixels.
    void SetDrawableSize(int width, int height);
    SDL_Window* GetHandle() const { return m_Window; }
    // Between a window and full screen at the desktop's resolution.
    void ToggleFullscreen();
    // The window's icon from 8-bit RGBA pixels, row 0 at the top.
    void SetIcon(const uint8_t* rgba, int width, int height);

private:
    Window() = default;
    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
};

} // namespace Engine
