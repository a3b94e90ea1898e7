#include "game/buildings/PlatformScript.h"

#include "app/QuarnContext.h"
#include "data/rows/DRPlatform.h"
#include "map/records/PlatformData.h"
#include "map/render/QuarnMap.h"

namespace Quarn {

void PlatformScript::SetData(std::shared_ptr<PlatformData> record, const MapUtils::FloorData& floor) {
    data = std::move(record);
    go = floor;
    distanceSqr = LABEL_DISTANCE_SQR;
}

void PlatformScript::OnInit() {
    // A platform without a price row can never be paid for; it stays closed.
    data->Open = data->Config != nullptr && data->Cost >= data->Config->ItemCount();
    QuarnMap* map = Game::QuarnContext::Instance()->QuarnMap();
    GraphicsMeshRenderer* renderer = map ? map->GetRenderer(go.Index) : nullptr;
    if (!renderer) {
        return;
    }
    renderIndex = renderer->Add(data->Pos, data->Rotation, data->Scale);
    renderer->SetActive(renderIndex, data->Open);
}

void PlatformScript::UpdateLogic(float /*delta*/) {}

void PlatformScript::Destroy() {}

} // namespace Quarn
