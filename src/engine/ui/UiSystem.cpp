#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRaycaster.h"

#include <glm/gtx/norm.hpp>

namespace Engine {

UiSystem& UiSystem::Get() {
    static UiSystem system;
    return system;
}

void UiSystem::Install() {
    UiSystem& s = Get();
    if (s.m_Installed) {
        return;
    }
    s.m_Installed = true;
    // Early, so widgets see this frame's press before their Update.
    Runtime::AddSystem(&s, -100);
    UiOverlay::SetBuilder([](UiDrawList& list) { Get().m_Batcher.Build(list); });
}

// Down, held and up are checked in this order so that a press and release seen in one frame still
// give PointerDown before PointerUp and the click.
void UiSystem::OnFrameBegin() {
    if (Input::GetPointerDown()) {
        OnDown();
    }
    if (m_Pressed && Input::GetPointerHeld()) {
        OnHeld();
    }
    if (m_Pressed && Input::GetPointerUp()) {
        OnUp();
    }
}

void UiSystem::OnDown() {
    m_Data = PointerEventData{};
    // The press happens where the finger went down, even when it has moved on by this frame:
    // the move then arrives as a drag in the same frame.
    m_Data.position = m_Data.pressPosition = m_LastPosition = Input::GetPointerPressPosition();
    Graphic* hit = UiRaycaster::Raycast(m_Data.position, m_RaycastNodes);
    m_PressTarget = m_ClickTarget = m_DragTarget = nullptr;
    m_Pressed = hit != nullptr;
    if (!hit) {
        return;
    }
    GameObject* object = hit->GetGameObject();
    m_Data.hitObject = object;
    m_ClickTarget = UiRaycaster::FindHandler(object, PointerEventType::PointerClick);
    m_DragTarget = UiRaycaster::FindHandler(object, PointerEventType::Drag);
    GameObject* pressed = UiRaycaster::Execute(object, PointerEventType::PointerDown, m_Data);
    m_PressTarget = pressed ? pressed : m_ClickTarget.Get();
    m_Data.pointerPress = m_PressTarget;
    m_ClickEligible = true;
    if (m_DragTarget) {
        UiRaycaster::Execute(m_DragTarget.Get(), PointerEventType::InitializePotentialDrag, m_Data);
    }
}

void UiSystem::OnHeld() {
    const Vector2 position = Input::GetPointerPosition();
    m_Data.delta = position - m_LastPosition;
    m_Data.position = position;
    m_LastPosition = position;
    if (!m_DragTarget) {
        return;
    }
    // Measured from the press and not from the last frame, so slow movement adds up. With a
    // threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and starts the drag.
    if (!m_Data.dragging && glm::distance2(position, m_Data.pressPosition) >= dragThreshold * dragThreshold) {
        m_Data.dragging = true;
        UiRaycaster::Execute(m_DragTarget.Get(), PointerEventType::BeginDrag, m_Data);
        // A drag handled elsewhere takes the press away from the pressed widget.
        if (m_PressTarget && m_PressTarget != m_DragTarget) {
            UiRaycaster::Execute(m_PressTarget.Get(), PointerEventType::PointerUp, m_Data);
            m_PressTarget = nullptr;
        }
        // Starting a drag cancels the click, even when the pressed widget handles the drag itself.
        m_ClickEligible = false;
    }
    // The target is tested again because handlers ran since the first test. A frame without
    // movement sends no Drag.
    if (m_Data.dragging && m_DragTarget && m_Data.delta != Vector2(0, 0)) {
        UiRaycaster::Execute(m_DragTarget.Get(), PointerEventType::Drag, m_Data);
    }
}

void UiSystem::OnUp() {
    m_Data.position = Input::GetPointerPosition();
    m_Data.delta = m_Data.position - m_LastPosition;
    if (m_PressTarget) {
        UiRaycaster::Execute(m_PressTarget.Get(), PointerEventType::PointerUp, m_Data);
    }
    if (m_ClickEligible && m_ClickTarget) {
        Graphic* hit = UiRaycaster::Raycast(m_Data.position, m_RaycastNodes);
        GameObject* over =
            hit ? UiRaycaster::FindHandler(hit->GetGameObject(), PointerEventType::PointerClick) : nullptr;
        if (over && over == m_ClickTarget.Get()) {
            UiRaycaster::Execute(over, PointerEventType::PointerClick, m_Data);
        }
    }
    if (m_Data.dragging && m_DragTarget) {
        UiRaycaster::Execute(m_DragTarget.Get(), PointerEventType::EndDrag, m_Data);
    }
    m_Data.dragging = false;
    m_Pressed = false;
    m_PressTarget = m_ClickTarget = m_DragTarget = nullptr;
}

} // namespace Engine
