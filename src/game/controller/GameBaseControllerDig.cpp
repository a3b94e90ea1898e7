#include "data/lookups/ItemId.h"
#include "data/lookups/SoundId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/characters/BaseCharacter.h"
#include "game/controller/FirstHints.h"
#include "game/controller/GameBaseController.h"
#include "game/holes/HoleScript.h"
#include "game/sound/SoundExtension.h"
#include "map/records/HoleData.h"

// Digging: which holes a character's stroke reaches and how hard it strikes them, and the
// holes a worker may walk to.

namespace Quarn {

namespace {

constexpr float SILVER_REACH_SCALE = 4.0f; // squared: twice the distance
constexpr float GOLD_STRENGTH = 100.0f;

} // namespace

float GameBaseController::ShovelDistanceScale() const {
    return shovelId == Game::ItemId::SILVER_SHOVEL ? SILVER_REACH_SCALE : 1.0f;
}

float GameBaseController::StrengthFactor(const BaseCharacter& character) const {
    if (character.CharacterType != CharacterType::PLAYER) {
        return 1.0f;
    }
    return shovelId == Game::ItemId::GOLD_SHOVEL ? GOLD_STRENGTH : 1.0f;
}

bool GameBaseController::ReachesHole(const HoleScript& hole, const BaseCharacter& character) const {
    // The shovels only ever help the player.
    const float reach = character.CharacterType == CharacterType::PLAYER ? ShovelDistanceScale() : 1.0f;
    const Engine::Transform* t = character.CacheTransform();
    return hole.ContactWithPlayer(t, t->GetForward(), character.DigDistanceSqr * reach);
}

bool GameBaseController::CanDigHole(BaseCharacter* character) {
    if (!character) {
        return false;
    }
    for (const auto& hole : holeScripts) {
        if (ReachesHole(*hole, *character)) {
            return true;
        }
    }
    return false;
}

void GameBaseController::Dig(BaseCharacter* character) {
    if (!character) {
        return;
    }
    const float atk = character->Atk * StrengthFactor(*character);
    bool struck = false;
    // One stroke can reach several holes at once.
    for (size_t i = 0; i < holeScripts.size(); ++i) {
        HoleScript& hole = *holeScripts[i];
        if (ReachesHole(hole, *character)) {
            hole.OnDig(atk);
            struck = true;
        }
    }
    if (struck && character->CharacterType == CharacterType::PLAYER) {
        FirstHints::Done(FirstHints::DIG);
    }
    if (struck) {
        Game::SoundExtension::PlaySoundAt(Game::SoundId::DIG, character->GetTransform()->GetPosition());
    }
}

HoleScript* GameBaseController::GetNearestHole(const Engine::Vector3& pos, float distanceSqr) const {
    std::vector<HoleScript*> candidates;
    for (const auto& hole : holeScripts) {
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

} // namespace Quarn
