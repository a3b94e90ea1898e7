#include "engine/platform/Application.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/null/RecordingBackend.h"

#include <SDL.h>
#include <algorithm>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <charconv>

namespace Engine {

namespace {

// The whole text must be a number: "12x" fails, and so does empty text. `out` may already hold the
// 12 by then, so callers use it only on success.
bool ParseInt(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

Application::Application(AppOptions options) : m_Options(std::move(options)) {}

Application::~Application() {
    m_Renderer.reset(); // GL objects go before their context
    m_Audio.reset();
    m_Window.reset();
    // Set only once SDL_Init has succeeded, so headless runs never call SDL_Quit.
    if (m_SdlStarted) {
        SDL_Quit();
    }
}

// Options read before a bad argument stay changed, so the caller should drop them when this
// returns false.
bool Application::ParseArguments(int argc, const char* const* argv, AppOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            // hasValue is tested first, so ++i can't step past the last argument; it also makes
            // the loop skip the value.
            if (!hasValue || !ParseInt(argv[++i], options.frames) || options.frames < 1) {
                error = "--frames needs a whole number of frames, 1 or more";
                return false;
            }
        } else if (arg == "--size") {
            const std::string value = hasValue ? argv[++i] : "";
            const size_t x = value.find('x');
            int w = 0;
            int h = 0;
            // A missing 'x' must be caught first, as npos + 1 wraps to 0. "540x1140" splits into
            // 540 and 1140; "540x1140x2" fails because ParseInt refuses the rest.
            if (x == std::string::npos || !ParseInt(value.substr(0, x), w) ||
                !ParseInt(value.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT in pixels, for example 540x1140";
                return false;
            }
            options.width = w;
            options.height = h;
        } else if (arg == "--screenshot") {
            if (!hasValue) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshotPath = argv[++i];
        } else {
            error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    return true;
}

bool Application::Start() {
    Screen::SetResolution(m_Options.width, m_Options.height, false);
    if (!UsesWindow()) {
        // Only the frame's figures: nothing reads a headless game's draw records.
        m_Renderer = std::make_unique<Renderer>(std::make_unique<RecordingBackend>(false));
        m_Audio = std::make_unique<AudioSystem>(std::make_unique<SilentAudioDevice>());
        return true;
    }
    if (IsOffscreen()) {
        // No display needed: SDL's off-screen driver with a software GL context.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (IsOffscreen() ? 0 : SDL_INIT_AUDIO);
    if (SDL_Init(systems) != 0) {
        Log::Error("Can't start SDL: {}", SDL_GetError());
        return false;
    }
    m_SdlStarted = true;
    WindowSettings settings;
    settings.title = m_Options.title;
    settings.width = m_Options.width;
    settings.height = m_Options.height;
    settings.hidden = IsOffscreen();
    settings.fitDisplay = m_Options.fitDisplay;
    settings.fullscreen = m_Options.fullscreen;
#ifdef __EMSCRIPTEN__
    settings.vsync = false; // the animation frame paces the browser's loop already
#else
    settings.vsync = !IsOffscreen();
#endif
    m_Window = Window::Open(settings);
    if (!m_Window) {
        return false;
    }
    m_Pump = std::make_unique<SdlEventPump>();
    if (!IsOffscreen()) {
        m_Pump->onPause = [this](bool paused) { OnPause(paused); };
        m_Pump->onBack = [this] {
            if (m_BackHook) {
                m_BackHook();
            }
        };
        m_Pump->onToggleFullscreen = [this] { m_Window->ToggleFullscreen(); };
    }
    SyncScreenSize();
    m_Renderer = std::make_unique<Renderer>(std::make_unique<GlBackend>());
    if (!IsOffscreen()) {
        // A window draws the scene at what its frame rate allows; screenshots at full size.
        m_Renderer->GetRenderScale().SetDynamic(true);
#ifdef __EMSCRIPTEN__
        // A phone's browser hands us its full device resolution: more pixels than its GPU fills
        // at a steady rate for a scene nobody looks at from closer than an arm's length.
        m_Renderer->GetRenderScale().SetPixelCap(PHONE_SCENE_PIXELS);
#endif
    }
    std::unique_ptr<AudioDevice> device;
    if (!IsOffscreen()) {
        device = SdlAudioDevice::Open();
    }
    m_Audio = std::make_unique<AudioSystem>(std::move(device));
    return true;
}

void Application::SetWindowIcon(const std::vector<uint8_t>& rgba, int width, int height) {
    if (m_Window && !IsOffscreen() && rgba.size() >= static_cast<size_t>(width) * height * 4) {
        m_Window->SetIcon(rgba.data(), width, height);
    }
}

// Keeps window and screen the same size in both directions. The last drawable size tells who
// changed: if the drawable differs from it, the window did; if only Screen differs, the game did.
// When both changed, the window wins.
void Application::SyncScreenSize() {
    const glm::ivec2 win = m_Window->GetWindowSize();
    const glm::ivec2 px = m_Window->GetDrawableSize();
    m_Pump->SetSizes(win.x, win.y, px.x, px.y);
#ifdef __EMSCRIPTEN__
    // Must run before m_LastWidth and m_LastHeight are updated below, or a resize would go
    // unnoticed. With a window 400 wide and a drawable 800 wide, a left inset of 20 becomes 40.
    if (m_PageInsetsChanged || px.x != m_LastWidth || px.y != m_LastHeight) {
        m_PageInsetsChanged = false;
        const float sx = win.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
        const float sy = win.y > 0 ? static_cast<float>(px.y) / static_cast<float>(win.y) : 1.0f;
        Screen::SetSimulatedInsets(m_PageInsets[0] * sx, m_PageInsets[1] * sx, m_PageInsets[2] * sy,
                                   m_PageInsets[3] * sy);
    }
#endif
    if (px.x != m_LastWidth || px.y != m_LastHeight) {
        // The window changed (or was just opened): the screen follows it.
        m_LastWidth = px.x;
        m_LastHeight = px.y;
        Screen::SetResolution(px.x, px.y, false);
    } else if (Screen::GetWidth() != px.x || Screen::GetHeight() != px.y) {
        // The game asked for another resolution: the window follows it.
        m_Window->SetDrawableSize(Screen::GetWidth(), Screen::GetHeight());
        // Reading the size back keeps the next call from taking this resize for one made from
        // outside.
        const glm::ivec2 now = m_Window->GetDrawableSize();
        m_LastWidth = now.x;
        m_LastHeight = now.y;
    }
}

void Application::OnPause(bool paused) {
    m_Paused = paused;
    m_Renderer->SetDrawingEnabled(!paused);
    m_Audio->SetPaused(paused);
    Runtime::SendApplicationPause(paused);
}

bool Application::WriteScreenshot() {
    std::vector<uint8_t> pixels;
    int w = 0;
    int h = 0;
    if (!m_Renderer->GetBackend().ReadFramePixels(pixels, w, h)) {
        Log::Error("Can't read the frame back for '{}'", m_Options.screenshotPath);
        return false;
    }
    if (!WritePng(m_Options.screenshotPath, pixels, w, h)) {
        return false;
    }
    Log::Info("Wrote {} ({}x{})", m_Options.screenshotPath, w, h);
    return true;
}

bool Application::RunFrame() {
    if (m_QuitRequested || (m_FrameLimit >= 0 && m_Frame >= m_FrameLimit)) {
        return false;
    }
    if (m_Pump) {
        if (!m_Pump->Poll()) {
            return false;
        }
        if (m_Paused) {
#ifndef __EMSCRIPTEN__
            // In the background: no frames, no drawing; wake up for events only. (The browser
            // stops animation frames of a hidden page on its own.)
            SDL_WaitEventTimeout(nullptr, 100);
#endif
            m_LastCounter = SDL_GetPerformanceCounter();
            return true;
        }
        SyncScreenSize();
    }
    float delta = m_Options.fixedStep;
    if (!UsesFixedStep()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        delta = static_cast<float>(static_cast<double>(now - m_LastCounter) /
                                   static_cast<double>(SDL_GetPerformanceFrequency()));
        m_LastCounter = now;
        m_Renderer->GetRenderScale().AddFrame(delta);
        // Slow frames run all their steps, so the game keeps real time; a long stall must not
        // throw it forward.
        delta = std::clamp(delta, 0.0f, SimulationClock::MAX_FRAME);
    }
    const int steps = m_Clock.Advance(delta);
    for (int i = 0; i < steps; ++i) {
        if (m_FrameHook && !m_FrameHook(SimulationClock::STEP)) {
            return false;
        }
        Runtime::Tick(SimulationClock::STEP, i + 1 == steps);
    }
    ++m_Frame;
    if (steps == 0) {
        // A screen faster than the game's steps: nothing moved, so nothing to show.
#ifndef __EMSCRIPTEN__
        if (m_Window && !IsOffscreen()) {
            SDL_Delay(1);
        }
#endif
        return true;
    }
    if (m_Window && !IsOffscreen()) {
        m_Window->Present();
    }
    return true;
}

int Application::Finish() {
    int code = 0;
    // The picture is taken before the quit message, so nothing the game does on quitting can show
    // in it. A failed screenshot turns the exit code into 1.
    if (IsOffscreen() && !WriteScreenshot()) {
        code = 1;
    }
    Runtime::SendApplicationQuit();
    return code;
}

#ifdef __EMSCRIPTEN__
namespace {
// The application whose frames the page runs; the page's calls reach it through this.
Application* s_BrowserApplication = nullptr;
} // namespace

void Application::OnPageHidden() {
    // The game saves what is dirty now: the page may never get another frame.
    if (m_Pump) {
        m_Pump->SetPaused(true);
    }
}

void Application::SetPageSafeArea(float left, float right, float top, float bottom) {
    // Negative insets count as 0. The order left, right, top, bottom is the one SyncScreenSize
    // reads.
    m_PageInsets[0] = std::max(0.0f, left);
    m_PageInsets[1] = std::max(0.0f, right);
    m_PageInsets[2] = std::max(0.0f, top);
    m_PageInsets[3] = std::max(0.0f, bottom);
    // Only marked here; the next SyncScreenSize scales the insets, as it has the sizes for that.
    m_PageInsetsChanged = true;
}

// Static with a void pointer because emscripten calls back a plain function. The loop is cancelled
// before Finish so no further frame follows, and the exit code has nobody to go to.
void Application::BrowserFrame(void* app) {
    auto* self = static_cast<Application*>(app);
    if (!self->RunFrame()) {
        emscripten_cancel_main_loop();
        self->Finish();
    }
}
#endif

int Application::Run() {
    m_Frame = 0;
    m_FrameLimit = m_Options.frames;
    // A fixed-step run with neither limit nor hook might never end, so it gets 1 frame off screen
    // or 60 headless.
    if (m_FrameLimit < 0 && UsesFixedStep() && !m_FrameHook) {
        m_FrameLimit = IsOffscreen() ? 1 : 60;
    }
    // Taken here so that time spent between Start and Run doesn't count as part of the first
    // frame. Headless runs have a fixed delta and don't need it.
    m_LastCounter = UsesWindow() ? SDL_GetPerformanceCounter() : 0;
#ifdef __EMSCRIPTEN__
    if (!UsesFixedStep()) {
        // The browser owns the loop: one frame per animation frame. This never returns; the
        // application and everything above it on the stack stay alive for the page's life.
        s_BrowserApplication = this;
        // A rate of 0 selects the browser's animation frames, and the final true leaves Run by an
        // exception, so the loop below isn't reached.
        emscripten_set_main_loop_arg(&Application::BrowserFrame, this, 0, true);
    }
#endif
    while (RunFrame()) {
    }
    return Finish();
}

} // namespace Engine

#ifdef __EMSCRIPTEN__
extern "C" {
// The page calls this by name: extern "C" keeps the name plain and the macro keeps the linker from
// dropping it. Until Run has set the pointer, the call does nothing.
EMSCRIPTEN_KEEPALIVE void quarn_page_hidden() {
    if (Engine::s_BrowserApplication) {
        Engine::s_BrowserApplication->OnPageHidden();
    }
}

// Insets arriving before Run has set the pointer are dropped, not kept for later.
EMSCRIPTEN_KEEPALIVE void quarn_set_safe_area(float left, float right, float top, float bottom) {
    if (Engine::s_BrowserApplication) {
        Engine::s_BrowserApplication->SetPageSafeArea(left, right, top, bottom);
    }
}
}
#endif
