#pragma once

#include "engine/core/Ref.h"
#include "game/drops/Entity.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Quarn {

// What an effect is shown with: how long it stays, and optionally an object to sit under or
// one to follow (then the data's position is the offset from it).
class EffectData : public EntityData {
public:
    using EntityData::EntityData;

    // Seconds the effect stays.
    float KeepTime() const { return m_KeepTime; }
    // Sets how long the effect stays.
    void SetKeepTime(float value) { m_KeepTime = value; }

    Engine::Ref<Engine::GameObject> Follow; // object followed, or none
    Engine::Ref<Engine::GameObject> Parent; // object to sit under, or none

private:
    float m_KeepTime = 3.0f;
};

// A timed effect entity: sits under a parent or follows an object, and hides itself after its
// keep time, back under its entity group.
class Effect : public Engine::ComponentT<Effect, Entity> {
public:
    // Remembers the group object the manager put it under.
    void OnInit(const Framework::EntityPayload& userData) override;
    // Takes the EffectData ("Effect data is invalid." without one) and moves under Parent.
    void OnShow(const Framework::EntityPayload& userData) override;
    // Counts the keep time, then follows.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Forgets the followed and parent objects.
    void OnHide(bool isShutdown, const Framework::EntityPayload& userData) override;
    // Seconds since the show.
    float GetElapseSeconds() const { return m_ElapseSeconds; }
    // The data of the current show.
    const EffectData& GetEffectData() const { return m_EffectData; }

private:
    EffectData m_EffectData{0, 0};              // the data of the current show
    float m_ElapseSeconds = 0;                  // seconds since the show
    Engine::Ref<Engine::Transform> groupParent; // the group object
};

} // namespace Quarn
