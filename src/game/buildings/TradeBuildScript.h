#pragma once

#include "engine/core/SimulationClock.h"
#include "game/buildings/BuildInteractiveScript.h"
#include "game/buildings/CoinToss.h"

#include <cstdint>

namespace Quarn {

// The trade post: turns the player's sand into gold at the world's rate while the player stays
// in its zone. The first trade comes 0.05 s after entering, then steps 0.3 s apart, each 2 %
// faster (never closer than 0.04 s), trading ⌊1.02^k⌋ units a step; leaving starts over.
// Every trade throws a coin a unit (up to COINS_PER_TRADE) from the post at the digger.
class TradeBuildScript : public BuildInteractiveScript {
public:
    // Speed growth per step.
    static constexpr float SPEED_GROWTH = 1.02f;
    // Seconds from entering to the first trade.
    static constexpr float FIRST_STEP_TIME = 0.05f;
    // Seconds between steps at speed 1.
    static constexpr float STEP_TIME = 0.3f;
    // Shortest time between steps.
    static constexpr float MIN_STEP_TIME = 0.04f;
    // Units a step never exceeds (reached after a minute or so in the zone).
    static constexpr float MAX_EXCHANGE_SPEED = 1.0e6f;
    // Coins one trade throws at most, side by side.
    static constexpr int32_t COINS_PER_TRADE = 3;

    // The common part; the rate from the world's row, shown on the post's signs.
    void SetData(std::shared_ptr<BuildData> data, Engine::GameObject* obj) override;
    // Keeps the frame time for the zone calls and moves the coins in the air.
    void UpdateLogic(float delta) override;
    void OnPlayerEnterActionZone() override;
    void OnPlayerStayActionZone() override;
    // One tick in the zone, `delta` seconds long: trades when a step is due.
    void Stay(float delta);
    // Sets the rate (sand given, gold received per unit) and shows it.
    void SetRate(int32_t sandValue, int32_t goldValue);

    float GetExchangeSpeed() const { return exchangeSpeed; }
    int32_t GetTradeSandValue() const { return tradeSandValue; }
    int32_t GetTradeGoldValue() const { return tradeGoldValue; }
    const CoinToss& GetCoins() const { return coins; }

private:
    void Trade();
    // Where a coin leaves the post and where it lands on the digger.
    Engine::Vector3 CoinStart() const;
    static Engine::Vector3 CoinTarget(const Engine::Vector3& playerPos);

    float exchangeSpeed = 1;                   // trade units per step
    float timer = 0;                           // to the next step
    int32_t tradeSandValue = 0;                // sand per unit; 0 (no rate) trades nothing
    int32_t tradeGoldValue = 0;                // gold per unit
    float frameDelta = 0;                      // this frame's time, for the stay call
    Engine::SimulationClock stepClock;         // the frame time in ticks
    CoinToss coins;                            // thrown at the digger as it trades
    Engine::Ref<Engine::GameObject> coinStart; // the template's point they leave from
};

} // namespace Quarn
