#include "engine/render/UiCommandMerger.h"

#include <algorithm>

namespace Engine {

namespace {

// Everything that is fixed for a whole draw call must be compared here; a field left out would
// silently take the value of the group's first command.
bool SameState(const UiDrawCommand& a, const UiDrawCommand& b) {
    return a.texture == b.texture && a.clip == b.clip && a.grey == b.grey &&
           a.alphaOnlyTexture == b.alphaOnlyTexture;
}

// Boxes are grown by this many pixels before they are compared: two that only touch, or are
// rounded apart, are taken to overlap.
constexpr float TOUCH_MARGIN = 1.0f;

// A triangle with three equal corners covers no pixel: builders leave them in room they keep
// for later, and they are dropped here.
bool CoversNothing(const uint32_t* triangle) {
    return triangle[0] == triangle[1] && triangle[1] == triangle[2];
}

} // namespace

bool UiCommandMerger::Box::Touches(const Box& other) const {
    // Both axes must meet. A box ending at x = 10 touches one starting at 11, since 11 - 1 <= 10,
    // but not one starting at 11.5.
    return lo.x - TOUCH_MARGIN <= other.hi.x && other.lo.x - TOUCH_MARGIN <= hi.x &&
           lo.y - TOUCH_MARGIN <= other.hi.y && other.lo.y - TOUCH_MARGIN <= hi.y;
}

void UiCommandMerger::Box::Add(const Box& other) {
    lo = glm::min(lo, other.lo);
    hi = glm::max(hi, other.hi);
}

UiCommandMerger::Box UiCommandMerger::BoxOf(const UiDrawList& source, const UiDrawCommand& command,
                                            bool& any) {
    // Plain floats: every vertex of the list passes here whenever the list changes, and debug
    // builds would pay a call for every vector operation.
    float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    const uint32_t* index = source.indices.data() + command.firstIndex;
    any = false;
    for (uint32_t i = 0; i + 3 <= command.indexCount; i += 3) {
        if (CoversNothing(index + i)) {
            continue;
        }
        any = true;
        for (uint32_t k = i; k < i + 3; ++k) {
            const Vector2& p = source.vertices[index[k]].position;
            lx = p.x < lx ? p.x : lx;
            ly = p.y < ly ? p.y : ly;
            hx = p.x > hx ? p.x : hx;
            hy = p.y > hy ? p.y : hy;
        }
    }
    return Box{Vector2(lx, ly), Vector2(hx, hy)};
}

uint32_t UiCommandMerger::Place(const UiDrawList& source, uint32_t command) {
    const UiDrawCommand& cmd = source.commands[command];
    bool any = false;
    const Box box = BoxOf(source, cmd, any);
    if (!any) {
        return NO_GROUP;
    }
    // Back through the groups made so far: the command may move before each one it does not touch.
    for (size_t g = m_Groups.size(); g-- > 0;) {
        Group& group = m_Groups[g];
        if (SameState(source.commands[group.command], cmd)) {
            group.box.Add(box);
            return static_cast<uint32_t>(g);
        }
        if (group.box.Touches(box)) {
            break;
        }
    }
    m_Groups.push_back(Group{command, box});
    return static_cast<uint32_t>(m_Groups.size() - 1);
}

void UiCommandMerger::Write(const UiDrawList& source) {
    // The merged list never holds more than its source: it takes the source's room.
    m_Merged.vertices.reserve(source.vertices.capacity());
    m_Merged.indices.reserve(source.indices.capacity());
    m_Merged.commands.reserve(source.commands.capacity());
    m_Merged.vertices.assign(source.vertices.begin(), source.vertices.end());
    // Written in place: at most every index of the source, cut to what was written.
    m_Merged.indices.resize(source.indices.size());
    uint32_t* out = m_Merged.indices.data();
    uint32_t written = 0;
    m_Merged.commands.clear();
    for (uint32_t g = 0; g < m_Groups.size(); ++g) {
        UiDrawCommand merged = source.commands[m_Groups[g].command];
        merged.firstIndex = written;
        for (size_t c = m_Groups[g].command; c < source.commands.size(); ++c) {
            if (m_GroupOf[c] != g) {
                continue;
            }
            const UiDrawCommand& cmd = source.commands[c];
            const uint32_t* index = source.indices.data() + cmd.firstIndex;
            for (uint32_t i = 0; i + 3 <= cmd.indexCount; i += 3) {
                if (!CoversNothing(index + i)) {
                    out[written] = index[i];
                    out[written + 1] = index[i + 1];
                    out[written + 2] = index[i + 2];
                    written += 3;
                }
            }
        }
        merged.indexCount = written - merged.firstIndex;
        m_Merged.commands.push_back(merged);
    }
    m_Merged.indices.resize(written);
    ++m_Merged.version;
}

const UiDrawList& UiCommandMerger::Merge(const UiDrawList& source) {
    if (m_Source == &source && m_SourceVersion == source.version) {
        return m_Merged;
    }
    m_Source = &source;
    m_SourceVersion = source.version;
    m_Groups.clear();
    m_Groups.reserve(source.commands.capacity());
    m_GroupOf.reserve(source.commands.capacity());
    m_GroupOf.resize(source.commands.size());
    for (uint32_t c = 0; c < source.commands.size(); ++c) {
        const UiDrawCommand& cmd = source.commands[c];
        // Commands that draw nothing (or point outside the list) are left out.
        const bool drawable = cmd.indexCount > 0 && cmd.firstIndex + cmd.indexCount <= source.indices.size();
        m_GroupOf[c] = drawable ? Place(source, c) : NO_GROUP;
    }
    Write(source);
    return m_Merged;
}

} // namespace Engine
