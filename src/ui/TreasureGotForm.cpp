#include "ui/TreasureGotForm.h"

#include "data/lookups/ItemId.h"
#include "data/rows/DRItem.h"
#include "data/tables/DataTableComponentExtension.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "framework/GameEntry.h"
#include "kernel/pool/ScenePoolManager.h"
#include "kernel/utils/TransformExtension.h"
#include "ui/LocalizedLabel.h"
#include "ui/UIExtension.h"

#include <array>

namespace Game {

namespace {

constexpr int32_t FIRST_TREASURE = ItemId::TREASURE_FIRST;
constexpr int32_t LAST_TREASURE = ItemId::TREASURE_LAST;

// The form manager hands user data over by address when the form opens, possibly frames after
// the request, so the item numbers live in a table that outlasts every opening.
constexpr std::array<int32_t, LAST_TREASURE - FIRST_TREASURE + 1> TREASURE_NUMBERS = [] {
    std::array<int32_t, LAST_TREASURE - FIRST_TREASURE + 1> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The index is the distance from the first treasure: with that at 10, item 12 sits at
        // index 2.
        numbers[i] = FIRST_TREASURE + static_cast<int32_t>(i);
    }
    return numbers;
}();

} // namespace

// Leaves out the model reference, since two forms holding one model would both return it to the
// pool.
TreasureGotForm::TreasureGotForm(const TreasureGotForm& other)
    : Engine::ComponentT<TreasureGotForm, UITreasureGotForm>(other) {}

std::optional<int> TreasureGotForm::Open(Framework::UIComponent& uiComponent, int32_t itemId) {
    // This check also guards the table index below, which would be out of range for other items.
    if (!ItemId::IsTreasure(itemId)) {
        Engine::Log::Warning("Item {0} is not a treasure; the treasure form shows 10 to 99.", itemId);
        return std::nullopt;
    }
    return UIExtension::OpenUIForm(uiComponent, UIFormId::TreasureGot,
                                   &TREASURE_NUMBERS[static_cast<size_t>(itemId - FIRST_TREASURE)]);
}

void TreasureGotForm::OnInit(const void* userData) {
    UITreasureGotForm::OnInit(userData);
    if (Engine::Button* close = CloseBtn.Get()) {
        close->onClick.AddListener([this] { CloseHandle(); });
    }
    Engine::Camera* camera = RttCamera.Get();
    Engine::Image* view = ModelView.Get();
    // The camera and the image share one texture, so it is created only when both are there to use
    // it.
    if (camera && view) {
        auto texture = std::make_shared<Engine::Texture>(VIEW_SIZE, VIEW_SIZE, "TreasureView");
        camera->SetTargetTexture(texture);
        view->SetSprite(Engine::Sprite::FromTexture(texture, {0, 0, 0, 0}));
    }
}

void TreasureGotForm::OnOpen(const void* userData) {
    UITreasureGotForm::OnOpen(userData);
    LocalizeLabel(GetTransform(), "Panel/Title", "Treasure.Title");
    LocalizeLabel(GetTransform(), "Panel/CloseBtn/CloseLabel", "Treasure.Collect");
    closing = false;
    ReturnTreasure(); // an opening without a close in between must not keep two models
    const auto* itemId = static_cast<const int32_t*>(userData);
    const DRItem* row =
        itemId && Framework::GameEntry::DataTable
            ? DataTableComponentExtension::GetItem<DRItem>(*Framework::GameEntry::DataTable, *itemId)
            : nullptr;
    if (!row) {
        // A data error, logged by the lookup: there is nothing to show.
        Close();
        closing = true;
        return;
    }
    treasureRes = row->Res();
    Engine::GameObject* model = Context().Pools().Alloc(treasureRes);
    if (model) {
        if (Engine::GameObject* content = GoContent.Get()) {
            model->GetTransform()->SetParent(content->GetTransform(), false);
        }
        model->SetLayerRecursively(Engine::LayerMask::NameToLayer("Rtt"));
        Kernel::TransformExtension::Reset(model->GetTransform());
        treasure = model;
    } else {
        Engine::Log::Error("The treasure form has no scene pool '{0}' for item {1}", treasureRes, *itemId);
    }
    if (Engine::Text* label = NameLabel.Get()) {
        label->SetText(Texts::Get(fmt::format("Item.{}.Name", *itemId).c_str(), row->Name().c_str()));
    }
    if (Engine::Text* label = DescLabel.Get()) {
        label->SetText(Texts::Get(fmt::format("Item.{}.Desc", *itemId).c_str(), row->Desc().c_str()));
    }
}

void TreasureGotForm::Update() {
    UITreasureGotForm::Update();
    // Unscaled time keeps the model turning even if the game's time scale is zero.
    const float delta = Engine::Time::GetUnscaledDeltaTime();
    if (Engine::GameObject* model = treasure.Get()) {
        model->GetTransform()->Rotate({0.0f, MODEL_TURN_SPEED * delta, 0.0f});
    }
    if (Engine::GameObject* light = GoLight.Get()) {
        light->GetTransform()->Rotate({0.0f, 0.0f, LIGHT_TURN_SPEED * delta});
    }
}

void TreasureGotForm::OnClose(bool isShutdown, const void* userData) {
    // At shutdown the pools may be gone already; the model goes down with the form.
    if (!isShutdown) {
        // After CloseHandle the reference is already null, so this call does nothing.
        ReturnTreasure();
    }
    UITreasureGotForm::OnClose(isShutdown, userData);
}

void TreasureGotForm::CloseHandle() {
    // A second tap during the fade-out must not give the model back twice.
    if (closing) {
        return;
    }
    closing = true;
    ReturnTreasure();
    // Has to precede StartSequence, or it would stop the fade that was just started.
    StopAllSequences();
    StartSequence(CloseCo(FadeTime));
}

void TreasureGotForm::ReturnTreasure() {
    Engine::GameObject* model = treasure.Get();
    treasure = nullptr;
    if (!model) {
        return;
    }
    model->SetLayerRecursively(Engine::LayerMask::NameToLayer("Default"));
    model->GetTransform()->SetParent(nullptr, false);
    Context().Pools().Dealloc(treasureRes, model);
}

} // namespace Game
