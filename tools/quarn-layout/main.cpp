// quarn-layout: checks, bounds and previews of the world layouts.
//
//   quarn-layout check FILE... [--tables DIR]   validate layouts against tables and templates
//   quarn-layout bounds FILE                    recompute BoundMin/BoundMax and write them back
//   quarn-layout generate N OUT                 write the layout the game makes for world N
//   quarn-layout preview FILE --out PNG [--tables DIR] [--scale PX]
//                                               a top-down picture of the layout
//   quarn-layout shot FILE --out PNG [--material N] [--all]
//                                               the floor rendered off screen with the tile meshes
//
// The tables default to the repository's assets/Game/DataTables. The layouts themselves are
// written by tools/quarn-layout/author_worlds.py; worlds past them are made by the game's
// generator, and `generate` writes one out for a look or a check.
#include "Canvas.h"
#include "FloorShot.h"
#include "app/CommandLine.h"
#include "map/layout/LayoutTables.h"

#include "data/worlds/WorldRange.h"
#include "engine/core/Log.h"
#include "map/MapData.h"
#include "map/QuarnUtils.h"
#include "map/layout/LayoutCheck.h"
#include "map/layout/ScriptableWorldJson.h"
#include "map/layout/WorldGenerator.h"
#include "map/records/DecorationData.h"
#include "map/records/TreasureData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace Quarn;
using QuarnLayout::Canvas;
using QuarnLayout::Rgba;

namespace {

// Binary mode keeps line endings as they are on disk. `text` is left alone when the file does not
// open, and an empty file counts as read, with empty text.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Replaces `path` with `text` through a temporary file, so a failed write keeps the old one.
bool WriteTextAtomically(const std::string& path, const std::string& text, std::string& error) {
    // The temporary lies beside the target, so the rename stays within one directory and never has
    // to cross file systems.
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename. The flush comes before the test
        // because buffered text may fail only when it is pushed out.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = fmt::format("{}: cannot be written", temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built before the clean-up, since remove() overwrites `ec` with its own
        // result.
        error = fmt::format("{}: cannot be replaced: {}", path, ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// A file that cannot be read gets its message here; after that, both the result and the message
// are those of Parse.
bool LoadWorld(const std::string& path, ScriptableWorld& world, std::string& error) {
    std::string text;
    if (!ReadText(path, text)) {
        error = fmt::format("{}: cannot be read", path);
        return false;
    }
    return ScriptableWorldJson::Parse(text, path, world, error);
}

// The world number of a file named World{n}.asset, or 0.
int WorldNumber(const std::string& path) {
    // Anchored at the end only, so a prefix is allowed: "OldWorld12.asset" gives 12, while
    // "World3.json" gives 0. Only the file name is searched, so folder names do not matter.
    static const std::regex pattern(R"(World(\d+)\.asset$)");
    std::smatch m;
    const std::string name = std::filesystem::path(path).filename().string();
    return std::regex_search(name, m, pattern) ? std::stoi(m[1].str()) : 0;
}

std::string DefaultTables() {
    return std::string(QUARN_SOURCE_DIR) + "/assets/Game/DataTables";
}

// Gives 0 only when no problem was found. Tables that fail to load end the run at once, but a
// layout that fails to load counts as one problem and the next file is still checked.
int Check(const std::vector<std::string>& files, const std::string& tablesDir) {
    Quarn::LayoutTables tables;
    std::string error;
    if (!Quarn::LoadLayoutTables(tablesDir, tables, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    int problems = 0;
    std::map<int, ScriptableWorld> byNumber;
    for (const std::string& file : files) {
        ScriptableWorld world;
        if (!LoadWorld(file, world, error)) {
            std::cout << error << "\n";
            ++problems;
            continue;
        }
        std::vector<LayoutProblem> found = LayoutCheck::Check(world, tables.catalogue);
        // Looks at the step from Hole row to template. A hole whose ConfigId has no row is passed
        // over here; one whose row names a template outside the catalogue is reported.
        for (std::size_t i = 0; i < world.Holes.size(); ++i) {
            auto res = tables.holeRes.find(world.Holes[i].ConfigId);
            if (res != tables.holeRes.end() && tables.catalogue.templates.count(res->second) == 0) {
                found.push_back(
                    {fmt::format("Holes[{}]", i),
                     fmt::format("its Hole row names template \"{}\", which is not a scene template",
                                 res->second)});
            }
        }
        // The bounds are recomputed on a copy, so `world` keeps the stored ones for the comparison
        // and for the boat check.
        ScriptableWorld recomputed = world;
        recomputed.OnReadComplete();
        if (recomputed.BoundMin != world.BoundMin || recomputed.BoundMax != world.BoundMax) {
            found.push_back(
                {"world", fmt::format("stored bounds ({}, {})..({}, {}) differ from the computed "
                                      "({}, {})..({}, {}); run quarn-layout bounds",
                                      world.BoundMin.x, world.BoundMin.z, world.BoundMax.x, world.BoundMax.z,
                                      recomputed.BoundMin.x, recomputed.BoundMin.z, recomputed.BoundMax.x,
                                      recomputed.BoundMax.z)});
        }
        for (const LayoutProblem& p : found) {
            std::cout << file << ": " << p.record << ": " << p.what << "\n";
        }
        problems += static_cast<int>(found.size());
        // Comes last in the loop because it moves `world` away. Files without a number skip the
        // boat check, and of two files with the same number the later one stays.
        if (const int n = WorldNumber(file); n > 0) {
            byNumber[n] = std::move(world);
        }
    }
    // Boats are checked between the worlds given, numbered from their file names.
    if (!byNumber.empty()) {
        // Puts world n at index n - 1 and fills gaps with one shared empty world. With World1 and
        // World3 given, the list has three entries and the middle one is empty. The pointers refer
        // to `byNumber` and `empty`, which must outlive the check.
        std::vector<const ScriptableWorld*> worlds;
        const ScriptableWorld empty;
        for (int n = 1; n <= byNumber.rbegin()->first; ++n) {
            auto it = byNumber.find(n);
            worlds.push_back(it != byNumber.end() ? &it->second : &empty);
        }
        for (const LayoutProblem& p : LayoutCheck::CheckBoats(worlds)) {
            std::cout << p.record << ": " << p.what << "\n";
            ++problems;
        }
    }
    if (problems == 0) {
        std::cout << files.size() << " layout(s) ok\n";
    }
    return problems == 0 ? 0 : 1;
}

int Generate(int world, const std::string& out) {
    std::string error;
    const std::string text =
        ScriptableWorldJson::Dump(ScriptableWorldJson::ToJson(WorldGenerator::Generate(world))) + "\n";
    if (!WriteTextAtomically(out, text, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << fmt::format("{}: world {}\n", out, world);
    return 0;
}

// Changes the two bounds inside the parsed document instead of writing a ScriptableWorld back, so
// the other keys keep their values and their order.
int Bounds(const std::string& file) {
    std::string text, error;
    if (!ReadText(file, text)) {
        std::cerr << file << ": cannot be read\n";
        return 1;
    }
    // With exceptions turned off, a syntax error yields a discarded value. That is not an object
    // either, so the test below catches both cases.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        std::cerr << file << ": not a JSON object\n";
        return 1;
    }
    // Lets FromJson see both keys in a layout that has never had bounds. The zeros are
    // placeholders and are replaced before anything is written.
    for (const char* key : {"BoundMin", "BoundMax"}) {
        if (!doc.contains(key)) {
            doc[key] = ScriptableWorldJson::VectorToJson(Engine::Vector3(0.0f));
        }
    }
    ScriptableWorld world;
    if (!ScriptableWorldJson::FromJson(doc, file, world, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    world.OnReadComplete();
    // Must come before the write: JSON has no infinity or NaN, so such a bound could not be stored
    // as a number. The file is left untouched.
    if (!std::isfinite(world.BoundMin.x) || !std::isfinite(world.BoundMin.z)) {
        std::cerr << file << ": no platform or building box to bound\n";
        return 1;
    }
    doc["BoundMin"] = ScriptableWorldJson::VectorToJson(world.BoundMin);
    doc["BoundMax"] = ScriptableWorldJson::VectorToJson(world.BoundMax);
    if (!WriteTextAtomically(file, ScriptableWorldJson::Dump(doc), error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << fmt::format("{}: bounds ({}, {})..({}, {})\n", file, world.BoundMin.x, world.BoundMin.z,
                             world.BoundMax.x, world.BoundMax.z);
    return 0;
}

// Sides of a road pattern that carry a road: up (+z), down (-z), left (-x), right (+x).
struct RoadSides {
    bool up, down, left, right;
};

RoadSides SidesOf(RoadType road) {
    // Indexed by the numeric value of RoadType, so the rows must stay in that order; each row
    // reads up, down, left, right. Value 7 gives up and down, a straight road along z, and value
    // 13 gives up and right, a corner.
    static const RoadSides table[16] = {
        {false, false, false, false}, {true, true, true, true},    {false, true, true, true},
        {true, false, true, true},    {true, true, true, false},   {true, true, false, true},
        {false, false, true, true},   {true, true, false, false},  {false, true, false, false},
        {true, false, false, false},  {false, false, true, false}, {false, false, false, true},
        {false, true, true, false},   {true, false, false, true},  {false, true, false, true},
        {true, false, true, false}};
    const auto v = static_cast<int>(road);
    // A value outside 0 to 15 is drawn as a tile without a road instead of reading past the table.
    return v >= 0 && v < 16 ? table[v] : RoadSides{false, false, false, false};
}

// A walk grid of the layout as it stands at the start: free platforms open, nothing built.
void BuildStartGrid(const ScriptableWorld& world, const Quarn::LayoutTables& tables, MapData& map) {
    // The bounds go in before BuildAStar, which takes no arguments, and platforms, buildings and
    // obstacles are added only after it.
    map.BoundMin = world.BoundMin;
    map.BoundMax = world.BoundMax;
    map.BuildAStar();
    for (const ScriptablePlatform& p : world.Platforms) {
        auto data = std::make_shared<PlatformData>(p, Engine::Vector3(0.0f), Engine::Vector3(1.0f), nullptr);
        // The open state is set only on a platform that the map accepted. A missing price row
        // leaves it closed, the same rule as in FloorShot.
        if (map.AddPlatform(data)) {
            auto price = tables.platformPrice.find(p.ConfigId);
            data->Open = price != tables.platformPrice.end() && price->second <= 0;
        }
    }
    for (const ScriptableBuild& b : world.Builds) {
        map.AddBuild(std::make_shared<BuildData>(b, nullptr, nullptr));
    }
    for (const ScriptableDecoration& d : world.Decorations) {
        map.AddCollision(std::make_shared<DecorationData>(d));
    }
    for (const ScriptableTreasure& t : world.Treasures) {
        map.AddCollision(std::make_shared<TreasureData>(t));
    }
    // A second pass, so platforms are opened only after buildings, decorations and treasures are
    // in the map. The search in `openPlatform` keeps an entry from being added twice, as when two
    // layout platforms fall on the same index.
    for (const ScriptablePlatform& p : world.Platforms) {
        auto it = map.allPlatform.find(QuarnUtils::GetPlatformIndex(p.Pos).Index);
        if (it != map.allPlatform.end() && it->second->Open &&
            std::find(map.openPlatform.begin(), map.openPlatform.end(), it->second) ==
                map.openPlatform.end()) {
            map.AddOpenPlatform(it->second);
        }
    }
    // These two calls close the set-up, once the open list is complete. Preview reads Open and
    // OpenAble after them.
    map.OnReadComplete();
    map.ComputeOpenAble();
}

// Paints in layers, where later shapes cover earlier ones: platforms, walk grid, buildings, holes,
// decorations, treasures and last the player's start. Moving a loop changes what stays visible.
int Preview(const std::string& file, const std::string& out, const std::string& tablesDir, float scale) {
    Quarn::LayoutTables tables;
    std::string error;
    ScriptableWorld world;
    // The second load runs only if the first succeeds, so `error` holds the message of the one
    // that failed.
    if (!Quarn::LoadLayoutTables(tablesDir, tables, error) || !LoadWorld(file, world, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    MapData map;
    BuildStartGrid(world, tables, map);
    // World units added on each side. Bounds from 0 to 40 give a picture from -2 to 42, which is
    // 44 units wide.
    const float margin = 2.0f;
    Canvas canvas(world.BoundMin.x - margin, world.BoundMin.z - margin, world.BoundMax.x + margin,
                  world.BoundMax.z + margin, scale, Rgba{62, 132, 196, 255});

    // Platforms: tile colour by open state, road strips by pattern.
    for (const ScriptablePlatform& p : world.Platforms) {
        // The state comes from the map, found by grid index. A platform that the map does not hold
        // is drawn as closed and not openable.
        const auto it = map.allPlatform.find(QuarnUtils::GetPlatformIndex(p.Pos).Index);
        const bool open = it != map.allPlatform.end() && it->second->Open;
        const bool openAble = it != map.allPlatform.end() && it->second->OpenAble;
        const float x = p.Pos.x, z = p.Pos.z;
        // The border box is 6.5 units wide and goes down first; the 5 unit tile then covers its
        // middle and leaves a rim of 0.75 on each side.
        canvas.FillBox(x - 3.25f, z - 3.25f, x + 3.25f, z + 3.25f,
                       Rgba{214, 190, 140, 110}); // walkable border
        canvas.FillBox(x - 2.5f, z - 2.5f, x + 2.5f, z + 2.5f,
                       open ? Rgba{236, 212, 160, 255} : Rgba{156, 146, 126, 255});
        const Rgba path = open ? Rgba{190, 150, 95, 255} : Rgba{120, 108, 90, 255};
        const RoadSides s = SidesOf(p.RoadType);
        const float w = 0.75f;
        // Each strip below starts at the tile's centre line, so an up and right corner would lack
        // the quarter at -x, -z. This square fills it. A pattern without roads gets no square.
        if (s.up || s.down || s.left || s.right) {
            canvas.FillBox(x - w, z - w, x + w, z + w, path);
        }
        if (s.up)
            canvas.FillBox(x - w, z, x + w, z + 2.5f, path);
        if (s.down)
            canvas.FillBox(x - w, z - 2.5f, x + w, z, path);
        if (s.left)
            canvas.FillBox(x - 2.5f, z - w, x, z + w, path);
        if (s.right)
            canvas.FillBox(x, z - w, x + 2.5f, z + w, path);
        canvas.OutlineBox(x - 2.5f, z - 2.5f, x + 2.5f, z + 2.5f,
                          openAble ? Rgba{255, 255, 255, 255} : Rgba{90, 80, 60, 160}, openAble ? 2 : 1);
    }
    // The walk grid of the start: ground cells light, occupied ground red.
    if (Kernel::AStarMap* grid = map.GetAStarMap()) {
        // Turns node indices into world positions: index plus offset, times the cell size. If a
        // cell were half a unit, node 3 with offset -10 would start at -3.5.
        const float cell = 1.0f / MapData::PRECISION;
        for (int32_t i = 0; i < grid->GetNumCols(); ++i) {
            for (int32_t j = 0; j < grid->GetNumRows(); ++j) {
                const int32_t block = grid->GetNode(i, j)->Block;
                const float x = static_cast<float>(i + map.GetAStarXOffset()) * cell;
                const float z = static_cast<float>(j + map.GetAStarZOffset()) * cell;
                // Ground cells are inset by 0.05 on each side so that the single cells can be told
                // apart. Other cells turn red only if the bit of value 2 is set: a Block of 3 is
                // painted, while 1 or 4 is left bare.
                if (block == 0) {
                    canvas.FillBox(x + 0.05f, z + 0.05f, x + cell - 0.05f, z + cell - 0.05f,
                                   Rgba{255, 255, 255, 40});
                } else if (block & 2) {
                    canvas.FillBox(x, z, x + cell, z + cell, Rgba{220, 40, 40, 90});
                }
            }
        }
    }
    // Buildings: walkable areas cyan, terrain blue outline, final red, base orange outline.
    for (const ScriptableBuild& b : world.Builds) {
        // Walkable areas are filled first because their fill is nearly opaque. The base outline
        // follows the red final boxes so that it stays visible where they overlap.
        for (const ScriptableBoundInfo& k : b.Walkable) {
            canvas.FillBox(k.Min.x, k.Min.z, k.Max.x, k.Max.z, Rgba{150, 110, 70, 230});
            canvas.OutlineBox(k.Min.x, k.Min.z, k.Max.x, k.Max.z, Rgba{80, 230, 230, 255}, 2);
        }
        for (const ScriptableBoundInfo& k : b.Terrain) {
            canvas.OutlineBox(k.Min.x, k.Min.z, k.Max.x, k.Max.z, Rgba{30, 60, 200, 255}, 1);
        }
        for (const ScriptableBoundInfo& k : b.Final) {
            canvas.FillBox(k.Min.x, k.Min.z, k.Max.x, k.Max.z, Rgba{200, 40, 40, 170});
        }
        for (const ScriptableBoundInfo& k : b.Base) {
            canvas.OutlineBox(k.Min.x, k.Min.z, k.Max.x, k.Max.z, Rgba{255, 140, 0, 255}, 2);
        }
        canvas.FillDisc(b.Pos.x, b.Pos.z, 0.25f, Rgba{20, 20, 20, 255});
    }
    for (const ScriptableHole& h : world.Holes) {
        const auto res = tables.holeRes.find(h.ConfigId);
        // Decided by the last character of the template name in the Hole row. A hole without a row
        // gets the plain colour.
        const bool gold = res != tables.holeRes.end() && res->second.ends_with('2');
        // A dark disc under a smaller one leaves a rim. A Scale.x of 2 gives radii of 1.6 and 1.1;
        // only the x scale counts.
        canvas.FillDisc(h.Pos.x, h.Pos.z, 0.8f * h.Scale.x, Rgba{60, 40, 20, 255});
        canvas.FillDisc(h.Pos.x, h.Pos.z, 0.55f * h.Scale.x,
                        gold ? Rgba{240, 190, 40, 255} : Rgba{170, 120, 60, 255});
    }
    for (const ScriptableDecoration& d : world.Decorations) {
        // Chosen by the start of the template name; whatever is neither a rock nor a bush gets the
        // dark green.
        const bool rock = d.Template.starts_with("Rock");
        const bool bush = d.Template.starts_with("Bush");
        const Rgba colour = rock   ? Rgba{130, 130, 135, 255}
                            : bush ? Rgba{110, 190, 70, 255}
                                   : Rgba{30, 120, 40, 255};
        // The radius is half the box's width in x, so for a box that is longer in z the disc falls
        // short of the outline, which shows the real extent.
        canvas.FillDisc(d.Pos.x, d.Pos.z, (d.BoundMax.x - d.BoundMin.x) * 0.5f, colour);
        canvas.OutlineBox(d.BoundMin.x, d.BoundMin.z, d.BoundMax.x, d.BoundMax.z, Rgba{20, 50, 20, 200});
    }
    for (const ScriptableTreasure& t : world.Treasures) {
        canvas.FillBox(t.BoundMin.x, t.BoundMin.z, t.BoundMax.x, t.BoundMax.z, Rgba{255, 220, 0, 255});
        canvas.OutlineBox(t.BoundMin.x, t.BoundMin.z, t.BoundMax.x, t.BoundMax.z, Rgba{120, 60, 0, 255}, 2);
    }
    canvas.FillDisc(world.PlayerPos.x, world.PlayerPos.z, 0.5f, Rgba{230, 30, 200, 255});
    if (!canvas.WritePng(out)) {
        std::cerr << out << ": cannot be written\n";
        return 1;
    }
    std::cout << fmt::format("{}: {} x {} pixels\n", out, canvas.Width(), canvas.Height());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetConsoleEnabled(false);
    Game::CommandLine line("quarn-layout", "Checks, bounds and previews of the world layouts.");
    CLI::App& app = line.App();
    app.require_subcommand(1);
    std::vector<std::string> files;
    std::string file;
    std::string tables = DefaultTables();
    std::string out;
    float scale = 16.0f;
    int material = 1;
    bool all = false;
    const char* tablesHelp = "The data tables (default: the checkout's assets/Game/DataTables)";
    CLI::App* check = app.add_subcommand("check", "Validate layouts against the tables and templates");
    check->add_option("FILE", files, "The layouts")->required();
    check->add_option("--tables", tables, tablesHelp)->type_name("DIR")->check(Game::PathValue());
    CLI::App* bounds = app.add_subcommand("bounds", "Recompute BoundMin and BoundMax and write them back");
    bounds->add_option("FILE", file, "The layout")->required();
    int number = 0;
    CLI::App* generate = app.add_subcommand("generate", "Write the layout the game makes for a world");
    generate->add_option("N", number, "The world's number")
        ->check(CLI::Range(Game::WorldRange::FIRST_GENERATED_WORLD, Game::WorldRange::MAX_WORLD))
        ->required();
    generate->add_option("OUT", out, "The layout file to write")
        ->type_name("OUT.asset")
        ->check(Game::PathValue())
        ->required();
    CLI::App* preview = app.add_subcommand("preview", "A top-down picture of the layout");
    preview->add_option("FILE", file, "The layout")->required();
    preview->add_option("--out", out, "The picture to write")
        ->type_name("PNG")
        ->check(Game::PathValue())
        ->required();
    preview->add_option("--tables", tables, tablesHelp)->type_name("DIR")->check(Game::PathValue());
    preview->add_option("--scale", scale, "Pixels per unit, 1 to 128 (default: 16)")
        ->type_name("PIXELS_PER_UNIT")
        ->check(CLI::Range(1.0f, 128.0f));
    CLI::App* shot = app.add_subcommand("shot", "The floor rendered off screen with the tile meshes");
    shot->add_option("FILE", file, "The layout")->required();
    shot->add_option("--out", out, "The picture to write")
        ->type_name("PNG")
        ->check(Game::PathValue())
        ->required();
    shot->add_option("--material", material, "The floor texture, 1 to 3 (default: 1)")
        ->check(CLI::Range(1, 3));
    shot->add_flag("--all", all, "Every platform bought");
    shot->add_option("--tables", tables, tablesHelp)->type_name("DIR")->check(Game::PathValue());
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    if (check->parsed()) {
        return Check(files, tables);
    }
    if (generate->parsed()) {
        return Generate(number, out);
    }
    if (bounds->parsed()) {
        return Bounds(file);
    }
    if (preview->parsed()) {
        return Preview(file, out, tables, scale);
    }
    Quarn::LayoutTables layoutTables;
    std::string error;
    ScriptableWorld world;
    if (!Quarn::LoadLayoutTables(tables, layoutTables, error) || !LoadWorld(file, world, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return QuarnLayout::FloorShot(world, layoutTables.platformPrice, material, all, out);
}
