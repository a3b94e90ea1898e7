#pragma once

#include "map/layout/ScriptableWorld.h"

#include <map>
#include <string>

namespace Framework {
class ResourceComponent;
}

namespace Quarn {

// Holds the layout of every playable world for the whole run. Layouts are requested once at
// boot and arrive asynchronously through the resource manager.
class WorldDataManager {
public:
    // The one manager of the process.
    static WorldDataManager& Instance();

    // Asset name of world `id`'s layout: "Assets/Game/WorldData/World{id}.asset".
    static std::string GetWorldAssetName(int id);

    // Requests the layouts of worlds 1 to `openWorld`, in ascending order, from `resource`.
    void LoadAllWorld(Framework::ResourceComponent& resource, int openWorld);
    // True when every requested layout has arrived (also when none was requested).
    bool LoadComplete() const;
    // The first layout that failed to load or read, as its message; empty when none did.
    const std::string& GetError() const { return m_Error; }
    // True when world `id` can be built: its layout is loaded, or it is a generated world.
    bool HasWorldData(int id) const;
    // The layout of world `id`: the loaded one; else, for a generated world, the one its
    // number makes (made on first request and kept); else null, with an error logged.
    const ScriptableWorld* GetWorldData(int id) const;
    // Forgets every layout and request (tests, and a reboot of the game).
    void Reset();

    // Success handler of every layout load: reads the stored form and keeps it.
    void OnLoadSuccess(const std::string& assetName, const std::string& text);
    // Failure handler of every layout load.
    void OnLoadFailure(const std::string& assetName, const std::string& errorMessage);

private:
    std::string m_Error;
    std::map<std::string, bool> m_LoadedFlag;
    std::map<std::string, ScriptableWorld> data;
    mutable std::map<int, ScriptableWorld> generated; // generated worlds by number, made on demand
};

} // namespace Quarn
