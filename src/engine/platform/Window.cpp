#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>

namespace Engine {

glm::ivec2 FitWindowSize(glm::ivec2 wanted, glm::ivec2 usable) {
    if (wanted.x <= 0 || wanted.y <= 0 || usable.x <= 0 || usable.y <= 0) {
        return wanted;
    }
    const double scale = std::min({1.0, 0.9 * usable.y / wanted.y, static_cast<double>(usable.x) / wanted.x});
    return {std::max(1, static_cast<int>(wanted.x * scale)), std::max(1, static_cast<int>(wanted.y * scale))};
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
#ifdef __EMSCRIPTEN__
    // GLES 3.0, which the browser serves as WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    flags |= settings.fullscreen && !settings.hidden ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    glm::ivec2 size(settings.width, settings.height);
    SDL_Rect usable{};
    if (settings.fitDisplay && !settings.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = FitWindowSize(size, {usable.w, usable.h});
    }
    std::unique_ptr<Window> window(new Window());
    window->m_Window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window->m_Window) {
        Log::Error("Can't open a window: {}", SDL_GetError());
        return nullptr;
    }
    window->m_Context = SDL_GL_CreateContext(window->m_Window);
    if (!window->m_Context) {
        Log::Error("Can't create an OpenGL 3.3 context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->m_Window, window->m_Context);
    if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        Log::Warning("No vsync: {}", SDL_GetError());
    }
    return window;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (m_Context) {
        SDL_GL_DeleteContext(m_Context);
    }
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
    }
}

void Window::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(m_Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning("Can't switch full screen: {}", SDL_GetError());
    }
}

void Window::SetIcon(const uint8_t* rgba, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("Can't make the window's icon: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(m_Window, surface);
    SDL_FreeSurface(surface);
}

void Window::Present() {
    SDL_GL_SwapWindow(m_Window);
}

glm::ivec2 Window::GetWindowSize() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(m_Window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::GetDrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(m_Window, &size.x, &size.y);
    return size;
}

void Window::SetDrawableSize(int width, int height) {
    const glm::ivec2 win = GetWindowSize();
    const glm::ivec2 px = GetDrawableSize();
    // Pixels per window unit, or 1 when a size is 0, to avoid dividing by zero. With 1080 pixels
    // across 540 units it is 2, so a request for 1081 pixels gives int(540.5 + 0.5) = 541 units.
    const float sx = win.x > 0 && px.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
    const float sy = win.y > 0 && px.y > 0 ? static_cast<float>(px.y) / static_cast<float>(win.y) : 1.0f;
    SDL_SetWindowSize(m_Window, static_cast<int>(static_cast<float>(width) / sx + 0.5f),
                      static_cast<int>(static_cast<float>(height) / sy + 0.5f));
}

} // namespace Engine
