#include "game/GameplayComponents.h"

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "framework/assets/ComponentRegistry.h"
#include "game/characters/AnimEvents.h"
#include "game/characters/ChangeShovelComponent.h"
#include "game/characters/Player.h"
#include "game/drops/HudText.h"
#include "game/holes/HoleDefined.h"
#include "game/holes/PuffBurst.h"

#include <nlohmann/json.hpp>

namespace Quarn {

namespace {

void RegisterAnimator(Framework::ComponentRegistry& registry) {
    using Controller = Engine::AnimatorController;
    registry.RegisterAssetType<Controller>([](const std::string& name, const std::vector<uint8_t>& bytes,
                                              Framework::ReadContext& ctx) -> std::shared_ptr<Controller> {
        auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (doc.is_discarded()) {
            ctx.Fail("animator controller '" + name + "' is not valid JSON");
        }
        try {
            auto controller = std::make_shared<Controller>(doc.get<Controller>());
            if (const std::string why = controller->Validate(); !why.empty()) {
                ctx.Fail("animator controller '" + name + "': " + why);
            }
            return controller;
        } catch (const nlohmann::json::exception& e) {
            ctx.Fail("animator controller '" + name + "': " + e.what());
        }
    });
    registry.Register<Engine::Animator>("Animator")
        .Property<std::shared_ptr<Controller>>(
            "controller",
            [](Engine::Animator& a, const std::shared_ptr<Controller>& c) { a.SetController(c); })
        .Field("speed", &Engine::Animator::speed)
        .Field("cullRadius", &Engine::Animator::cullRadius);
}

} // namespace

void GameplayComponents::Register(Framework::ComponentRegistry& registry) {
    RegisterAnimator(registry);
    // Registered without fields, so this registration gives a template nothing to set on it.
    registry.Register<Player>("Player");
    registry.Register<ChangeShovelComponent>("ChangeShovelComponent")
        .Field("GoldMaterial", &ChangeShovelComponent::GoldMaterial)
        .Field("SilverMaterial", &ChangeShovelComponent::SilverMaterial)
        .Field("NormalMaterial", &ChangeShovelComponent::NormalMaterial)
        .Field("MeshRenderer", &ChangeShovelComponent::MeshRenderer)
        .Field("silverScale", &ChangeShovelComponent::silverScale);
    registry.Register<AnimEvents>("AnimEvents")
        .Field("Effect", &AnimEvents::Effect)
        .Field("Dummy", &AnimEvents::Dummy);
    registry.Register<HudText>("HudText").Field("Offset", &HudText::Offset);
    registry.Register<Game::HoleDefined>("HoleDefined").Field("ConfigId", &Game::HoleDefined::ConfigId);
    registry.Register<PuffBurst>("PuffBurst")
        .Field("life", &PuffBurst::life)
        .Field("startScale", &PuffBurst::startScale)
        .Field("endScale", &PuffBurst::endScale)
        .Field("rise", &PuffBurst::rise);
}

} // namespace Quarn
