#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/GameContextUser.h"
#include "game/controller/CameraController.h"
#include "game/controller/ModeBaseController.h"
#include "game/controller/QuarnEvent.h"
#include "game/controller/RunStory.h"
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
namespace Kernel {
class Event;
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

// The one game controller: owns the loaded world's scripts, the grid model and the camera
// follow, runs the status machine once per frame and answers the characters' world queries.
// The context creates it and calls Update and LateUpdate every frame.
class GameBaseController : public ModeBaseController, public GameContextUser {
public:
    // A camera focus travel takes this long, unless that is slower than the camera speed.
    static constexpr float FOCUS_TRAVEL_TIME = 1.5f;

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
    // True when a hole lies within the character's reach in front of it.
    bool CanDigHole(BaseCharacter* character);
    // One dig stroke of a character on every hole in reach.
    void Dig(BaseCharacter* character);
    // How much the player's squared reach grows: 4 with the silver shovel, else 1.
    float ShovelDistanceScale() const;
    // A random one of the open, undug holes closer than sqrt(`distanceSqr`) to `pos`; null if none.
    HoleScript* GetNearestHole(const Engine::Vector3& pos, float distanceSqr) const;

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
    // Starts a special shovel (101 gold, 102 silver) for `duration` seconds.
    void StartShovel(int32_t itemId, float duration);
    // The special shovel in use: 0 none, 101 gold, 102 silver.
    int32_t GetShovelId() const { return shovelId; }
    // Seconds left with the special shovel.
    float GetShovelLeftTime() const { return shovelLeftTime; }

    // The closest loose sand drop no one is fetching yet, strictly nearer than
    // sqrt(`distanceSqr`) to `pos`; the earlier shown wins a tie; null if none.
    DropMoney* GetNearestDropSand(const Engine::Vector3& pos, float distanceSqr) const;
    // Scatters `count` units of `itemId` from `dropPos` in up to ten packs, sized by
    // `packageTotalCount` (the hole's whole drop), all thrown around one random direction.
    // `firstDropHole` tags the packs as part of that hole's first reward (0: none).
    void DropPackageItem(const Engine::Vector3& dropPos, int32_t itemId, int32_t count,
                         int32_t packageTotalCount, int32_t firstDropHole = 0);
    // Throws one pack of `count` units from 0.3 above `dropPos` toward angle `radian`.
    void DropItem(const Engine::Vector3& dropPos, int32_t itemId, int32_t count, float radian,
                  int32_t firstDropHole = 0);
    // True while packs of hole `holeUid`'s first reward are out and not all credited.
    bool IsFirstDropPending(int32_t holeUid) const { return pendingFirstDrops.count(holeUid) != 0; }
    // A pack of hole `holeUid`'s first reward reached a character. When the last one has, the
    // world save records the reward as given: a reward still on the ground when the game is
    // closed is thrown again next time instead of being lost.
    void OnFirstDropCredited(int32_t holeUid);
    // The character a grounded drop should fly to: the player within its pickup radius, or for
    // sand the first worker within its own; null if none.
    BaseCharacter* GetMoneySuckCharacter(const DropMoney* drop, int32_t itemId) const;
    // Applies a power-up the player touched: coin bag gold, or a special shovel for its time.
    void GotItem(int32_t itemId);
    // Workers, in creation order (not owned: their scene objects own them).
    std::vector<BaseCharacter*>& GetAi() { return ai; }
    const std::vector<BaseCharacter*>& GetAi() const { return ai; }
    // The world's scripts, in layout order.
    const std::vector<std::unique_ptr<PlatformScript>>& GetPlatformScripts() const { return platformScripts; }
    const std::vector<std::unique_ptr<BuildScript>>& GetBuildScripts() const { return buildScripts; }
    const std::vector<std::unique_ptr<HoleScript>>& GetHoleScripts() const { return holeScripts; }
    const std::vector<std::unique_ptr<DecorationScript>>& GetDecorationScripts() const {
        return decorationScripts;
    }
    const std::vector<std::unique_ptr<TreasureScript>>& GetTreasureScripts() const { return treasureScripts; }
    // The world the player arrived from.
    int32_t GetFromWorld() const { return fromWorld; }
    // The point the camera looks at during a focus sequence.
    const Engine::Vector3& GetFocusPos() const { return focusPos; }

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
    // The camera travels to the first building still to be shown.
    void StartFocusBuild();
    // The camera travels back to the player.
    void StartFocusPlayer();
    // The camera travels to `point` and holds there.
    void TestFocusPoint(const Engine::Vector3& point);
    // Buildings still to be shown by the level-up tour, first the one in view.
    const std::vector<BuildScript*>& GetUnlockBuilds() const { return unlockBuilds; }

    // Boat ride: jump height and gravity of the boarding jump, ride length and the time left
    // when the loading mask comes in.
    static constexpr float BOAT_JUMP_HEIGHT = 1.0f;
    static constexpr float BOAT_JUMP_GRAVITY = 10.0f;
    static constexpr float BOAT_DRIVE_TIME = 2.0f;
    static constexpr float BOAT_MASK_TIME = 1.0f;
    // The player accepted a trip: jumps onto the boat's seat, and the boat takes it to world
    // `toWorldId`. Only from the running game; a second call while a ride runs does nothing.
    void AboardBoat(BoatScript* boat, int32_t toWorldId);
    // The boat of the running ride, or null.
    const BoatScript* GetDriveBoat() const { return driveBoat; }
    // Seconds of the boat ride left once the boat drives.
    float GetDriveTime() const { return driveTime; }
    // Destination of the boat ride.
    int32_t GetToWorld() const { return toWorld; }
    // The boarding jump, or null before the first trip.
    const UpcastMotion* GetAboardMotion() const { return aboardBoatUpcastMotion.get(); }

private:
    std::string m_BuildError; // why the last world build stopped
    void UpdateRunning(float delta);
    void UpdateShovel(float delta);
    void UpdateHoles(float delta);
    bool ReachesHole(const HoleScript& hole, const BaseCharacter& character) const;
    float StrengthFactor(const BaseCharacter& character) const;
    void UpdateBoat(float delta);
    void UpdateFocus(float delta);
    void UpdateFocusHold(float delta);
    void StartFocus(const Engine::Vector3& target, QuarnGameStatus status);
    Engine::Vector3 FocusTarget() const;
    void OnJoystickStart(Kernel::Event* e);
    void OnJoystickMove(Kernel::Event* e);
    void OnJoystickEnd(Kernel::Event* e);
    void OnLevelUp(Kernel::Event* e);
    void DestroyWorld();
    void CheckLayout(const ScriptableWorld& layout);
    void BuildPlatforms(const ScriptableWorld& layout);
    void BuildBuilds(const ScriptableWorld& layout);
    void BuildHoles(const ScriptableWorld& layout);
    void BuildDecorations(const ScriptableWorld& layout);
    void BuildTreasures(const ScriptableWorld& layout);
    void InitScripts();
    void PlaceArrival(int32_t worldId, const ScriptableWorld& layout);
    QuarnMap* Map() const;
    void Unsubscribe();

    Engine::Ref<Player> player;                   // the digger
    std::vector<BaseCharacter*> ai;               // workers, in creation order
    std::map<int32_t, int32_t> pendingFirstDrops; // hole uid -> first-reward packs not credited yet
    std::vector<std::unique_ptr<PlatformScript>> platformScripts;     // layout order
    std::vector<std::unique_ptr<BuildScript>> buildScripts;           // layout order
    std::vector<std::unique_ptr<HoleScript>> holeScripts;             // layout order
    std::vector<std::unique_ptr<DecorationScript>> decorationScripts; // layout order
    std::vector<std::unique_ptr<TreasureScript>> treasureScripts;     // layout order
    RunStory runStory;                                                // the run's story and its finish
    std::vector<BuildScript*> unlockBuilds;                           // still to show after a level-up
    Kernel::Counter focusCounter{1};                                  // one-second hold at a building
    std::unique_ptr<CameraController> cameraController;               // camera follow
    std::unique_ptr<MapData> mapData;                                 // grid model of the world
    BoatScript* exitBoat = nullptr;                                   // last BOAT_EXIT of the build
    BoatScript* enterBoat = nullptr;                                  // last BOAT_ENTER of the build
    BoatScript* driveBoat = nullptr;                                  // boat being ridden
    std::unique_ptr<UpcastMotion> aboardBoatUpcastMotion;             // jump onto the boat
    int32_t fromWorld = 0;                                            // world the player came from
    int32_t toWorld = 0;                                              // destination of a boat ride
    float driveTime = 0;                                              // remaining boat ride, seconds
    Engine::Vector3 focusPos{0.0f};                                   // camera focus point
    Engine::Vector3 focusTargetPos{0.0f};                             // target of a point focus
    Engine::Vector3 cameraFocusDirection{0.0f};                       // unit direction of the travel
    float cameraFocusSpeed = 0;                                       // focus travel speed
    int32_t shovelId = 0;                                             // 0 none, 101 gold, 102 silver
    float shovelLeftTime = 0;                                         // seconds left with it
    Game::WorldData* CurrentWorldData = nullptr;                      // owned by the user data
    const Game::DRWorld* WorldConfig = nullptr;                       // owned by the data tables
    const Framework::DataTableComponent* dataTables = nullptr;        // row source of the build
    FloorAssets floorAssets;                                          // floor meshes and materials
    Kernel::EventDispatcher* gameEvents = nullptr;                    // where the joystick handlers are
    bool levelListened = false;                                       // OnLevelUp is subscribed
    int32_t tourLevel = 0;    // level of the last tour (or of the world build)
    uint32_t worldBuilds = 0; // worlds built since the game started
};

} // namespace Quarn
