/*
 * Builds a building's record and answers its price and anchor, falling back when the table row or
 * view is null.
 */
#include "map/records/BuildData.h"

#include "data/rows/DRBuild.h"

#include <limits>

namespace Quarn {

BuildData::BuildData(const Quarn::ScriptableBuild& record, IBuildView* view, const Game::DRBuild* config)
    : ViewDefined(view), Config(config), ScriptableBuild(record) {
    // The lattice cell comes from the layout position, even when the view reports a different
    // anchor.
    SetPosition(record.Pos, true);
}

int32_t BuildData::Price() const {
    return Config != nullptr ? Config->ItemCount() : std::numeric_limits<int32_t>::max();
}

Engine::Vector3 BuildData::AnchorPosition() const {
    return ViewDefined != nullptr ? ViewDefined->GetAnchorPosition() : ScriptableBuild.Pos;
}

} // namespace Quarn
