/*
 * Writes a required level into a sign's text: Register lets a template supply the text reference
 * by name, and SetLevel does nothing when none is set.
 */
#include "game/buildings/UnlockLevelScript.h"

#include "engine/text/TextMesh.h"
#include "framework/assets/ComponentRegistry.h"

#include <string>

namespace Quarn {

void UnlockLevelScript::Register(Framework::ComponentRegistry& registry) {
    registry.Register<UnlockLevelScript>("UnlockLevelScript").Field("Text", &UnlockLevelScript::Text);
}

void UnlockLevelScript::SetLevel(int32_t value) {
    if (Engine::TextMesh* text = Text.Get()) {
        text->SetText(std::to_string(value));
    }
}

} // namespace Quarn
