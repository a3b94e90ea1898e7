// Path search on the map's walk grid: our A* (precomputed links, version stamps, squared
// distance heuristic, array heap) beside a textbook A* (std::priority_queue, closed set,
// octile heuristic, same costs and no corner cutting), on a 400 x 400 grid with obstacles
// and on the standard benchmark maps in ../shared/bench-maps beside the repository (or the
// folder named by QUARN_BENCH_MAPS).
#include "map/astar/AStar.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Times two path searches over the same blocked grids, and two ways of building neighbour links,
// reporting route lengths and node counts beside the times so that speed can be weighed against
// route quality. Grids are flat byte arrays indexed x * height + y, a layout shared by the field
// builder, the map loader, MakeGrid and the textbook code. A grid goes through MakeGrid, which
// sets the blocks and then the links, before an AStar gets its address; each FindPath follows a
// new start and end set on the map itself. Loading and grid building stay outside the timed loops.
constexpr int SIZE = 400;

// A 400 x 400 field with scattered blocks and long walls with gaps, like a built-up world.
std::vector<uint8_t> MakeField() {
    std::vector<uint8_t> blocked(SIZE * SIZE, 0);
    // The fixed seed gives every call in one build the same field, so benchmarks that each call
    // MakeField compare like with like. The distribution's mapping may differ between standard
    // libraries.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pos(0, SIZE - 1);
    for (int n = 0; n < 1600; ++n) {
        const int x = pos(rng), y = pos(rng);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Blocks near the far edges are cut off. Without the test on y, a block at y = 398
                // would run on into the start of the next column.
                if (x + i < SIZE && y + j < SIZE) {
                    blocked[(x + i) * SIZE + y + j] = 1;
                }
            }
        }
    }
    // Walls stand at x = 50, 120, 190, 260 and 330. Each leaves gaps nine cells wide, at y = 0 to
    // 8, 97 to 105 and so on, though a scattered block may cover part of a gap.
    for (int wall = 50; wall < SIZE; wall += 70) {
        for (int y = 0; y < SIZE; ++y) {
            if (y % 97 > 8) {
                blocked[wall * SIZE + y] = 1;
            }
        }
    }
    // The searches run between these two corners, and a random block may have landed on either.
    blocked[0] = 0;
    blocked[SIZE * SIZE - 1] = 0;
    return blocked;
}

struct Problem {
    int sx, sy, ex, ey;
    // Route length given by the scenario file. RunBenchMap divides by it, so it skips problems
    // where it is not positive.
    double optimal;
};

// A grid map of the benchmark set: width, height, blocked cells [x][y].
struct BenchMap {
    int width = 0, height = 0;
    std::vector<uint8_t> blocked;
    std::vector<Problem> problems;
    bool Blocked(int x, int y) const { return blocked[static_cast<std::size_t>(x) * height + y] != 0; }
};

// Where the benchmark maps are: QUARN_BENCH_MAPS, else ../shared/bench-maps from the
// repository's root.
std::string BenchMapFolder() {
    // A variable that is set but empty counts as unset; otherwise the folder would become "/".
    if (const char* folder = std::getenv("QUARN_BENCH_MAPS"); folder && *folder) {
        return std::string(folder) + "/";
    }
    return std::string(QUARN_SOURCE_DIR) + "/../shared/bench-maps/";
}

// Reports no error itself: a scenario file that can't be opened leaves the problem list empty,
// which RunBenchMap takes as a missing map.
BenchMap LoadBenchMap(const std::string& name) {
    BenchMap m;
    const std::string dir = BenchMapFolder();
    std::ifstream in(dir + name);
    std::string word;
    std::vector<std::string> rows;
    // Reads the header word by word, so height and width may come in either order and other words
    // are passed over.
    while (in >> word && word != "map") {
        if (word == "height") {
            in >> m.height;
        } else if (word == "width") {
            in >> m.width;
        }
    }
    std::string line;
    // The extraction above stops before the newline after "map". Without this read the first row
    // would be empty and the whole map would shift down by one.
    std::getline(in, line);
    while (std::getline(in, line) && static_cast<int>(rows.size()) < m.height) {
        rows.push_back(line);
    }
    // Cells start blocked, so rows that are short or absent from the file stay walls.
    m.blocked.assign(static_cast<std::size_t>(m.width) * m.height, 1);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < m.width && x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            // The file stores a row per y while the array stores a column per x, so this also
            // transposes the map.
            m.blocked[static_cast<std::size_t>(x) * m.height + y] = !(c == '.' || c == 'G' || c == 'S');
        }
    }
    std::ifstream scen(dir + name + ".scen");
    std::getline(scen, line);
    while (std::getline(scen, line)) {
        std::istringstream s(line);
        Problem p;
        int bucket, w, h;
        std::string map;
        // The first four fields are read only to reach the coordinates. A line that does not parse
        // in full is dropped.
        if (s >> bucket >> map >> w >> h >> p.sx >> p.sy >> p.ex >> p.ey >> p.optimal) {
            m.problems.push_back(p);
        }
    }
    return m;
}

// The textbook search: binary heap of (f, node) with lazy deletion, closed set, g per node,
// octile heuristic, the same neighbour rule and costs as the game's grid.
class TextbookAStar {
public:
    TextbookAStar(int cols, int rows, const std::vector<uint8_t>& blocked)
        : m_Cols(cols), m_Rows(rows), m_Blocked(blocked) {}

    // Length of the route found, or -1.
    double Find(int sx, int sy, int ex, int ey, std::size_t* expanded) {
        // Both arrays are allocated and filled on each call, so even a short search pays for the
        // whole grid: 160,000 floats and as many bytes at 400 x 400.
        const std::size_t n = static_cast<std::size_t>(m_Cols) * m_Rows;
        std::vector<float> g(n, INFINITY);
        std::vector<uint8_t> closed(n, 0);
        using Entry = std::pair<float, int32_t>;
        // std::greater puts the smallest f on top; equal f values are ordered by the lower node
        // id.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        auto id = [&](int x, int y) { return x * m_Rows + y; };
        auto h = [&](int x, int y) {
            const float dx = static_cast<float>(std::abs(x - ex)), dy = static_cast<float>(std::abs(y - ey));
            // For 3 cells across and 1 down this gives 3 + 0.414 = 3.414, the cost of two straight
            // steps and one diagonal. Using the same 1.414 as the steps keeps it from
            // overestimating, rounding aside.
            return std::max(dx, dy) + (1.414f - 1.0f) * std::min(dx, dy);
        };
        g[id(sx, sy)] = 0;
        open.push({h(sx, sy), id(sx, sy)});
        while (!open.empty()) {
            const int32_t cur = open.top().second;
            open.pop();
            // A node that was improved while open has several entries. The cheapest one comes out
            // first and closes the node; the later ones are dropped here.
            if (closed[cur]) {
                continue;
            }
            closed[cur] = 1;
            // Adds to the caller's counter without clearing it, so the caller must set it to 0
            // first.
            ++*expanded;
            const int x = cur / m_Rows, y = cur % m_Rows;
            // The goal is tested when taken from the heap, not when pushed, because a cheaper
            // route to it may still turn up until then.
            if (x == ex && y == ey) {
                return g[cur];
            }
            for (int i = std::max(0, x - 1); i <= std::min(m_Cols - 1, x + 1); ++i) {
                for (int j = std::max(0, y - 1); j <= std::min(m_Rows - 1, y + 1); ++j) {
                    if ((i == x && j == y) || m_Blocked[id(i, j)]) {
                        continue;
                    }
                    const bool diagonal = i != x && j != y;
                    // A step from (5,5) to (6,6) needs both (5,6) and (6,5) open.
                    if (diagonal && (m_Blocked[id(x, j)] || m_Blocked[id(i, y)])) {
                        continue;
                    }
                    const float ng = g[cur] + (diagonal ? 1.414f : 1.0f);
                    if (ng < g[id(i, j)]) {
                        g[id(i, j)] = ng;
                        open.push({ng + h(i, j), id(i, j)});
                    }
                }
            }
        }
        return -1;
    }

private:
    int m_Cols, m_Rows;
    // Held by reference, so the vector must outlive the search.
    const std::vector<uint8_t>& m_Blocked;
};

Kernel::AStarMap MakeGrid(int cols, int rows, const std::vector<uint8_t>& blocked) {
    Kernel::AStarMap map(cols, rows);
    for (int x = 0; x < cols; ++x) {
        for (int y = 0; y < rows; ++y) {
            map.SetBlock(x, y, blocked[static_cast<std::size_t>(x) * rows + y]);
        }
    }
    // Must come after the last SetBlock, since the links are worked out from the blocks.
    map.CalculateLinks(Kernel::AStarMap::LINK_EIGHT);
    return map;
}

// Sums straight distances between successive nodes, so a diagonal counts as about 1.41421 where
// the textbook search adds 1.414: 100 diagonals give 141.42 against 141.4. A path of fewer than
// two nodes has length 0.
double PathLength(const std::vector<Kernel::AStarNode*>& path) {
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += std::hypot(path[i]->X - path[i - 1]->X, path[i]->Y - path[i - 1]->Y);
    }
    return length;
}

void BM_FindPath400(benchmark::State& state) {
    const auto blocked = MakeField();
    Kernel::AStarMap map = MakeGrid(SIZE, SIZE, blocked);
    Kernel::AStar search(&map);
    for (auto _ : state) {
        map.SetStartNode(0, 0);
        map.SetEndNode(SIZE - 1, SIZE - 1);
        benchmark::DoNotOptimize(search.FindPath(false));
    }
    // Measures the route of the last search, outside the timed loop.
    state.counters["length"] = PathLength(search.GetPath());
}
BENCHMARK(BM_FindPath400)->Unit(benchmark::kMicrosecond);

void BM_FindPath400_Textbook(benchmark::State& state) {
    const auto blocked = MakeField();
    TextbookAStar search(SIZE, SIZE, blocked);
    double length = 0;
    for (auto _ : state) {
        std::size_t expanded = 0;
        length = search.Find(0, 0, SIZE - 1, SIZE - 1, &expanded);
        benchmark::DoNotOptimize(length);
    }
    state.counters["length"] = length;
}
BENCHMARK(BM_FindPath400_Textbook)->Unit(benchmark::kMicrosecond);

void BM_Relink400(benchmark::State& state) {
    const auto blocked = MakeField();
    Kernel::AStarMap map = MakeGrid(SIZE, SIZE, blocked);
    for (auto _ : state) {
        map.CalculateLinks(Kernel::AStarMap::LINK_EIGHT);
        // Makes the compiler treat the written links as observed, so the work can't be optimised
        // away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Relink400)->Unit(benchmark::kMicrosecond);

// The baseline of a relink: neighbour lists as a vector per node, rebuilt from scratch.
void BM_Relink400_Textbook(benchmark::State& state) {
    const auto blocked = MakeField();
    std::vector<std::vector<std::pair<int32_t, float>>> links(SIZE * SIZE);
    for (auto _ : state) {
        links.assign(SIZE * SIZE, {});
        for (int x = 0; x < SIZE; ++x) {
            for (int y = 0; y < SIZE; ++y) {
                auto& out = links[x * SIZE + y];
                for (int i = std::max(0, x - 1); i <= std::min(SIZE - 1, x + 1); ++i) {
                    for (int j = std::max(0, y - 1); j <= std::min(SIZE - 1, y + 1); ++j) {
                        // Only the neighbour is tested, so a blocked cell gets a list of its open
                        // neighbours too.
                        if ((i == x && j == y) || blocked[i * SIZE + j]) {
                            continue;
                        }
                        const bool diagonal = i != x && j != y;
                        if (diagonal && (blocked[x * SIZE + j] || blocked[i * SIZE + y])) {
                            continue;
                        }
                        out.emplace_back(i * SIZE + j, diagonal ? 1.414f : 1.0f);
                    }
                }
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Relink400_Textbook)->Unit(benchmark::kMicrosecond);

// Every problem of one benchmark map: time per problem, nodes expanded per problem, and the
// found length over the optimal one (the squared-distance heuristic overestimates).
void RunBenchMap(benchmark::State& state, const std::string& name, bool textbook) {
    const BenchMap m = LoadBenchMap(name);
    // Returns before a grid of no cells could be built and searched.
    if (m.problems.empty()) {
        state.SkipWithError("benchmark map not found");
        return;
    }
    Kernel::AStarMap map = MakeGrid(m.width, m.height, m.blocked);
    Kernel::AStar search(&map);
    TextbookAStar baseline(m.width, m.height, m.blocked);
    double ratio = 0;
    double expanded = 0;
    std::size_t solved = 0;
    for (auto _ : state) {
        // Cleared on each pass, so the totals describe the last pass alone and do not grow with
        // the iteration count.
        ratio = 0;
        expanded = 0;
        solved = 0;
        for (const Problem& p : m.problems) {
            if (p.optimal <= 0) {
                continue;
            }
            double length = -1;
            if (textbook) {
                std::size_t n = 0;
                length = baseline.Find(p.sx, p.sy, p.ex, p.ey, &n);
                expanded += static_cast<double>(n);
            } else {
                map.SetStartNode(p.sx, p.sy);
                map.SetEndNode(p.ex, p.ey);
                if (search.FindPath(false)) {
                    length = PathLength(search.GetPath());
                }
            }
            // Unsolved problems stay out of the average. A route of 105 against an optimum of 100
            // adds 1.05.
            if (length > 0) {
                ratio += length / p.optimal;
                ++solved;
            }
        }
    }
    if (!textbook) {
        // Nodes each search touched, counted after the timed runs: a scan of the whole grid
        // per problem would swamp the searches themselves. The paths found are hashed too, so
        // that a change to the search can show it finds the very same routes.
        expanded = 0;
        uint32_t pathHash = 2166136261u;
        for (const Problem& p : m.problems) {
            if (p.optimal <= 0) {
                continue;
            }
            map.SetStartNode(p.sx, p.sy);
            map.SetEndNode(p.ex, p.ey);
            if (search.FindPath(false)) {
                for (const Kernel::AStarNode* node : search.GetPath()) {
                    // Packs a node into one number, (3, 7) becoming 196615, and mixes it in so
                    // that the order of nodes matters too. Unsigned arithmetic wraps by
                    // definition.
                    pathHash = (pathHash ^ static_cast<uint32_t>(node->X * 65536 + node->Y)) * 16777619u;
                }
            }
            for (int x = 0; x < m.width; ++x) {
                for (int y = 0; y < m.height; ++y) {
                    // The stamp belongs to the latest search, so this scan has to run before the
                    // next FindPath. It counts stamped nodes, while the textbook figure counts
                    // closed ones.
                    expanded += map.GetNode(x, y)->Version == search.nowVersion ? 1.0 : 0.0;
                }
            }
        }
        state.counters["pathHash"] = static_cast<double>(pathHash);
    }
    state.counters["problems"] = static_cast<double>(m.problems.size());
    state.counters["nodeBytes"] = sizeof(Kernel::AStarNode);
    state.counters["found/optimal"] = solved ? ratio / static_cast<double>(solved) : 0;
    // Problems skipped for a zero optimum still count in this divisor.
    state.counters["nodes/problem"] = expanded / static_cast<double>(m.problems.size());
}

void BM_BenchMaps(benchmark::State& state, const char* name) {
    RunBenchMap(state, name, false);
}
void BM_BenchMaps_Textbook(benchmark::State& state, const char* name) {
    RunBenchMap(state, name, true);
}

} // namespace

// A fixed iteration count keeps the library from calling the function again with growing counts,
// which would reload the map each time.
BENCHMARK_CAPTURE(BM_BenchMaps, arena, "arena.map")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_BenchMaps_Textbook, arena, "arena.map")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_BenchMaps, den312d, "den312d.map")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_BenchMaps_Textbook, den312d, "den312d.map")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_BenchMaps, ost003d, "ost003d.map")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BenchMaps_Textbook, ost003d, "ost003d.map")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_BenchMaps, lak303d, "lak303d.map")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BenchMaps_Textbook, lak303d, "lak303d.map")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_BenchMaps, brc202d, "brc202d.map")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BenchMaps_Textbook, brc202d, "brc202d.map")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
