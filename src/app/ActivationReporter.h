#pragma once

#include <functional>
#include <memory>

namespace Game {

// Where the game tells an outside analytics service that it was opened or brought back.
// The game ships with the logging reporter below: it sends nothing anywhere.
class ActivationReporter {
public:
    virtual ~ActivationReporter() = default;
    // True once Init has completed.
    virtual bool IsInitialized() const = 0;
    // Sets the service up; calls `complete` when it is ready.
    virtual void Init(std::function<void()> complete) = 0;
    // Reports one activation of the app.
    virtual void ActivateApp() = 0;

    // The reporter in use (the logging one unless a build sets another).
    static ActivationReporter& Current();
    // Replaces the reporter (tests, builds with a real service); null restores the logging one.
    static void SetCurrent(std::unique_ptr<ActivationReporter> reporter);
};

// Writes each activation to the log and nothing else.
class LoggingActivationReporter : public ActivationReporter {
public:
    bool IsInitialized() const override { return m_Initialized; }
    void Init(std::function<void()> complete) override;
    void ActivateApp() override;

private:
    bool m_Initialized = false;
};

} // namespace Game
