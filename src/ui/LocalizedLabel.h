#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/language/Texts.h"
#include "ui/WidgetPath.h"

namespace Game {

// Sets the label at `path` below `root` to the dictionary's text for `key`; the template's own
// (English) text stays when the dictionary lacks the key.
inline void LocalizeLabel(Engine::Transform* root, const char* path, const char* key) {
    if (!Texts::Has(key)) {
        return;
    }
    if (auto label = FindWidget<Engine::Text>(root, path)) {
        label->SetText(Texts::Get(key, ""));
    }
}

} // namespace Game
