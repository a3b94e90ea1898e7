#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// The slots a render backend hands its meshes (mesh.backendHandle, from 1). A mesh that goes
// away gives its slot back; at its next frame the backend frees what it held there and hands
// the slot out again, so a backend holds only what live meshes need.
class MeshSlots {
public:
    // A slot for `mesh`, new or given back earlier; the mesh remembers it and its owner.
    uint32_t Take(const Mesh& mesh, const void* owner) {
        uint32_t slot = m_Next;
        if (m_Free.empty()) {
            ++m_Next;
            // Room on both lists for every slot there is: giving slots back (joined meshes
            // replaced as the view changes) and freeing them never allocates in a frame.
            if (m_Free.capacity() < m_Next) {
                m_Free.reserve(2 * m_Next);
                m_Returns->slots.reserve(2 * m_Next);
            }
        } else {
            slot = m_Free.back();
            m_Free.pop_back();
        }
        mesh.backendOwner = owner;
        mesh.backendHandle = slot;
        mesh.backendReturns = m_Returns;
        return slot;
    }

    // Calls `release(slot)` for every slot given back since the last call, then frees them.
    template <class F> void Reclaim(F&& release) {
        for (const uint32_t slot : m_Returns->slots) {
            release(slot);
            m_Free.push_back(slot);
        }
        m_Returns->slots.clear();
    }

private:
    std::shared_ptr<MeshSlotReturns> m_Returns = std::make_shared<MeshSlotReturns>();
    std::vector<uint32_t> m_Free;
    uint32_t m_Next = 1;
};

} // namespace Engine
