/*
 * Exposes a boat pier's parts to templates and records the boat's mooring position once.
 */
#include "game/buildings/BoatDefined.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"
#include "engine/core/Transform.h"
#include "framework/assets/ComponentRegistry.h"

namespace Quarn {

void BoatDefined::Register(Framework::ComponentRegistry& registry) {
    using B = BoatDefined;
    registry.Register<B>("BoatDefined")
        .Field("Born", &B::Born)
        .Field("Seat", &B::Seat)
        .Field("Boat", &B::Boat)
        .Field("Wake", &B::Wake)
        .Field("Direction", &B::Direction);
}

void BoatDefined::Start() {
    // A repeated call must not overwrite the mooring with wherever the boat is by then; without a
    // boat, Inited stays false and a later call can still record it.
    if (Inited) {
        return;
    }
    if (Engine::Transform* boat = Boat.Get()) {
        BoatOriginalPos = boat->GetLocalPosition();
        Inited = true;
    }
}

void BoatDefined::RemapReferences(const Engine::ObjectRemap& remap) {
    remap.Apply(Born);
    remap.Apply(Seat);
    remap.Apply(Boat);
    remap.Apply(Wake);
}

} // namespace Quarn
