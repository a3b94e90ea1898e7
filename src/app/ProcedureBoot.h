#pragma once

#include "app/AppServices.h"
#include "framework/procedure/ProcedureBase.h"

namespace Game {

// Creates the two hosts, builds the lookups, reads the player's saved data and asks for the
// game scene; it lasts exactly one update.
class ProcedureBoot : public Framework::ProcedureBase {
public:
    // The store key the change-scene procedure reads the scene name from.
    static constexpr const char* NEXT_SCENE_KEY = "NextSceneName";
    // The scene the game plays in.
    static constexpr const char* GAME_SCENE = "Game";

    explicit ProcedureBoot(const AppServices& services) : services(services) {}

    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    AppServices services;
};

} // namespace Game
