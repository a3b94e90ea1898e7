#pragma once

#include "framework/entity/EntityLogic.h"
#include "game/drops/EntityData.h"

namespace Quarn {

// The game's entity base: takes the data it is shown with, names its object after its id and
// places it. Shown entities get their frame calls from the entity manager, not the engine.
class Entity : public Framework::EntityLogic {
public:
    bool WantsFrameCalls() const override { return false; }
    // Takes the EntityData it is shown with and places the object; logs a missing one.
    void OnShow(const Framework::EntityPayload& userData) override;
    // The id the entity is shown under.
    int32_t Id() const { return GetId(); }
    // The data of the current show.
    const EntityData& GetEntityData() const { return m_EntityData; }

protected:
    // True when the current show had valid data.
    bool HasData() const { return m_HasData; }

    EntityData m_EntityData{0, 0}; // the data of the current show
    bool m_HasData = false;        // the current show had data
};

} // namespace Quarn
