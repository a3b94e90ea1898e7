#pragma once

#include "engine/core/SimulationClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Renderer;
class AudioSystem;
class Window;
class SdlEventPump;

// How the program runs.
struct AppOptions {
    bool headless = false; // no window, no GL: draws are only recorded; fixed time step
    int frames = -1;       // stop after this many frames; -1: until quit (headless: 60)
    int width = 540;       // portrait by default
    int height = 1140;
    std::string screenshotPath;     // render off screen with fixed steps and write the last frame here
    float fixedStep = 1.0f / 60.0f; // the frame's length; the game itself steps 1/60 s
    std::string title = "Quarn";
    bool fitDisplay = false; // the window shrinks to fit the display, keeping its aspect
    bool fullscreen = false;
};

// The host of the frame loop: opens the window (or the off-screen or headless stand-in),
// owns the renderer and the audio system, pumps events and runs the game's steps
// (Runtime::Tick), as many a frame as the frame's time holds, drawing the last.
class Application {
public:
    // The most pixels the browser draws its 3D scene with (the UI keeps the full resolution).
    static constexpr long long PHONE_SCENE_PIXELS = 1000000;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Reads --headless, --frames N, --size WxH and --screenshot FILE; false with `error` set
    // for a bad or unknown argument.
    static bool ParseArguments(int argc, const char* const* argv, AppOptions& options, std::string& error);

    // Opens the window (or off-screen context) and makes the renderer; false when it can't.
    bool Start();
    // Runs frames until quit or the frame limit; returns the exit code. In the browser the
    // frames run on the page's animation frame instead and Run returns at once, for good.
    int Run();
    void RequestQuit() { m_QuitRequested = true; }
    // Called before every step of the game with the step's length; returning false ends the
    // run. With a hook set and no frame limit, fixed-step runs go on until the hook says stop.
    void SetFrameHook(std::function<bool(float delta)> hook) { m_FrameHook = std::move(hook); }
    // Called when the player presses Escape (or the back button).
    void SetBackHook(std::function<void()> hook) { m_BackHook = std::move(hook); }
    // The window's icon from 8-bit RGBA pixels, row 0 at the top; nothing without a window.
    void SetWindowIcon(const std::vector<uint8_t>& rgba, int width, int height);

    Renderer& GetRenderer() { return *m_Renderer; }
    AudioSystem& GetAudio() { return *m_Audio; }
    const AppOptions& GetOptions() const { return m_Options; }

private:
    bool UsesWindow() const { return !m_Options.headless || IsOffscreen(); }
    bool IsOffscreen() const { return !m_Options.screenshotPath.empty(); }
    void SyncScreenSize();
    void OnPause(bool paused);
    bool WriteScreenshot();
    // One turn of the frame loop; false when the run is over.
    bool RunFrame();
    // Ends the run: the screenshot, the quit message; returns the exit code.
    int Finish();
    bool UsesFixedStep() const { return !UsesWindow() || IsOffscreen(); }
#ifdef __EMSCRIPTEN__
    static void BrowserFrame(void* app);

public:
    // The page's calls (web build): the page was hidden; the safe area's insets in CSS pixels.
    void OnPageHidden();
    void SetPageSafeArea(float left, float right, float top, float bottom);

private:
    // The insets in CSS pixels, turned into drawable pixels whenever the canvas changes size.
    float m_PageInsets[4] = {0, 0, 0, 0};
    bool m_PageInsetsChanged = false;
#endif

    AppOptions m_Options;
    bool m_SdlStarted = false;
    std::unique_ptr<Window> m_Window;
    std::unique_ptr<SdlEventPump> m_Pump;
    std::unique_ptr<Renderer> m_Renderer;
    std::unique_ptr<AudioSystem> m_Audio;
    std::function<bool(float delta)> m_FrameHook;
    std::function<void()> m_BackHook;
    bool m_QuitRequested = false;
    bool m_Paused = false;
    int m_LastWidth = 0, m_LastHeight = 0;
    int m_Frame = 0;
    int m_FrameLimit = -1;
    uint64_t m_LastCounter = 0;
    SimulationClock m_Clock;
};

} // namespace Engine
