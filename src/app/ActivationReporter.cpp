/*
 * Keeps the reporter in use in a function-local static, created on first access, and implements
 * the logging reporter, which completes its set-up inside Init.
 */
#include "app/ActivationReporter.h"

#include "engine/core/Log.h"

namespace Game {

namespace {
std::unique_ptr<ActivationReporter>& Slot() {
    static std::unique_ptr<ActivationReporter> reporter = std::make_unique<LoggingActivationReporter>();
    return reporter;
}
} // namespace

ActivationReporter& ActivationReporter::Current() {
    return *Slot();
}

void ActivationReporter::SetCurrent(std::unique_ptr<ActivationReporter> reporter) {
    // The old reporter is destroyed here, so a reference taken earlier from Current() no longer
    // holds.
    Slot() = reporter ? std::move(reporter) : std::make_unique<LoggingActivationReporter>();
}

void LoggingActivationReporter::Init(std::function<void()> complete) {
    // Set before the callback runs, so `complete` already sees IsInitialized() as true.
    m_Initialized = true;
    Engine::Log::Info("Activation reporting ready (log only)");
    if (complete) {
        complete();
    }
}

void LoggingActivationReporter::ActivateApp() {
    Engine::Log::Info("App activation reported (log only)");
}

} // namespace Game
