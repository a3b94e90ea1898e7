#pragma once

#include "engine/core/Component.h"

namespace Framework {
class ComponentRegistry;
}

namespace Game {

// Reports the app's activation when it wakes and each time the app comes back from the
// background (not when it goes there). The reporter is set up on first use, with the report
// as its completion.
class AppActivationReport : public Engine::ComponentT<AppActivationReport> {
public:
    // Declares the component for scene files.
    static void Register(Framework::ComponentRegistry& registry);

    void Awake() override { Report(); }
    void OnApplicationPause(bool paused) override;

private:
    static void Report();
};

} // namespace Game
