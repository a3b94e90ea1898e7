#include "game/buildings/SandBuildScript.h"

#include "data/lookups/ItemId.h"
#include "data/user/UserData.h"
#include "data/user/WorldData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "game/NumberUtils.h"
#include "game/buildings/SandBuildDefined.h"
#include "game/controller/GameBaseController.h"
#include "game/controller/QuarnEvent.h"
#include "game/drops/EntityExtension.h"
#include "kernel/events/Event.h"
#include "kernel/utils/UID.h"
#include "map/records/BuildData.h"

#include <algorithm>

namespace Quarn {

namespace {

Game::WorldData* WorldDataOf(const GameBaseController* controller) {
    return controller ? controller->GetCurrentWorldData() : nullptr;
}

} // namespace

SandBuildScript::~SandBuildScript() {
    StopListening();
}

void SandBuildScript::SetData(std::shared_ptr<BuildData> record, Engine::GameObject* obj) {
    BuildInteractiveScript::SetData(std::move(record), obj);
    sandBuildDefined = obj ? obj->GetComponent<SandBuildDefined>() : nullptr;
}

void SandBuildScript::OnBuildOpen() {
    BuildInteractiveScript::OnBuildOpen();
    if (opened) {
        return;
    }
    opened = true;
    if (const Game::WorldData* world = WorldDataOf(Controller())) {
        sandValue = static_cast<float>(world->GetSandBuildValue(data->Index));
        savedSand = Engine::Math::FloorToInt(sandValue);
    }
    OnLevelUpdate();
    if (Kernel::EventDispatcher* events = Context().Events) {
        events->AddListener(QuarnEvent::UPGRADE,
                            Kernel::EventCallback::Bind(this, &SandBuildScript::UpgradeHandle));
        listening = true;
    }
    OnSandBuildOpen();
}

void SandBuildScript::AddSand(float value) {
    // The cap is 0 until the upgrade values are read, so OnLevelUpdate must have run for added
    // sand to stay.
    sandValue = std::min(sandValue + value, static_cast<float>(sandMaxValue));
    SaveSand();
    RefreshSandView();
}

void SandBuildScript::SaveSand() {
    const int32_t whole = Engine::Math::FloorToInt(sandValue);
    if (whole == savedSand) {
        return;
    }
    if (Game::WorldData* world = WorldDataOf(Controller())) {
        world->SetSandBuildValue(data->Index, whole);
        savedSand = whole;
    }
}

void SandBuildScript::RefreshSandView() {
    SandBuildDefined* defined = sandBuildDefined.Get();
    Engine::TextMesh* label = defined ? defined->Text.Get() : nullptr;
    if (label) {
        label->SetText(Game::NumberUtils::FormatKmb(Engine::Math::FloorToInt(sandValue)) + "/" +
                       Game::NumberUtils::FormatKmb(sandMaxValue));
    }
}

void SandBuildScript::OnPlayerEnterActionZone() {
    const int32_t amount = Engine::Math::FloorToInt(sandValue);
    if (amount <= 0) {
        return;
    }
    const int32_t pieces =
        std::clamp(Engine::Math::FloorToInt(static_cast<float>(amount) * 0.1f), 1, MAX_MODEL_COUNT);
    sandValue = 0;
    SaveSand();
    modelCount += pieces;
    RefreshSandView();
    Context().User().AddItem(Game::ItemId::SAND, amount);
    modelTimer = MODEL_INTERVAL;
}

void SandBuildScript::UpdateLogic(float delta) {
    BuildInteractiveScript::UpdateLogic(delta);
    if (modelCount <= 0) {
        return;
    }
    modelTimer -= delta;
    // A long frame still sends only one piece, so the pieces do not leave in a clump.
    if (modelTimer < 0) {
        modelTimer = MODEL_INTERVAL;
        ShowFlyingSand();
        --modelCount;
    }
}

Engine::Vector3 SandBuildScript::GetDropPos() const {
    const SandBuildDefined* defined = sandBuildDefined.Get();
    if (const Engine::GameObject* from = defined ? defined->DropPos.Get() : nullptr) {
        return from->GetTransform()->GetPosition();
    }
    const Engine::GameObject* obj = go.Get();
    return obj ? obj->GetTransform()->GetPosition() : Engine::Vector3(0.0f);
}

void SandBuildScript::ShowFlyingSand() {
    ShowSandPiece(GetDropPos(), nullptr);
}

// Changes no amount; it only shows a piece that has a target.
void SandBuildScript::ShowIncomingSand(const Engine::Vector3& from) {
    const Engine::Vector3 to = GetDropPos();
    ShowSandPiece(from, &to);
}

void SandBuildScript::ShowSandPiece(const Engine::Vector3& from, const Engine::Vector3* to) {
    Framework::EntityComponent* entities = Framework::GameEntry::Entity;
    if (!entities) {
        return;
    }
    auto piece = std::make_shared<FollowItemData>(Kernel::UID::Get(), Game::ItemId::SAND);
    piece->SetContext(&Context());
    piece->SetPosition(from);
    if (to) {
        piece->HasTarget = true;
        piece->Target = *to;
    }
    EntityExtension::ShowFollowItem(*entities, std::move(piece));
}

void SandBuildScript::Destroy() {
    StopListening();
    BuildInteractiveScript::Destroy();
}

void SandBuildScript::StopListening() {
    if (!listening) {
        return;
    }
    listening = false;
    if (Kernel::EventDispatcher* events = Context().Events) {
        events->RemoveListener(QuarnEvent::UPGRADE,
                               Kernel::EventCallback::Bind(this, &SandBuildScript::UpgradeHandle));
    }
}

} // namespace Quarn
