#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Draws several small meshes of one material in one call: their vertices laid end to end in a
// mesh that knows which part each vertex belongs to (see Mesh::SetPartNumbers), drawn with one
// instance per part, each placed by its own matrix. The GPU draws instances in order, so the
// parts come out exactly as their own draws would. Combined meshes are kept by the list of
// parts they join and made again only when that list changes.
class PartBatcher {
public:
    // At most this many parts a draw and vertices in all: every instance of the draw runs over
    // all the vertices (moving all but its part's off screen), so only small meshes pay.
    static constexpr int MAX_PARTS = 16;
    static constexpr size_t MAX_VERTICES = 8192;
    // Frames an unused combined mesh is kept, and how many, of how much room for vertices in
    // all, are kept at most. The lists of parts on screen change as things move, come and go, so a
    // combined mesh is often made for a few frames only: the bounds hold its memory, and a
    // frame makes at most MAX_BUILDS_A_FRAME new ones, drawing further runs as they are.
    static constexpr int KEEP_FRAMES = 120;
    static constexpr size_t MAX_KEPT = 32;
    static constexpr size_t MAX_KEPT_VERTICES = 65536;
    static constexpr int MAX_BUILDS_A_FRAME = 4;
    // Forgotten meshes kept to be filled again (their storage reused), at most.
    static constexpr size_t MAX_SPARE = 8;
    // With no forgotten mesh to fill, one not drawn for more frames than this is filled again.
    static constexpr int IDLE_FRAMES = 30;

    PartBatcher() { m_Spare.reserve(MAX_SPARE); }

    // True when the item's instances may be parts of a joined draw (`forShadows`: the shadow
    // pass, which ignores materials).
    static bool CanJoin(const DrawItem& item, bool forShadows);
    // True when `b` may join `a`'s draw.
    static bool Alike(const DrawItem& a, const DrawItem& b, bool forShadows);
    // Calls `run(first, last)` for the runs of items, from 0 to `end`, that may join, one after
    // another: half-open ranges of indices; a run of one is an item to leave as it is.
    template <class F> static void ForEachRun(const DrawItem* items, size_t end, bool forShadows, F&& run);
    // Joins the runs of `items[0, end)` in place: each run becomes one item where its joined
    // mesh can be had, or stays item by item. `keep(from, to)` is told of every item that moves
    // from index `from` down to `to` (the caller's own per-item data follows it). Returns how
    // many items are left at the front.
    template <class F> size_t JoinRuns(DrawItem* items, size_t end, bool forShadows, F&& keep);

    // Sets `joined` to the first item drawing all `count` items (their instances one after
    // another) through the mesh joining their meshes: one part per instance, in order. A single
    // item comes back as is. False, with `joined` untouched, when this frame can't have the
    // joined mesh (none kept for these parts, and no room or no budget left to make one): the
    // items are then drawn as they are.
    bool Join(const DrawItem* items, size_t count, DrawItem& joined);
    // Forgets the combined meshes nobody drew for a while.
    void EndFrame();
    // How many combined meshes are kept now, and their room for vertices.
    size_t GetKeptCount() const { return m_Entries.size(); }
    size_t GetKeptVertices() const { return m_KeptVertices; }

private:
    struct Part {
        uint64_t mesh = 0; // serial
        uint64_t version = 0;
        int subMesh = 0;
        bool operator==(const Part&) const = default;
    };
    struct Entry {
        uint64_t hash = 0; // of the parts, to pass over most entries at one compare
        std::vector<Part> parts;
        MeshPtr mesh;
        int64_t lastFrame = 0;
    };

    // True when `parts` are the items' parts, one per instance, in order.
    static bool SameParts(const std::vector<Part>& parts, const DrawItem* items, size_t count);
    // The kept mesh for the items, made now if there is room; null when there is none.
    const Mesh* JoinedMesh(const DrawItem* items, size_t count);
    // Drops the least recently drawn meshes not drawn this frame until `vertices` more fit;
    // false when they can't.
    bool MakeRoom(size_t vertices);
    std::vector<Entry>::iterator Forget(std::vector<Entry>::iterator entry);
    // The room a joined mesh of `vertices` is given.
    static size_t RoomFor(size_t vertices);
    // A forgotten entry to fill again, the one with room for `vertices` if any; a fresh one
    // when there is none.
    Entry TakeSpare(size_t vertices);
    // Makes `into`'s mesh (reusing its storage) join the items. `vertexCount`: the joined mesh's
    // (the items' vertices times their instances).
    void Build(const DrawItem* items, size_t count, size_t vertexCount, Entry& into);

    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Spare; // forgotten, their meshes held by nobody else
    // A mesh's storage while it is filled again.
    std::vector<MeshVertex> m_BuildVertices;
    std::vector<uint32_t> m_BuildIndices;
    std::vector<SubMesh> m_BuildSubMeshes;
    std::vector<float> m_BuildParts;
    size_t m_KeptVertices = 0;
    int m_BuildsThisFrame = 0;
    int64_t m_Frame = 0;
};

template <class F> void PartBatcher::ForEachRun(const DrawItem* items, size_t end, bool forShadows, F&& run) {
    size_t i = 0;
    bool joinable = end > 0 && CanJoin(items[0], forShadows);
    while (i < end) {
        size_t j = i + 1;
        bool next = false; // whether items[j] may join a run: asked once an item
        if (joinable) {
            int parts = items[i].instanceCount;
            size_t vertices = items[i].mesh->GetVertices().size();
            while (j < end && (next = CanJoin(items[j], forShadows)) && Alike(items[i], items[j], forShadows) &&
                   parts + items[j].instanceCount <= MAX_PARTS &&
                   vertices + items[j].mesh->GetVertices().size() *
                                  static_cast<size_t>(items[j].instanceCount) <=
                       MAX_VERTICES) {
                parts += items[j].instanceCount;
                vertices += items[j].mesh->GetVertices().size() * static_cast<size_t>(items[j].instanceCount);
                ++j;
            }
        } else if (j < end) {
            next = CanJoin(items[j], forShadows);
        }
        run(i, j);
        i = j;
        joinable = next;
    }
}

template <class F> size_t PartBatcher::JoinRuns(DrawItem* items, size_t end, bool forShadows, F&& keep) {
    size_t kept = 0;
    ForEachRun(items, end, forShadows, [&](size_t first, size_t last) {
        DrawItem joined;
        if (Join(items + first, last - first, joined)) {
            keep(first, kept);
            items[kept++] = joined;
            return;
        }
        for (size_t i = first; i < last; ++i) {
            keep(i, kept);
            items[kept++] = items[i];
        }
    });
    return kept;
}

} // namespace Engine
