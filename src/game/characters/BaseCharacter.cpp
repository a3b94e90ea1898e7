#include "game/characters/BaseCharacter.h"

#include "data/settings/GlobalSetting.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/controller/GameBaseController.h"
#include "game/drops/Hud.h"
#include "game/drops/HudText.h"
#include "kernel/pool/ScenePoolManager.h"
#include "kernel/utils/QuaternionExtension.h"
#include "kernel/utils/TransformExtension.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Quarn {

BaseCharacter::BaseCharacter()
    : verticalID(Engine::Animator::StringToHash("Vertical")),
      digID(Engine::Animator::StringToHash("DigValue")),
      uplayerSpeedID(Engine::Animator::StringToHash("UpLayerSpeed")) {
    RegisterAnimationEvent("DigSmoke", &BaseCharacter::DigSmoke);
    RegisterAnimationEvent("DigComplete", &BaseCharacter::DigComplete);
}

void BaseCharacter::Start() {
    animator = GetComponent<Engine::Animator>();
    if (Engine::Animator* a = animator.Get()) {
        a->SetFloat(verticalID, 0.0f);
    }
    cacheTransform = GetTransform();
    if (Engine::Transform* dummy = Kernel::TransformExtension::FindTree(GetTransform(), "Dummy_DigSmoke")) {
        effectDummy = dummy->GetGameObject();
        // The dust of two strokes may hang under it at once.
        dummy->ReserveChildren(dummy->GetChildCount() + DUST_AT_ONCE);
    }
    HudText* text = Hud::Spawn(Context().Pools());
    text->GetGameObject()->SetActive(false);
    hudText = text;
    if (Engine::Animator* a = animator.Get()) {
        a->SetFloat(uplayerSpeedID, Game::GlobalSetting::Current().DigActionSpeed);
    }
}

void BaseCharacter::Ready() {
    Idle();
}

void BaseCharacter::Idle() {
    if (Engine::Animator* a = animator.Get()) {
        a->SetFloat(verticalID, 0.0f);
    }
    isMove = false;
    isTurn = false;
}

void BaseCharacter::Run() {
    if (Engine::Animator* a = animator.Get()) {
        a->SetFloat(verticalID, 1.0f);
    }
    isMove = true;
}

// The walk animation is left as it is; Run is what sets it.
void BaseCharacter::Turn(const Engine::Vector3& direction) {
    targetQuaternion = Engine::Math::LookRotation(direction, Engine::Math::UP);
    isMove = true;
    isTurn = true;
}

void BaseCharacter::UpdateLogic(float delta) {
    UpdateMove(delta);
    UpdateRotate(delta);
}

void BaseCharacter::UpdateMove(float delta) {
    if (!isMove) {
        return;
    }
    Engine::Transform* t = CacheTransform();
    Engine::Vector3 p = t->GetPosition();
    Engine::Vector3 f = t->GetForward();
    float s = moveSpeed * delta;
    // The step follows the current forward, not the wanted heading, so a turning character walks a
    // curve. Height is forced to 0. At moveSpeed 3 and a delta of 0.02 the step is 0.06 units
    // long, before Walk has its say.
    Engine::Vector3 target{p.x + f.x * s, 0.0f, p.z + f.z * s};
    GameBaseController* controller = Controller();
    t->SetPosition(controller ? controller->Walk(p, target) : target);
}

void BaseCharacter::UpdateRotate(float delta) {
    if (!isTurn) {
        return;
    }
    Engine::Transform* t = CacheTransform();
    Engine::Quaternion current = t->GetRotation();
    // q and -q are the same heading: aim at the copy on current's side, so the blend takes
    // the short way round and the turn can end.
    Engine::Quaternion target =
        glm::dot(current, targetQuaternion) < 0.0f ? -targetQuaternion : targetQuaternion;
    if (Kernel::QuaternionExtension::NearEquals(current, target)) {
        isTurn = false;
        return;
    }
    // Each frame closes a share of the remaining turn: about a sixth at 60 frames a second. The
    // cap at 1 keeps a frame longer than 0.1 seconds from overshooting. A linear blend shortens
    // the quaternion, hence the normalize.
    float k = std::min(delta * 10.0f, 1.0f);
    t->SetRotation(glm::normalize(current * (1.0f - k) + target * k));
}

void BaseCharacter::OnDestroy() {
    Hud::Return(hudText.Get());
    hudText = nullptr;
}

void BaseCharacter::UpdateDig() {
    if (IsDigging) {
        return;
    }
    GameBaseController* controller = Controller();
    if (controller && controller->GetDigging().CanDigHole(this)) {
        StartDig();
    }
}

void BaseCharacter::StartDig() {
    Engine::Animator* a = animator.Get();
    if (!a) {
        return;
    }
    a->SetFloat(digID, 1.0f);
    IsDigging = true;
}

void BaseCharacter::FindSandViews() {
    Engine::Transform* soil = Kernel::TransformExtension::FindTree(GetTransform(), "Dummy_Soil");
    for (int i = 0; i < SAND_VIEW_COUNT; ++i) {
        // Pile names count from 1 with two digits, so index 0 is "Soil_01". A pile the model lacks
        // stays null and ShowSandViews passes over it.
        Engine::Transform* pile = soil ? soil->Find(fmt::format("Soil_{:02}", i + 1)) : nullptr;
        sandView[i] = pile ? pile->GetGameObject() : nullptr;
    }
}

void BaseCharacter::ShowSandViews(int32_t amount) {
    // 25 sand gives 2.5, so 3 piles; 0 hides them all, and anything above 110 shows all 12.
    const int n = static_cast<int>(std::ceil(static_cast<float>(amount) * 0.1f));
    for (int i = 0; i < SAND_VIEW_COUNT; ++i) {
        if (Engine::GameObject* pile = sandView[i].Get()) {
            pile->SetActive(i < n);
        }
    }
}

Engine::GameObject* BaseCharacter::GetSandView(int i) const {
    return i >= 0 && i < SAND_VIEW_COUNT ? sandView[i].Get() : nullptr;
}

void BaseCharacter::ShowSandGain(int32_t value) {
    const float now = Engine::Time::GetTime();
    // The window restarts with each gain: 5 at second 10 and 3 at second 11 show "+8", and another
    // 2 at second 12.5 makes it "+10".
    if (now - prevAddSandTime < SAND_TEXT_MERGE_TIME) {
        value += showSandCount;
    }
    showSandCount = value;
    ShowHud(fmt::format("+{}", showSandCount));
    prevAddSandTime = now;
}

void BaseCharacter::DigSmoke() {
    ShowDigDust();
    if (GameBaseController* controller = Controller()) {
        controller->GetDigging().Dig(this);
    }
}

void BaseCharacter::ShowDigDust() {
    Engine::GameObject* dummy = effectDummy.Get();
    if (!dummy) {
        return;
    }
    Engine::GameObject* dust = Context().Pools().Alloc(DIG_DUST_POOL);
    if (!dust) {
        return;
    }
    Engine::Transform* anchor = dummy->GetTransform();
    dust->GetTransform()->SetParent(anchor, false);
    dust->GetTransform()->SetPositionAndRotation(anchor->GetPosition(), anchor->GetRotation());
    dust->GetTransform()->SetLocalScale(anchor->GetLocalScale());
    dust->GetOrAddComponent<Kernel::ScenePoolManager::DelayBackPool>()->Reset(DIG_DUST_TIME, DIG_DUST_POOL);
}

void BaseCharacter::DigComplete() {
    if (Engine::Animator* a = animator.Get()) {
        a->SetFloat(digID, 0.0f);
    }
    IsDigging = false;
}

void BaseCharacter::AddSand(int32_t /*value*/) {}

void BaseCharacter::ShowHud(const std::string& text) {
    if (HudText* hud = hudText.Get()) {
        hud->Show(text, GetGameObject());
    }
}

// Falls back to the object's own transform, so callers may use it before Start has filled the
// cache.
Engine::Transform* BaseCharacter::CacheTransform() const {
    Engine::Transform* t = cacheTransform.Get();
    return t ? t : GetTransform();
}

Engine::Animator* BaseCharacter::GetAnimator() const {
    return animator.Get();
}

HudText* BaseCharacter::GetHudText() const {
    return hudText.Get();
}

} // namespace Quarn
