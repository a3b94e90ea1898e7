#pragma once

#include "kernel/events/ComponentEventDispatcher.h"

#include <utility>

namespace Game {

class QuarnContext;

// The frame-loop host "GameApp": made once per run, kept across scene changes. In its first
// frame it sets up the game context; every frame it lets the user data save itself and runs
// the controller, and after all updates moves the camera.
class GameApp : public Engine::ComponentT<GameApp, Kernel::ComponentEventDispatcher> {
public:
    // The name of the host's scene object.
    static constexpr const char* OBJECT_NAME = "GameApp";
    // The short side the screen is capped to.
    static constexpr int MAX_SHORT_SIDE = 1080;

    // Makes the host of `game` unless it was made already this run; `game` outlives the host.
    static void Init(QuarnContext& game);
    // True once Init made the host.
    static bool IsInited() { return inited; }
    // Forgets that the host was made (tests that tear the world down between cases).
    static void ResetForTests() { inited = false; }

    // The capped resolution for a screen of `width` by `height` pixels: the short side at most
    // 1080, the long side scaled to keep the shape (halves rounded to even).
    static std::pair<int, int> CappedResolution(int width, int height);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CapResolution();
    // Retries a settings file that failed to be written, once a second; true while it fails.
    bool RetrySettings(float delta);

    // A failed settings write is tried again after this long.
    static constexpr float SETTINGS_RETRY_SECONDS = 1.0f;
    static inline bool inited = false;
    QuarnContext* game = nullptr; // the game this host runs, handed to Init
    float settingsRetryIn = 0.0f;
};

} // namespace Game
