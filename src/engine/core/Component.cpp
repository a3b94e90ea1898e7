#include "engine/core/Component.h"

#include "engine/core/HierarchyStamp.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace Engine {

const void* TypeTagOf(const Component& component) {
    return component.TypeTag();
}

Component::Component(const Component& other) : Object(other), m_Enabled(other.m_Enabled) {}

Component::~Component() {
    HierarchyStamp::Bump();
    // A component torn down while live may still be on the UI's lists.
    if (m_Live) {
        HierarchyStamp::BumpUi();
    }
    // Normally the component left the frame loop through RefreshLiveState already; this covers
    // objects torn down without callbacks.
    if (m_LoopSlot >= 0) {
        Runtime::OnComponentDead(this);
    }
}

Transform* Component::GetTransform() const {
    return m_GameObject ? m_GameObject->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) {
        return;
    }
    m_Enabled = enabled;
    RefreshLiveState();
}

bool Component::IsActiveAndEnabled() const {
    return m_Live;
}

void Component::CallAwakeOnce() {
    if (m_Awoken || m_Destroyed) {
        return;
    }
    m_Awoken = true;
    Awake();
}

void Component::RefreshLiveState() {
    const bool shouldLive = m_Enabled && !m_Destroyed && m_GameObject && m_GameObject->IsActiveInHierarchy();
    if (shouldLive == m_Live) {
        return;
    }
    if (shouldLive) {
        CallAwakeOnce();
        // Awake may have disabled us or deactivated the object.
        if (!m_Enabled || m_Destroyed || !m_GameObject->IsActiveInHierarchy() || m_Live) {
            return;
        }
        m_Live = true;
        BumpLiveStamps();
        Runtime::OnComponentLive(this);
        OnEnable();
    } else {
        m_Live = false;
        BumpLiveStamps();
        Runtime::OnComponentDead(this);
        OnDisable();
    }
}

void Component::BumpLiveStamps() const {
    HierarchyStamp::Bump();
    if (const Transform* t = GetTransform(); t && t->IsRect() && ShapesUiWalk()) {
        HierarchyStamp::BumpUi();
    }
}

void Component::BumpStamps() const {
    HierarchyStamp::Bump();
    if (const Transform* t = GetTransform(); t && t->IsRect()) {
        HierarchyStamp::BumpUi();
    }
}

void Component::CallDestroy() {
    if (m_Destroyed) {
        return;
    }
    m_Destroyed = true;
    RefreshLiveState(); // sends OnDisable when it was live
    if (m_Awoken) {
        OnDestroy();
    }
}

} // namespace Engine
