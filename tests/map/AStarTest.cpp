#include "map/astar/AStar.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Kernel;

namespace {

// A grid drawn as text: row 0 is the first string, '#' blocked, anything else open.
struct Grid {
    explicit Grid(const std::vector<std::string>& rows)
        : map(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size())), search(&map) {
        for (int32_t y = 0; y < map.GetNumRows(); ++y) {
            for (int32_t x = 0; x < map.GetNumCols(); ++x) {
                map.SetBlock(x, y,
                             rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#' ? 1 : 0);
            }
        }
        map.CalculateLinks(AStarMap::LINK_EIGHT);
    }
    bool Find(int sx, int sy, int ex, int ey, bool smooth) {
        map.SetStartNode(sx, sy);
        map.SetEndNode(ex, ey);
        return search.FindPath(smooth);
    }
    std::vector<std::pair<int, int>> Path() const {
        std::vector<std::pair<int, int>> out;
        for (AStarNode* n : search.GetPath()) {
            out.emplace_back(n->X, n->Y);
        }
        return out;
    }
    std::vector<std::pair<int, int>> Links(int x, int y) {
        std::vector<std::pair<int, int>> out;
        for (const Link& l : map.GetLinks(x, y)) {
            out.emplace_back(l.Node->X, l.Node->Y);
        }
        return out;
    }
    AStarMap map;
    AStar search;
};

using Cells = std::vector<std::pair<int, int>>;

} // namespace

TEST(AStarMapTest, LinksInteriorNodeColumnByColumnWithCosts) {
    Grid g({"...", "...", "..."});
    EXPECT_EQ(g.Links(1, 1), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    for (const Link& l : g.map.GetLinks(1, 1)) {
        const bool diagonal = l.Node->X != 1 && l.Node->Y != 1;
        EXPECT_FLOAT_EQ(l.Cost, diagonal ? 1.414f : 1.0f);
    }
    EXPECT_EQ(g.Links(0, 0), (Cells{{0, 1}, {1, 0}, {1, 1}})); // clipped at the corner
}

TEST(AStarMapTest, NoCornerCuttingAndNoLinkIntoBlocked) {
    // (1,0) blocked: from (1,1) neither it nor the diagonals beside it are linked.
    Grid g({".#.", "...", "..."});
    EXPECT_EQ(g.Links(1, 1), (Cells{{0, 1}, {0, 2}, {1, 2}, {2, 1}, {2, 2}}));
    // A blocked node still gets its links, so a search may start on it.
    EXPECT_EQ(g.Links(1, 0), (Cells{{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}));
}

TEST(AStarMapTest, FourAndSixNeighbourLinkTypes) {
    Grid g({"...", "...", "..."});
    g.map.CalculateLinks(AStarMap::LINK_FOUR);
    EXPECT_EQ(g.Links(1, 1), (Cells{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
    g.map.CalculateLinks(AStarMap::LINK_HEX);
    // Skips the two diagonals where (X - x) * (Y - y) == 1; the other two cost straight.
    EXPECT_EQ(g.Links(1, 1), (Cells{{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}));
    EXPECT_FLOAT_EQ(g.map.GetLinks(1, 1)[1].Cost, 1.0f);
}

TEST(AStarTest, StartEqualsEndGivesOneNode) {
    Grid g({"...", "...", "..."});
    ASSERT_TRUE(g.Find(1, 1, 1, 1, true));
    EXPECT_EQ(g.Path(), (Cells{{1, 1}}));
}

TEST(AStarTest, GoesAroundCornersOrthogonally) {
    Grid g({"..", "#."});
    ASSERT_TRUE(g.Find(0, 0, 1, 1, false)); // the diagonal would cut past (0,1)
    EXPECT_EQ(g.Path(), (Cells{{0, 0}, {1, 0}, {1, 1}}));
}

TEST(AStarTest, BlockedStartLeavesBlockedEndFails) {
    Grid g({"#..", "...", "..#"});
    EXPECT_TRUE(g.Find(0, 0, 2, 1, false));
    EXPECT_EQ(g.Path().front(), std::make_pair(0, 0));
    const Cells before = g.Path();
    EXPECT_FALSE(g.Find(0, 1, 2, 2, false));
    EXPECT_EQ(g.Path(), before); // a failed search keeps the previous path
}

TEST(AStarTest, WalledOffGoalFailsAndVersionsKeepSearchesApart) {
    Grid g({"..#..", "..#..", "..#.."});
    EXPECT_FALSE(g.Find(0, 0, 4, 0, true));
    g.map.SetBlock(2, 1, 0);
    g.map.CalculateLinks(AStarMap::LINK_EIGHT);
    ASSERT_TRUE(g.Find(0, 0, 4, 0, false)); // no reset between searches
    EXPECT_EQ(g.Path().back(), std::make_pair(4, 0));
    EXPECT_EQ(g.search.nowVersion, 2);
}

TEST(AStarTest, EqualFKeepsTheFirstLinkedNeighbour) {
    // Around a pillar both ways cost the same; the left neighbour is linked first and wins
    // the tie, and the tie never hands the route to the right-hand side.
    Grid g({"...", ".#.", "..."});
    ASSERT_TRUE(g.Find(1, 0, 1, 2, false));
    EXPECT_EQ(g.Path(), (Cells{{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}}));
}

TEST(AStarTest, SmoothingKeepsShortPathsAndCutsAStraightSixNodeRun) {
    Grid g({"......"});
    ASSERT_TRUE(g.Find(0, 0, 2, 0, true));
    EXPECT_EQ(g.Path().size(), 3u); // three nodes are never smoothed
    ASSERT_TRUE(g.Find(0, 0, 5, 0, true));
    // Start, the node before the last, the last: the end is never a shortcut target.
    EXPECT_EQ(g.Path(), (Cells{{0, 0}, {4, 0}, {5, 0}}));
}

TEST(AStarTest, SmoothingWithNothingInSightMovesOnOneNode) {
    // A zig-zag corridor: from the start nothing two nodes on is visible, so the scan
    // moves to the next node instead of stopping; order and ends are kept.
    Grid g({".#...", ".#.#.", "...#."});
    ASSERT_TRUE(g.Find(0, 0, 4, 0, true));
    const Cells path = g.Path();
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.front(), std::make_pair(0, 0));
    EXPECT_EQ(path.back(), std::make_pair(4, 0));
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        AStarNode* a = g.map.GetNode(path[i].first, path[i].second);
        AStarNode* b = g.map.GetNode(path[i + 1].first, path[i + 1].second);
        EXPECT_TRUE(g.search.IsThrough(*a, *b)) << "segment " << i << " crosses a wall";
    }
}

TEST(AStarTest, LineOfSightIgnoresEndCellAndTestsCellsBetween) {
    Grid g({"....#", "..#.."});
    EXPECT_TRUE(g.search.IsThrough(*g.map.GetNode(0, 0), *g.map.GetNode(4, 0)));
    EXPECT_FALSE(g.search.IsThrough(*g.map.GetNode(0, 1), *g.map.GetNode(4, 1)));
    EXPECT_TRUE(g.search.IsThrough(*g.map.GetNode(1, 1), *g.map.GetNode(2, 1))); // length 1
}

TEST(AStarTest, DestroyDropsGridAndPath) {
    Grid g({"...", "..."});
    ASSERT_TRUE(g.Find(0, 0, 2, 1, true));
    g.search.Destroy();
    EXPECT_TRUE(g.search.GetPath().empty());
    EXPECT_EQ(g.map.GetNumCols(), 0);
    EXPECT_EQ(g.map.GetStartNode(), nullptr);
}
