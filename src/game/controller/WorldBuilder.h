#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Game {
class DRWorld;
class WorldData;
} // namespace Game

namespace Quarn {

class BoatScript;
class BuildScript;
class DecorationScript;
class GameBaseController;
class HoleScript;
class MapData;
class PlatformScript;
class TreasureScript;
struct ScriptableWorld;

// Thrown when a world cannot be built from its layout and tables; the build stops where it is.
struct WorldBuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The world builder, a job of the controller: makes the scripts of a world's platforms,
// buildings, holes, decorations and chests from its layout, its table rows and its save, owns
// them in layout order while the world stands, and tears them down for the next.
class WorldBuilder {
public:
    // The builder of `game`'s worlds, which owns it.
    explicit WorldBuilder(GameBaseController& game);
    ~WorldBuilder();
    WorldBuilder(const WorldBuilder&) = delete;
    WorldBuilder& operator=(const WorldBuilder&) = delete;

    // The world table's row of world `id`; throws WorldBuildError when there is none.
    const Game::DRWorld& WorldRow(int32_t id) const;
    // Checks `layout`, lays its bounds and paths into `map` and makes every script, with the
    // costs paid so far from `save`. Throws WorldBuildError on missing content.
    void Build(const ScriptableWorld& layout, MapData& map, const Game::WorldData& save);
    // Starts the scripts made by Build, the open platforms joining `map` first.
    void InitScripts(MapData& map);
    // Takes the scripts' objects out of the scene; the scripts stay until Clear.
    void DestroyScripts();
    // Forgets the scripts and the boats.
    void Clear();

    const std::vector<std::unique_ptr<PlatformScript>>& Platforms() const { return platformScripts; }
    const std::vector<std::unique_ptr<BuildScript>>& Builds() const { return buildScripts; }
    const std::vector<std::unique_ptr<HoleScript>>& Holes() const { return holeScripts; }
    const std::vector<std::unique_ptr<DecorationScript>>& Decorations() const { return decorationScripts; }
    const std::vector<std::unique_ptr<TreasureScript>>& Treasures() const { return treasureScripts; }
    // The last exit and arrival piers of the build; null when the world has none.
    BoatScript* ExitBoat() const { return exitBoat; }
    BoatScript* EnterBoat() const { return enterBoat; }

private:
    static void CheckLayout(const ScriptableWorld& layout);
    void BuildPlatforms(const ScriptableWorld& layout, MapData& map, const Game::WorldData& save);
    void BuildBuilds(const ScriptableWorld& layout, MapData& map, const Game::WorldData& save);
    void BuildHoles(const ScriptableWorld& layout, MapData& map);
    void BuildDecorations(const ScriptableWorld& layout, MapData& map);
    void BuildTreasures(const ScriptableWorld& layout, MapData& map, const Game::WorldData& save);

    GameBaseController& game;
    std::vector<std::unique_ptr<PlatformScript>> platformScripts;     // layout order
    std::vector<std::unique_ptr<BuildScript>> buildScripts;           // layout order
    std::vector<std::unique_ptr<HoleScript>> holeScripts;             // layout order
    std::vector<std::unique_ptr<DecorationScript>> decorationScripts; // layout order
    std::vector<std::unique_ptr<TreasureScript>> treasureScripts;     // layout order
    BoatScript* exitBoat = nullptr;                                   // last BOAT_EXIT of the build
    BoatScript* enterBoat = nullptr;                                  // last BOAT_ENTER of the build
};

} // namespace Quarn
