/*
 * Builds small UI draw lists out of squares, merges them and checks which squares share a command
 * and in what order they are drawn. MakeList gives each square four vertices, six indices and its
 * own command; Drawn turns the merged list back into groups, naming a square by the x of its first
 * corner. One test covers when commands may join, the other when a kept result is worked out anew.
 */
#include "engine/render/UiCommandMerger.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A list of axis-aligned squares, each its own command, drawn in the order given.
struct Square {
    float x, y, size;
    int texture; // index into the shared textures
};

UiDrawList MakeList(const std::vector<Square>& squares, const std::vector<TexturePtr>& textures) {
    UiDrawList list;
    for (const Square& s : squares) {
        // Taken before the corners go in, so the second square's indices start at 4 and reach its
        // own vertices.
        const auto base = static_cast<uint32_t>(list.vertices.size());
        for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
            list.vertices.push_back(
                UiVertex{Vector2(s.x, s.y) + corner * s.size, corner, {255, 255, 255, 255}});
        }
        UiDrawCommand cmd;
        cmd.texture = textures[static_cast<size_t>(s.texture)];
        cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
        cmd.indexCount = 6;
        // Two triangles that share corner 0. That corner has to come first of the six, because
        // Drawn reads a square's x through it.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            list.indices.push_back(base + i);
        }
        list.commands.push_back(cmd);
    }
    list.version = 1;
    return list;
}

// The squares each merged command draws, by their first corner's x, in drawing order.
std::vector<std::vector<float>> Drawn(const UiDrawList& list) {
    std::vector<std::vector<float>> out;
    for (const UiDrawCommand& cmd : list.commands) {
        std::vector<float>& squares = out.emplace_back();
        // Six indices make one square, so a merged command with an indexCount of 12 gives two
        // entries.
        for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; i += 6) {
            squares.push_back(list.vertices[list.indices[i]].position.x);
        }
    }
    return out;
}

TEST(UiCommandMergerTest, AlikeCommandsJoinOnlyPastWhatTheyDoNotTouch) {
    const std::vector<TexturePtr> textures = {std::make_shared<Texture>(4, 4, "a"),
                                              std::make_shared<Texture>(4, 4, "b")};
    struct Case {
        const char* what;
        std::vector<Square> squares;
        std::vector<std::vector<float>> drawn;
    };
    // In the third case the square at 110 is 90 wide and ends at 200, exactly where the last one
    // begins, so the last one may not be drawn ahead of it.
    const Case cases[] = {
        {"apart: the third joins the first",
         {{0, 0, 10, 0}, {100, 0, 10, 1}, {200, 0, 10, 0}},
         {{0, 200}, {100}}},
        {"the one between overlaps it: order kept",
         {{0, 0, 10, 0}, {195, 0, 10, 1}, {200, 0, 10, 0}},
         {{0}, {195}, {200}}},
        {"edges that touch count as overlapping",
         {{0, 0, 10, 0}, {110, 0, 90, 1}, {200, 0, 10, 0}},
         {{0}, {110}, {200}}},
        {"it joins past several, and keeps its place among its group",
         {{0, 0, 10, 0}, {100, 0, 10, 1}, {300, 0, 10, 0}, {150, 0, 10, 1}, {200, 0, 10, 0}},
         {{0, 300, 200}, {100, 150}}},
        {"a later alike one in the way stops it at that one",
         {{0, 0, 10, 0}, {100, 0, 10, 1}, {400, 0, 10, 0}, {205, 0, 10, 1}, {200, 0, 10, 0}},
         {{0, 400}, {100, 205}, {200}}},
    };
    for (const Case& c : cases) {
        // MakeList gives all lists version 1, so a new merger per case keeps one case's result
        // from standing for the next.
        UiCommandMerger merger;
        const UiDrawList source = MakeList(c.squares, textures);
        EXPECT_EQ(Drawn(merger.Merge(source)), c.drawn) << c.what;
    }
}

TEST(UiCommandMergerTest, TheListIsMergedAgainWhenItsVersionMoves) {
    const std::vector<TexturePtr> textures = {std::make_shared<Texture>(4, 4, "a"),
                                              std::make_shared<Texture>(4, 4, "b")};
    UiDrawList source = MakeList({{0, 0, 10, 0}, {100, 0, 10, 1}, {200, 0, 10, 0}}, textures);
    UiCommandMerger merger;
    EXPECT_EQ(merger.Merge(source).commands.size(), 2u);
    // The middle square moves over the last one (a UI element patched in place).
    for (int i = 4; i < 8; ++i) {
        // Vertices 4 to 7 are the second square; its x goes from 100 to 200, right onto the last
        // square.
        source.vertices[static_cast<size_t>(i)].position.x += 100;
    }
    EXPECT_EQ(merger.Merge(source).commands.size(), 2u) << "same version: the last result stands";
    ++source.version;
    // With the new version the overlap is seen, and the third square can no longer join the first
    // across the second.
    EXPECT_EQ(Drawn(merger.Merge(source)), (std::vector<std::vector<float>>{{0}, {200}, {200}}));
}

} // namespace
