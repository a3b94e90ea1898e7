#include "game/drops/Effect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/GameEntry.h"
#include "framework/entity/EntityComponent.h"

namespace Quarn {

void Effect::OnInit(const Framework::EntityPayload& userData) {
    Entity::OnInit(userData);
    groupParent = GetTransform()->GetParent();
}

void Effect::OnShow(const Framework::EntityPayload& userData) {
    Entity::OnShow(userData);
    const auto* data = userData.As<EffectData>();
    if (!data) {
        Engine::Log::Error("Effect data is invalid.");
        m_HasData = false;
        return;
    }
    m_EffectData = *data;
    m_ElapseSeconds = 0;
    if (Engine::GameObject* parent = m_EffectData.Parent.Get()) {
        Engine::Transform* t = GetTransform();
        t->SetParent(parent->GetTransform(), false);
        t->SetLocalPositionAndRotation(Engine::Vector3(0.0f), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void Effect::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    if (!m_HasData) {
        return;
    }
    m_ElapseSeconds += elapseSeconds;
    if (m_ElapseSeconds >= m_EffectData.KeepTime()) {
        // Moved back before hiding, so OnHide finds the parent already right.
        GetTransform()->SetParent(groupParent.Get(), false);
        if (IsAvailable() && Framework::GameEntry::Entity) {
            Framework::GameEntry::Entity->HideEntity(GetId());
        }
        return;
    }
    if (Engine::GameObject* follow = m_EffectData.Follow.Get()) {
        // Without a followed object the effect stays where it is until its time is up.
        GetTransform()->SetLocalPosition(m_EffectData.Position() + follow->GetTransform()->GetPosition());
    }
}

void Effect::OnHide(bool isShutdown, const Framework::EntityPayload& userData) {
    Entity::OnHide(isShutdown, userData);
    m_EffectData.Follow = nullptr;
    m_EffectData.Parent = nullptr;
    if (!isShutdown && groupParent && GetTransform()->GetParent() != groupParent.Get()) {
        // Hidden early while under its parent: back to the group, where the pool keeps it.
        GetTransform()->SetParent(groupParent.Get(), false);
    }
}

} // namespace Quarn
