#pragma once

#include "game/buildings/SandBuildScript.h"

namespace Quarn {

// The storage: home of the workers, who carry sand into it.
class StorageScript : public SandBuildScript {
public:
};

} // namespace Quarn
