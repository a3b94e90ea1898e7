#pragma once

#include "app/AppServices.h"
#include "framework/procedure/ProcedureBase.h"
#include "map/layout/LayoutTables.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

// Loads everything the worlds are built from (the data tables, the templates that become
// scene pools, the world layouts), all at once, and hands over to the boot once all arrived.
// A load that fails keeps the chain here; its message is kept for the loading screen.
class ProcedurePreload : public Framework::ProcedureBase {
public:
    // The tables, in load order.
    static constexpr std::array<const char*, 13> DataTableNames = {
        "Music", "Sound", "UIForm",  "UISound", "Entity", "Hole", "Platform",
        "Build", "Exp",   "Upgrade", "Drop",    "Item",   "World"};
    // Entity templates, in load order: the gold drop and the power-ups last, so that the drop
    // pools can be filled at world build rather than their templates read in play.
    static constexpr std::array<const char*, 12> EntityTemplateNames = {
        "Crown",           "Prize_cup",          "CostItem", "Effect_DigDust", "DropSand",     "HudText",
        "EffectHoleSmoke", "Holetreasure_light", "DropGold", "GoldShovel",     "SilverShovel", "CoinBag"};
    // Scene-object templates, in load order; each becomes the scene pool of its object's name.
    // The list is the map layer's, so layouts can only name what the game preloads.
    static constexpr const auto& SceneTemplateNames = Quarn::SCENE_TEMPLATE_NAMES;

    explicit ProcedurePreload(const AppServices& services) : services(services) {}

    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

    // Template loads report here.
    void OnTemplateLoaded(const std::string& assetName, Engine::GameObject* asset, float duration,
                          const void* userData);
    void OnTemplateLoadFail(const std::string& assetName, const std::string& errorMessage,
                            const void* userData);

    // Every load failure so far, in words; the boot can't go on while any is listed.
    const std::vector<std::string>& GetErrors() const { return m_Errors; }

private:
    void LoadTemplate(const std::string& assetName);
    // Once the three sound tables are in, loads every clip their rows name.
    void LoadSoundsWhenTablesArrived();
    // Adds the generated worlds' rows once the tables are in; false (logged) when they are refused.
    bool AddGeneratedRows();
    void LoadSound(const std::string& table, int rowId, const std::string& assetName, bool streamed);
    // Once the form table is in, reads every form it lists: a broken form stops the start
    // instead of leaving a game that can't be played by touch or a shop that never opens.
    void LoadFormsWhenTableArrived();
    void LoadForm(int rowId, const std::string& assetName);

    AppServices services;
    std::map<std::string, bool> m_LoadedFlag;
    std::vector<std::string> m_Errors;
    bool m_SoundsRequested = false;
    bool m_GeneratedRowsAdded = false; // the generated worlds' rows are in the tables
    bool m_FormsRequested = false;
    int m_SuccessHandle = 0;
    int m_FailureHandle = 0;
    std::shared_ptr<bool> m_Alive; // lets callbacks that arrive after leaving do nothing
};

} // namespace Game
