/*
 * Turns a wake or a resume into an activation report, setting the reporter up first when it is not
 * ready.
 */
#include "app/AppActivationReport.h"

#include "app/ActivationReporter.h"
#include "framework/assets/ComponentRegistry.h"

namespace Game {

void AppActivationReport::Register(Framework::ComponentRegistry& registry) {
    registry.Register<AppActivationReport>("AppActivationReport");
}

void AppActivationReport::OnApplicationPause(bool paused) {
    if (!paused) {
        Report();
    }
}

void AppActivationReport::Report() {
    ActivationReporter& reporter = ActivationReporter::Current();
    if (reporter.IsInitialized()) {
        reporter.ActivateApp();
    } else {
        // Current() is looked up again on completion, so the lambda holds no reference to a
        // reporter that may have been replaced.
        reporter.Init([] { ActivationReporter::Current().ActivateApp(); });
    }
}

} // namespace Game
