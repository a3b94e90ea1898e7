#pragma once

#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Draws the UI in fewer calls: a command that shares texture, clip and flags with an earlier one
// joins it although others lie between them, as long as it touches none of those. Only what does
// not overlap changes order, so every pixel comes out as before. Triangles with three equal
// corners (room a builder keeps) are left out. Worked out again only when the list's version
// moves.
class UiCommandMerger {
public:
    // `source` with its commands merged; the result lives until the next call.
    const UiDrawList& Merge(const UiDrawList& source);

private:
    struct Box {
        Vector2 lo{0, 0}, hi{0, 0};
        bool Touches(const Box& other) const;
        void Add(const Box& other);
    };
    // A command of the result: the source commands it draws and where they cover the screen.
    struct Group {
        uint32_t command = 0; // its first source command, whose texture, clip and flags it keeps
        Box box;
    };

    // The box of the command's triangles; `any` false when it has none that cover a pixel.
    static Box BoxOf(const UiDrawList& source, const UiDrawCommand& command, bool& any);
    // The group the command joins: the last one alike unless something after it is in the way.
    uint32_t Place(const UiDrawList& source, uint32_t command);
    void Write(const UiDrawList& source);

    UiDrawList m_Merged;
    const UiDrawList* m_Source = nullptr;
    uint64_t m_SourceVersion = 0;
    std::vector<Group> m_Groups;
    static constexpr uint32_t NO_GROUP = ~0u;
    std::vector<uint32_t> m_GroupOf; // per source command, its group
};

} // namespace Engine
