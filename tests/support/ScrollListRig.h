#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "kernel/scroll/VerticalScrollList.h"

namespace QuarnTest {

// A scroll view with a vertical list, built in code: a viewport of `viewport` units with its
// pivot at the top-left, the content anchored there, and a row template of `row` units.
struct ScrollListRig {
    Engine::GameObject* view = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Kernel::VerticalScrollList* list = nullptr;
    Engine::GameObject* row = nullptr;

    ScrollListRig(Engine::Vector2 viewport, Engine::Vector2 rowSize,
                  Kernel::VerticalLayoutSettings layout = {}) {
        view = Engine::GameObject::CreateWith<Engine::RectTransform>("ScrollList");
        view->SetActive(false);
        auto* viewRect = static_cast<Engine::RectTransform*>(view->GetTransform());
        viewRect->SetPivot({0, 1});
        viewRect->SetSizeDelta(viewport);
        Engine::GameObject* content =
            Engine::GameObject::CreateWith<Engine::RectTransform>("Content", view->GetTransform());
        auto* contentRect = static_cast<Engine::RectTransform*>(content->GetTransform());
        contentRect->SetAnchors({0, 1}, {0, 1});
        contentRect->SetPivot({0, 1});
        contentRect->SetSizeDelta({viewport.x, 0});
        row = Engine::GameObject::CreateWith<Engine::RectTransform>("Row", content->GetTransform());
        static_cast<Engine::RectTransform*>(row->GetTransform())->SetSizeDelta(rowSize);
        scroll = view->AddComponent<Engine::ScrollRect>();
        scroll->content = contentRect;
        list = view->AddComponent<Kernel::VerticalScrollList>();
        list->itemTemplate = row;
        list->Layout = layout;
        view->SetActive(true);
    }
};

} // namespace QuarnTest
