// What the controller does for the treasure chests of the loaded world.
#include "data/user/WorldData.h"
#include "game/buildings/TreasureScript.h"
#include "game/controller/GameBaseController.h"
#include "map/records/TreasureData.h"

namespace Quarn {

void GameBaseController::OnTreasureOpen(TreasureScript* treasure) {
    if (!treasure || !treasure->Data()) {
        return;
    }
    if (CurrentWorldData) {
        CurrentWorldData->SetTreasureOpened(treasure->Data()->GetUid());
    }
    mapData->SetCollisionActive(*treasure->Data(), false);
}

} // namespace Quarn
