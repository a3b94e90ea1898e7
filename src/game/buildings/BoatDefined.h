#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Framework {
class ComponentRegistry;
}

namespace Quarn {

// The moving parts of a boat pier template: where an arriving passenger is put ashore, the
// seat a boarding passenger jumps to, the boat body that sails away and its wake. Designer
// data only; the pier's script and the controller read it.
class BoatDefined : public Engine::ComponentT<BoatDefined> {
public:
    // Declares the fields for template files.
    static void Register(Framework::ComponentRegistry& registry);

    bool WantsFrameCalls() const override { return false; }
    // Remembers where the boat is moored, so a reused pier can bring it back.
    void Start() override;
    void RemapReferences(const Engine::ObjectRemap& remap) override;

    Engine::Ref<Engine::Transform> Born;   // where an arriving player stands
    Engine::Ref<Engine::Transform> Seat;   // where a boarding player lands
    Engine::Ref<Engine::Transform> Boat;   // the boat body that moves
    Engine::Ref<Engine::GameObject> Wake;  // foam behind the boat, shown while it drives
    int32_t Direction = 1;                 // quarter turns added to the pier's yaw to drive out
    Engine::Vector3 BoatOriginalPos{0.0f}; // the boat's local position at the quay
    bool Inited = false;                   // BoatOriginalPos has been recorded
};

} // namespace Quarn
