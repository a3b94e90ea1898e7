#pragma once

#include "engine/core/Ref.h"
#include "game/buildings/BuildInteractiveScript.h"

#include <cstdint>

namespace Kernel {
class Event;
}

namespace Quarn {

class SandBuildDefined;

// A building that holds a capped amount of sand and hands it to the player who walks into its
// zone; base of the storage and the sand generator. The amount is saved per world on every
// change and read back when the finished building opens at a world build.
class SandBuildScript : public BuildInteractiveScript {
public:
    // Seconds between two flying sand pieces after a collection.
    static constexpr float MODEL_INTERVAL = 0.1f;
    // Most pieces one collection shows.
    static constexpr int32_t MAX_MODEL_COUNT = 10;

    ~SandBuildScript() override;
    // The common part; finds the building's SandBuildDefined.
    void SetData(std::shared_ptr<BuildData> data, Engine::GameObject* obj) override;
    // The finished look; the first time in this world build also the saved sand, the upgrade
    // values and the upgrade listener (the view refreshes call this again and again).
    void OnBuildOpen() override;
    // The zone, then the stream of flying sand pieces.
    void UpdateLogic(float delta) override;
    // Collection: the player takes every whole sand held.
    void OnPlayerEnterActionZone() override;
    // An upgrade was bought; the event carries its type.
    virtual void UpgradeHandle(Kernel::Event* /*e*/) {}
    // Re-reads the values that follow the upgrade levels.
    virtual void OnLevelUpdate() {}
    // Adds sand up to the capacity and saves the whole amount.
    void AddSand(float value);
    // Shows "held/capacity" on the label.
    void RefreshSandView();
    // A piece of sand flying from `from` (a worker unloading) in at the door.
    void ShowIncomingSand(const Engine::Vector3& from);
    // Where flying sand leaves and enters: DropPos, else the building's position.
    Engine::Vector3 GetDropPos() const;
    // Stops listening and destroys the scene object.
    void Destroy() override;

    float GetSandValue() const { return sandValue; }
    int32_t GetSandMaxValue() const { return sandMaxValue; }
    // Flying pieces still to show.
    int32_t GetModelCount() const { return modelCount; }
    // True once the finished building has opened in this world build.
    bool IsOpened() const { return opened; }

protected:
    // The kind's part of the first opening, after the sand building's.
    virtual void OnSandBuildOpen() {}

    float sandValue = 0;                            // sand held, 0 to sandMaxValue
    int32_t sandMaxValue = 0;                       // capacity, from the upgrades
    float modelTimer = 0;                           // to the next flying piece
    int32_t modelCount = 0;                         // flying pieces still to show
    Engine::Ref<SandBuildDefined> sandBuildDefined; // label and drop point

private:
    void SaveSand();
    void ShowFlyingSand();
    void ShowSandPiece(const Engine::Vector3& from, const Engine::Vector3* to);
    void StopListening();

    int32_t savedSand = -1; // the amount last saved, so unchanged amounts are not written again
    bool opened = false;    // opened in this world build
    bool listening = false; // the upgrade listener is on
};

} // namespace Quarn
