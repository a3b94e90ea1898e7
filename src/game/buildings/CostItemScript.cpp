#include "game/buildings/CostItemScript.h"

#include "data/lookups/ItemId.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextMesh.h"
#include "framework/assets/ComponentRegistry.h"
#include "game/NumberUtils.h"

namespace Quarn {

void CostItemScript::Register(Framework::ComponentRegistry& registry) {
    using C = CostItemScript;
    registry.Register<C>("CostItemScript")
        .Field("TextPro", &C::TextPro)
        .Field("Item1", &C::Item1)
        .Field("Item2", &C::Item2)
        .Field("Text", &C::Text)
        .Field("Text2", &C::Text2);
}

// Covers the same five references that Register declares, so a reference added there needs its
// line here too.
void CostItemScript::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(TextPro);
    remap.Apply(Item1);
    remap.Apply(Item2);
    remap.Apply(Text);
    remap.Apply(Text2);
}

void CostItemScript::SetPrice(int64_t value) {
    if (Engine::TextMesh* text = TextPro.Get()) {
        text->SetText(Game::NumberUtils::FormatKmb(value));
    }
}

// Sets both icons on each call, so a reused label drops the icon of its previous item.
void CostItemScript::SetItemId(int32_t id) {
    if (Engine::GameObject* gold = Item1.Get()) {
        gold->SetActive(id == Game::ItemId::GOLD);
    }
    if (Engine::GameObject* sand = Item2.Get()) {
        sand->SetActive(id == Game::ItemId::SAND);
    }
}

} // namespace Quarn
