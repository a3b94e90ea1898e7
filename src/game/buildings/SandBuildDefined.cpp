/*
 * Registers the sand label and drop point by name, so template files can fill them;
 * SandBuildScript reads both.
 */
#include "game/buildings/SandBuildDefined.h"

#include "framework/assets/ComponentRegistry.h"

namespace Quarn {

void SandBuildDefined::Register(Framework::ComponentRegistry& registry) {
    registry.Register<SandBuildDefined>("SandBuildDefined")
        .Field("Text", &SandBuildDefined::Text)
        .Field("DropPos", &SandBuildDefined::DropPos);
}

} // namespace Quarn
