#include "game/buildings/TradeBuildScript.h"

#include "data/lookups/ItemId.h"
#include "data/lookups/SoundId.h"
#include "data/rows/DRWorld.h"
#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/NumberUtils.h"
#include "game/buildings/TradeDefined.h"
#include "game/characters/Player.h"
#include "game/controller/FirstHints.h"
#include "game/controller/GameBaseController.h"
#include "game/sound/SoundExtension.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

namespace {

// Where on the digger a coin lands: about its basket.
constexpr float COIN_TARGET_HEIGHT = 1.0f;
// Over the post's middle, for a template without a start point.
constexpr float COIN_START_HEIGHT = 2.2f;
// Sideways between the coins of one trade.
constexpr float COIN_SPREAD = 0.35f;

void SetText(const Engine::Ref<Engine::TextMesh>& label, const std::string& text) {
    if (Engine::TextMesh* t = label.Get()) {
        t->SetText(text);
    }
}

} // namespace

void TradeBuildScript::SetData(std::shared_ptr<BuildData> record, Engine::GameObject* obj) {
    BuildInteractiveScript::SetData(std::move(record), obj);
    const GameBaseController* controller = Controller();
    const Game::DRWorld* world = controller ? controller->GetWorldConfig() : nullptr;
    // The table refuses worlds whose rate is not two positive numbers.
    if (world && world->TradeValue().size() >= 2) {
        SetRate(world->TradeValue()[0], world->TradeValue()[1]);
    }
    const TradeDefined* defined = obj ? obj->GetComponent<TradeDefined>() : nullptr;
    coins.Take(defined ? defined->Coins.Get() : nullptr);
    coinStart = defined ? defined->CoinStart.Get() : nullptr;
}

void TradeBuildScript::SetRate(int32_t sandValue, int32_t goldValue) {
    tradeSandValue = sandValue;
    tradeGoldValue = goldValue;
    Engine::GameObject* obj = go.Get();
    const TradeDefined* defined = obj ? obj->GetComponent<TradeDefined>() : nullptr;
    // The rate is already stored, so a post without signs still trades.
    if (!defined) {
        return;
    }
    const std::string sand = Game::NumberUtils::FormatKmb(tradeSandValue);
    const std::string gold = Game::NumberUtils::FormatKmb(tradeGoldValue);
    SetText(defined->SandText1, sand);
    SetText(defined->SandText2, sand);
    SetText(defined->GoldText1, gold);
    SetText(defined->GoldText2, gold);
}

void TradeBuildScript::UpdateLogic(float delta) {
    frameDelta = delta;
    if (coins.InFlight() > 0) {
        const GameBaseController* controller = Controller();
        if (const Player* player = controller ? controller->GetPlayer() : nullptr) {
            coins.Update(delta, CoinTarget(player->CacheTransform()->GetPosition()));
        }
    }
    BuildInteractiveScript::UpdateLogic(delta);
}

void TradeBuildScript::OnPlayerEnterActionZone() {
    exchangeSpeed = 1;
    timer = FIRST_STEP_TIME;
    coins.ResetPitch();
}

void TradeBuildScript::OnPlayerStayActionZone() {
    // Whole fixed ticks make the trading pace independent of the frame rate.
    for (int tick = stepClock.Advance(frameDelta); tick > 0; --tick) {
        Stay(Engine::SimulationClock::STEP);
    }
}

void TradeBuildScript::Stay(float delta) {
    timer -= delta;
    if (timer > 0) {
        return;
    }
    const float old = exchangeSpeed;
    // The growth stops at a speed no stock of sand can keep up with, before the float runs
    // to infinity on a long stay.
    exchangeSpeed = std::min(old * SPEED_GROWTH, MAX_EXCHANGE_SPEED);
    // Uses the speed from before the growth: the first wait is 0.3 / 1 = 0.3 s, the next 0.3 /
    // 1.02, about 0.294 s. The 0.04 s floor takes over once the speed passes 7.5.
    timer = std::max(STEP_TIME / old, MIN_STEP_TIME);
    Trade();
}

void TradeBuildScript::Trade() {
    if (tradeSandValue <= 0) {
        return;
    }
    Game::UserData& user = Context().User();
    // Whole units only, and no more than the player holds; 64 bits so a fast step cannot
    // overflow the product.
    const int64_t wanted = static_cast<int64_t>(std::floor(exchangeSpeed)) * tradeSandValue;
    const int64_t held = static_cast<int64_t>(user.Sand.Value() / tradeSandValue) * tradeSandValue;
    const int32_t n = static_cast<int32_t>(std::min(wanted, held));
    if (n < 1) {
        return;
    }
    user.RemoveItem(Game::ItemId::SAND, n);
    Game::SoundExtension::PlaySound(Game::SoundId::TRADE);
    user.AddItem(Game::ItemId::GOLD, (n / tradeSandValue) * tradeGoldValue);
    FirstHints::Done(Context(), FirstHints::TRADE);
    const Engine::Vector3 start = CoinStart();
    const int32_t thrown = std::min(n / tradeSandValue, COINS_PER_TRADE);
    for (int32_t k = 0; k < thrown; ++k) {
        // 0, then right and left of it.
        const float side = static_cast<float>((k + 1) / 2) * (k % 2 == 1 ? 1.0f : -1.0f);
        coins.Throw({start.x + side * COIN_SPREAD, start.y, start.z});
    }
}

Engine::Vector3 TradeBuildScript::CoinStart() const {
    if (const Engine::GameObject* start = coinStart.Get()) {
        return start->GetTransform()->GetPosition();
    }
    const Engine::GameObject* obj = go.Get();
    const Engine::Vector3 p = obj ? obj->GetTransform()->GetPosition() : Engine::Vector3(0.0f);
    return {p.x, p.y + COIN_START_HEIGHT, p.z};
}

Engine::Vector3 TradeBuildScript::CoinTarget(const Engine::Vector3& playerPos) {
    return {playerPos.x, playerPos.y + COIN_TARGET_HEIGHT, playerPos.z};
}

} // namespace Quarn
