#include "game/controller/Digging.h"

#include "data/lookups/ItemId.h"
#include "data/lookups/SoundId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/characters/BaseCharacter.h"
#include "game/characters/Player.h"
#include "game/controller/FirstHints.h"
#include "game/controller/GameBaseController.h"
#include "game/holes/HoleScript.h"
#include "game/sound/SoundExtension.h"
#include "map/records/HoleData.h"

namespace Quarn {

namespace {

constexpr float SILVER_REACH_SCALE = 4.0f; // squared: twice the distance
constexpr float GOLD_STRENGTH = 100.0f;

} // namespace

float Digging::ShovelDistanceScale() const {
    return shovelId == Game::ItemId::SILVER_SHOVEL ? SILVER_REACH_SCALE : 1.0f;
}

float Digging::StrengthFactor(const BaseCharacter& character) const {
    if (character.CharacterType != CharacterType::PLAYER) {
        return 1.0f;
    }
    return shovelId == Game::ItemId::GOLD_SHOVEL ? GOLD_STRENGTH : 1.0f;
}

Digging::Stroke Digging::StrokeOf(const BaseCharacter& character) const {
    // The shovels only ever help the player.
    const float reach = character.CharacterType == CharacterType::PLAYER ? ShovelDistanceScale() : 1.0f;
    const Engine::Transform* t = character.CacheTransform();
    return Stroke{t, t->GetForward(), character.DigDistanceSqr * reach};
}

bool Digging::Reaches(const HoleScript& hole, const Stroke& stroke) {
    return hole.ContactWithPlayer(stroke.transform, stroke.forward, stroke.distanceSqr);
}

bool Digging::CanDigHole(const BaseCharacter* character) const {
    if (!character) {
        return false;
    }
    const Stroke stroke = StrokeOf(*character);
    for (const auto& hole : game.GetHoleScripts()) {
        if (Reaches(*hole, stroke)) {
            return true;
        }
    }
    return false;
}

void Digging::Dig(BaseCharacter* character) {
    if (!character) {
        return;
    }
    const float atk = character->Atk * StrengthFactor(*character);
    bool struck = false;
    // One stroke can reach several holes at once.
    const Stroke stroke = StrokeOf(*character);
    const auto& holes = game.GetHoleScripts();
    for (size_t i = 0; i < holes.size(); ++i) {
        HoleScript& hole = *holes[i];
        if (Reaches(hole, stroke)) {
            hole.OnDig(atk);
            struck = true;
        }
    }
    if (struck && character->CharacterType == CharacterType::PLAYER) {
        FirstHints::Done(game.Context(), FirstHints::DIG);
    }
    if (struck) {
        Game::SoundExtension::PlaySoundAt(Game::SoundId::DIG, character->GetTransform()->GetPosition());
    }
}

HoleScript* Digging::GetNearestHole(const Engine::Vector3& pos, float distanceSqr) const {
    // Kept for its room: workers ask for a hole every few frames.
    std::vector<HoleScript*>& candidates = nearHoles;
    candidates.clear();
    for (const auto& hole : game.GetHoleScripts()) {
        Engine::GameObject* obj = hole->GetGameObject();
        if (!obj || !hole->Data()->PlatformOpen || hole->hp <= 0) {
            continue;
        }
        const Engine::Vector3 d = obj->GetTransform()->GetPosition() - pos;
        if (glm::dot(d, d) < distanceSqr) {
            candidates.push_back(hole.get());
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    // Any of them, not the closest: workers spread over the holes around them.
    return candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void Digging::StartShovel(int32_t itemId, float duration) {
    shovelId = itemId;
    shovelLeftTime = duration;
    if (Player* p = game.GetPlayer()) {
        p->ChangeShovel(itemId);
    }
}

void Digging::UpdateShovel(float delta) {
    if (shovelId <= 0) {
        return;
    }
    shovelLeftTime -= delta;
    if (shovelLeftTime <= 0) {
        shovelId = 0;
        if (Player* p = game.GetPlayer()) {
            p->ChangeShovel(0);
        }
    }
}

} // namespace Quarn
