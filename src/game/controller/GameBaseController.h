#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/GameContextUser.h"
#include "game/controller/BoatRide.h"
#include "game/controller/CameraController.h"
#include "game/controller/Digging.h"
#include "game/controller/DropRouter.h"
#include "game/controller/FirstHints.h"
#include "game/controller/ModeBaseController.h"
#include "game/controller/PlayPools.h"
#include "game/controller/QuarnEvent.h"
#include "game/controller/RunStory.h"
#include "game/controller/StickSteering.h"
#include "game/controller/UnlockTour.h"
#include "game/controller/WorldBuilder.h"
#include "kernel/counter/Counter.h"
#include "map/MapData.h"
#include "map/layout/BuildType.h"
#include "map/render/QuarnMap.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
}
namespace Game {
class DRWorld;
class WorldData;
} // namespace Game
namespace Framework {
class DataTableComponent;
}

namespace Quarn {

class Ai;
class BaseCharacter;
class Player;
class PlatformScript;
class BuildScript;
class StorageScript;
class PlatformData;
class BuildData;
class HoleScript;
class DecorationScript;
class TreasureScript;
class BoatScript;
class UpcastMotion;
class QuarnMap;
class DropMoney;
struct ScriptableWorld;

// The one game controller: owns the world builder (and through it the world's scripts), the grid model and
// the camera follow, runs the status machine once per frame and answers the characters' world queries. The
// context creates it and calls Update and LateUpdate every frame.
class GameBaseController : public ModeBaseController, public GameContextUser {
public:
    // Status NONE, empty world.
    GameBaseController();
    ~GameBaseController() override;
    GameBaseController(const GameBaseController&) = delete;
    GameBaseController& operator=(const GameBaseController&) = delete;

    // Subscribes the joystick events on the context's dispatcher.
    void Init();
    // Advances what the current status allows; the floor is drawn in every status.
    void Update(float delta) override;
    // Moves the camera after everything else of the frame.
    void LateUpdate(float delta);
    // Status NONE; `levelId` is not used.
    void PrepareLevel(int32_t levelId);
    // Status START.
    void Start();
    // True while the status is START.
    bool IsStarted() const { return GameStatus == QuarnGameStatus::START; }
    // Grows each time the world changes what can be bought or found (a world loaded, a platform,
    // building or chest opened), so that a reader can tell a changed world from an unchanged one.
    uint32_t GetWorldRevision() const { return worldRevision; }
    // Why the last world build stopped (content that must be fixed); empty when it did not.
    const std::string& GetBuildError() const { return m_BuildError; }
    // Tells the start form to show the joystick.
    void ShowJoystick();
    // Tells the start form to hide the joystick.
    void HideJoystick();

    // The game scene has loaded: attaches the player to "Man" and builds the current world.
    void OnSceneLoaded(Engine::Scene* scene);
    // Tears down the current world and builds the one the user data names; `worldId` is not
    // consulted, `fromWorld` is the world the player comes from.
    void LoadWorld(int32_t worldId, int32_t fromWorld);
    // Builds the world the user data names (the end of LoadWorld).
    void OnWorldLoaded();

    // One movement step of a character, answered by the grid model.
    Engine::Vector3 Walk(const Engine::Vector3& start, const Engine::Vector3& end) const;
    // A path between two points; false when there is none.
    bool FindPath(const Engine::Vector3& start, const Engine::Vector3& end,
                  std::vector<Engine::Vector3>& points);

    // The player character, or null before the scene has loaded (or once it is destroyed).
    Player* GetPlayer() const;
    // Attaches the player character (the scene-loaded step does this).
    void SetPlayer(Player* player);
    // The grid model of the loaded world.
    MapData& GetMapData() { return *mapData; }
    // The camera follow.
    CameraController& GetCameraController() { return *cameraController; }
    // Saved data of the loaded world; null before the first build.
    Game::WorldData* GetCurrentWorldData() const { return CurrentWorldData; }
    // Sets the saved data of the loaded world.
    void SetCurrentWorldData(Game::WorldData* data) { CurrentWorldData = data; }
    // Data row of the loaded world; null before the first build.
    const Game::DRWorld* GetWorldConfig() const { return WorldConfig; }
    // Sets the data row of the loaded world.
    void SetWorldConfig(const Game::DRWorld* config) { WorldConfig = config; }

    // The jobs the controller hands on to: digging and the shovels, where drops go, the
    // level-up tour of the camera, and the boat ride.
    Digging& GetDigging() { return digging; }
    const Digging& GetDigging() const { return digging; }
    DropRouter& GetDrops() { return drops; }
    const DropRouter& GetDrops() const { return drops; }
    UnlockTour& GetTour() { return tour; }
    const UnlockTour& GetTour() const { return tour; }
    BoatRide& GetBoatRide() { return boatRide; }
    const BoatRide& GetBoatRide() const { return boatRide; }

    // Workers, in creation order (not owned: their scene objects own them).
    std::vector<BaseCharacter*>& GetAi() { return ai; }
    const std::vector<BaseCharacter*>& GetAi() const { return ai; }
    // The world's scripts, in layout order.
    const std::vector<std::unique_ptr<PlatformScript>>& GetPlatformScripts() const {
        return world.Platforms();
    }
    const std::vector<std::unique_ptr<BuildScript>>& GetBuildScripts() const { return world.Builds(); }
    const std::vector<std::unique_ptr<HoleScript>>& GetHoleScripts() const { return world.Holes(); }
    const std::vector<std::unique_ptr<DecorationScript>>& GetDecorationScripts() const {
        return world.Decorations();
    }
    const std::vector<std::unique_ptr<TreasureScript>>& GetTreasureScripts() const {
        return world.Treasures();
    }
    // The world the player arrived from.
    int32_t GetFromWorld() const { return fromWorld; }

    // Where the world build reads its table rows; null (the default) means the framework's.
    void SetDataTables(const Framework::DataTableComponent* tables) { dataTables = tables; }
    // Where the world's scripts read their table rows: the ones set above, else the framework's.
    const Framework::DataTableComponent* GetDataTables() const;
    // Meshes and materials of the floor; missing ones are replaced by plain tiles.
    void SetFloorAssets(const FloorAssets& assets) { floorAssets = assets; }
    // Plain floor tiles and materials, for scenes that bring none.
    static FloorAssets DefaultFloorAssets();

    // The script kind of a building type: bridges and docks get the plain BuildScript, the
    // others their own kind (a boat pier knows whether it is the exit).
    static std::unique_ptr<BuildScript> CreateBuildScript(BuildType type);
    // Scene pool the workers are cloned from.
    static constexpr const char* AI_POOL = "Ai";
    // Creates one worker at a storage building's action zone; null (logged) without the pool.
    Ai* CreateAi(StorageScript* storage);
    // A platform has been paid in full: the map grows, the things on it wake up, and
    // buildings that now stand on open ground show themselves.
    void OnPlatformOpen(PlatformData& data);
    // A building has been paid in full: its ground and surfaces join the map.
    void OnBuildOpen(BuildData& data);
    // Tells every building that has just come to stand on open ground.
    void CheckUnlockBuild();
    // A treasure has been opened: remembered in the world's save, no longer blocking.
    void OnTreasureOpen(TreasureScript* treasure);

private:
    std::string m_BuildError; // why the last world build stopped
    void UpdateRunning(float delta);
    void UpdateHoles(float delta);
    void DestroyWorld();
    void PlaceArrival(int32_t worldId, const ScriptableWorld& layout);
    // What every opening ends with: the world's revision grows, the first-time hint of the
    // opening is done and, after a purchase, the world may be bought out.
    void FinishOpening(FirstHints::Hint hint);
    QuarnMap* Map() const;
    void Unsubscribe();

    Engine::Ref<Player> player;                                // the digger
    std::vector<BaseCharacter*> ai;                            // workers, in creation order
    WorldBuilder world{*this};                                 // the world's scripts
    RunStory runStory{*this};                                  // the run's story and its finish
    uint32_t worldRevision = 0;                                // see GetWorldRevision
    std::unique_ptr<CameraController> cameraController;        // camera follow
    std::unique_ptr<MapData> mapData;                          // grid model of the world
    int32_t fromWorld = 0;                                     // world the player came from
    Game::WorldData* CurrentWorldData = nullptr;               // owned by the user data
    const Game::DRWorld* WorldConfig = nullptr;                // owned by the data tables
    const Framework::DataTableComponent* dataTables = nullptr; // row source of the build
    FloorAssets floorAssets;                                   // floor meshes and materials
    bool levelListened = false;                                // OnLevelUp is subscribed
    uint32_t worldBuilds = 0;                                  // worlds built since the game started
    Digging digging{*this};                                    // reach, strokes and the special shovels
    DropRouter drops{*this};                                   // throws and pickups
    PlayPools playPools;                                       // fills the play pools of a new world
    UnlockTour tour{*this};                                    // the camera's level-up tour
    BoatRide boatRide{*this};                                  // the ride between worlds
    StickSteering steering{*this};                             // the joystick steers the digger
};

} // namespace Quarn
