// World layouts: read, then checked against the shipped tables as quarn-layout check does.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "map/layout/LayoutCheck.h"
#include "map/layout/LayoutTables.h"
#include "map/layout/ScriptableWorldJson.h"

// Parses the input as a world layout and, when that succeeds, runs the single-world check, the
// boat check and the world's own completion step on it in turn. Rejected text ends the run early.
int QuarnFuzz::FuzzLayout(const uint8_t* data, size_t size) {
    QuarnFuzz::Quiet();
    static const Quarn::LayoutTables tables = [] {
        Quarn::LayoutTables t;
        std::string error;
        Quarn::LoadLayoutTables(QuarnFuzz::AssetRoot() + "/Game/DataTables", t, error);
        return t;
    }();
    Quarn::ScriptableWorld world;
    std::string error;
    if (!Quarn::ScriptableWorldJson::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                           "Fuzz.asset", world, error)) {
        return 0;
    }
    Quarn::LayoutCheck::Check(world, tables.catalogue);
    // The boat check takes a list of worlds, so the one parsed world is passed twice.
    const std::vector<const Quarn::ScriptableWorld*> worlds = {&world, &world};
    Quarn::LayoutCheck::CheckBoats(worlds);
    world.OnReadComplete();
    return 0;
}
