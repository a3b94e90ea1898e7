/*
 * Opens an SDL window with a current OpenGL context and reports its size in window units and in
 * pixels. Open works in a fixed order: attributes, window, context, swap interval, since each step
 * depends on the earlier ones. The object owns both handles, and its destructor releases whichever
 * exist, which also cleans up when Open gives up half way.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace Engine {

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
    // The constructor is private, so make_unique can't be used.
    std::unique_ptr<Window> window(new Window());
    window->m_Window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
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
    // The swap interval belongs to the current context, so this follows MakeCurrent. A refusal
    // only costs the vsync, and the window is still returned.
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
