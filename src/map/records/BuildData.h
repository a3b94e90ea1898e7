#pragma once

#include "map/layout/ScriptableBuild.h"
#include "map/records/IBuildView.h"
#include "map/records/MapObjectData.h"

namespace Game {
class DRBuild;
}

namespace Quarn {

// Map record of one building.
class BuildData : public MapObjectData {
public:
    // A record from the layout, its scene view (may be null: the anchor is then the layout
    // position) and its price row (owned by the data tables).
    BuildData(const Quarn::ScriptableBuild& record, IBuildView* view, const Game::DRBuild* config);

    // Price in Config's item; a missing row prices it out of reach.
    int32_t Price() const;
    // Where the building decides which ground it is on.
    Engine::Vector3 AnchorPosition() const;

    IBuildView* ViewDefined;                // scene view; not owned
    bool PlatformOpen = false;              // stands on open ground
    const Game::DRBuild* Config;            // price item, price, unlock level; not owned
    Quarn::ScriptableBuild ScriptableBuild; // its layout record
};

} // namespace Quarn
