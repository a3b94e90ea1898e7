#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/text/TextMesh.h"

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// Set on the trade post template: the signs that show the world's rate, sand for gold, on
// both faces of the post, and the coins it throws at the digger while it trades.
class TradeDefined : public Engine::ComponentT<TradeDefined> {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }
    void RemapReferences(const Engine::ObjectRemap& remap) override {
        remap.Apply(SandText1);
        remap.Apply(SandText2);
        remap.Apply(GoldText1);
        remap.Apply(GoldText2);
        remap.Apply(Coins);
        remap.Apply(CoinStart);
    }

    Engine::Ref<Engine::TextMesh> SandText1;   // sand per trade unit
    Engine::Ref<Engine::TextMesh> SandText2;   // the same on the other face
    Engine::Ref<Engine::TextMesh> GoldText1;   // gold per trade unit
    Engine::Ref<Engine::TextMesh> GoldText2;   // the same on the other face
    Engine::Ref<Engine::GameObject> Coins;     // its children are the coins, hidden until thrown
    Engine::Ref<Engine::GameObject> CoinStart; // where a throw leaves the post
};

} // namespace Quarn
