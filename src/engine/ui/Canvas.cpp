#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct CanvasRegistry {
    std::vector<Ref<Canvas>> canvases;
    uint64_t serial = 0;
};

CanvasRegistry& Registry() {
    static CanvasRegistry registry;
    return registry;
}

} // namespace

Canvas::Canvas() = default;

Canvas::Canvas(const Canvas& other)
    : ComponentT<Canvas>(other), sortingOrder(other.sortingOrder), overrideSorting(other.overrideSorting),
      scaleMode(other.scaleMode), referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight), constantScaleFactor(other.constantScaleFactor) {}

void Canvas::OnEnable() {
    UiSystem::Install();
    CanvasRegistry& r = Registry();
    m_EnableSerial = ++r.serial;
    r.canvases.emplace_back(this);
    m_AppliedStamp = 0;
}

void Canvas::OnDisable() {
    auto& list = Registry().canvases;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Canvas>& c) { return !c.IsValid() || c.Get() == this; }),
               list.end());
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = GetGameObject()->GetParent(); o; o = o->GetParent()) {
        if (o->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::GetRootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* o = GetGameObject()->GetParent(); o; o = o->GetParent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
        }
    }
    return root;
}

int Canvas::GetEffectiveSortingOrder() const {
    if (IsSortingRoot()) {
        return sortingOrder;
    }
    GameObject* parent = GetGameObject()->GetParent();
    Canvas* above = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return above ? above->GetEffectiveSortingOrder() : sortingOrder;
}

float Canvas::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        return 1.0f;
    }
    if (scaleMode == CanvasScaleMode::ScaleWithShorterSide) {
        return static_cast<float>(std::max(1, std::min(screenWidth, screenHeight))) /
               std::min(referenceResolution.x, referenceResolution.y);
    }
    const float w = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * match);
}

float Canvas::GetScaleFactor() const {
    const Canvas* root = GetRootCanvas();
    return root->ComputeScaleFactor(Screen::GetWidth(), Screen::GetHeight());
}

RectTransform* Canvas::GetRectTransform() const {
    return RectTransform::Of(GetTransform());
}

void Canvas::Refresh() {
    RectTransform* rect = GetRectTransform();
    if (!rect) {
        return;
    }
    if (IsRootCanvas()) {
        const int w = Screen::GetWidth();
        const int h = Screen::GetHeight();
        const float scale = ComputeScaleFactor(w, h);
        if (m_AppliedStamp != Screen::GetChangeStamp() || m_AppliedScale != scale) {
            m_AppliedStamp = Screen::GetChangeStamp();
            m_AppliedScale = scale;
            rect->SetLocalRotation(Math::Identity());
            rect->SetLocalScale({scale, scale, 1});
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta({w / scale, h / scale});
            rect->SetAnchoredPosition({w * 0.5f, h * 0.5f});
        }
    }
    rect->ApplyLayout();
}

std::vector<Canvas*> Canvas::GetActiveCanvases() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : Registry().canvases) {
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled()) {
            out.push_back(canvas);
        }
    }
    return out;
}

std::vector<Canvas*> Canvas::GetCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : GetActiveCanvases()) {
        if (c->IsSortingRoot()) {
            out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->m_EnableSerial < b->m_EnableSerial;
    });
    return out;
}

} // namespace Engine
