#include "game/buildings/CoinToss.h"

#include "data/lookups/SoundId.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/sound/SoundExtension.h"

#include <algorithm>

namespace Quarn {

void CoinToss::Take(Engine::GameObject* root) {
    taken = 0;
    inFlight = 0;
    Engine::Transform* parent = root ? root->GetTransform() : nullptr;
    for (size_t i = 0; parent && i < parent->GetChildCount() && taken < COINS; ++i) {
        Engine::GameObject* go = parent->GetChild(i)->GetGameObject();
        go->SetActive(false);
        coins[taken++] = Coin{go, Engine::Vector3(0.0f), -1};
    }
}

bool CoinToss::Throw(const Engine::Vector3& from) {
    for (size_t i = 0; i < taken; ++i) {
        Coin& coin = coins[i];
        Engine::GameObject* go = coin.go.Get();
        if (coin.time >= 0 || !go) {
            continue;
        }
        coin.from = from;
        coin.time = 0;
        go->GetTransform()->SetPosition(from);
        go->SetActive(true);
        ++inFlight;
        ++thrown;
        return true;
    }
    return false;
}

void CoinToss::Update(float delta, const Engine::Vector3& target) {
    sinceSound += delta;
    if (inFlight == 0) {
        return;
    }
    for (size_t i = 0; i < taken; ++i) {
        Coin& coin = coins[i];
        if (coin.time < 0) {
            continue;
        }
        coin.time += delta;
        Engine::GameObject* go = coin.go.Get();
        if (!go || coin.time >= FLIGHT_TIME) {
            Land(coin);
            continue;
        }
        // Aimed at where the digger is now, so a coin follows a digger on the move.
        const float u = coin.time / FLIGHT_TIME;
        Engine::Vector3 at = coin.from + (target - coin.from) * u;
        at.y += ARC_HEIGHT * 4.0f * u * (1.0f - u);
        go->GetTransform()->SetPositionAndRotation(
            at, Engine::Math::EulerToQuaternion({360.0f * SPIN_TURNS * u, 0.0f, 0.0f}));
    }
}

void CoinToss::Land(Coin& coin) {
    coin.time = -1;
    --inFlight;
    if (Engine::GameObject* go = coin.go.Get()) {
        go->SetActive(false);
    }
    if (sinceSound >= SOUND_GAP) {
        sinceSound = 0;
        Game::SoundExtension::PlaySound(Game::SoundId::COIN, pitch);
        pitch = std::min(pitch * PITCH_STEP, PITCH_MAX);
    }
}

} // namespace Quarn
