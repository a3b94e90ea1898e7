#include "game/buildings/TradeDefined.h"

#include "framework/assets/ComponentRegistry.h"

namespace Quarn {

void TradeDefined::Register(Framework::ComponentRegistry& registry) {
    registry.Register<TradeDefined>("TradeDefined")
        .Field("SandText1", &TradeDefined::SandText1)
        .Field("SandText2", &TradeDefined::SandText2)
        .Field("GoldText1", &TradeDefined::GoldText1)
        .Field("GoldText2", &TradeDefined::GoldText2)
        .Field("Coins", &TradeDefined::Coins)
        .Field("CoinStart", &TradeDefined::CoinStart);
}

} // namespace Quarn
