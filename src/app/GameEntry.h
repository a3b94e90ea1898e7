#pragma once

#include "framework/GameEntry.h"

namespace Game {

class BuiltinDataComponent;

// The game's entry: the framework's references plus the game's own framework component.
class GameEntry : public Framework::GameEntry {
public:
    static inline BuiltinDataComponent* BuiltinData = nullptr; // build info and default dictionary

    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GameEntry>(); }
    void OnDestroy() override;

protected:
    // Adds and fills BuiltinData, after the framework's references.
    void InitCustomComponents() override;
};

} // namespace Game
