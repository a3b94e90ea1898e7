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

// Created on first use, so it exists by the time any canvas is enabled.
CanvasRegistry& Registry() {
    static CanvasRegistry registry;
    return registry;
}

// Whether `a` draws after (over) `b`.
bool DrawsAfter(const Canvas& a, const Canvas& b) {
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    return a.GetEnableSerial() > b.GetEnableSerial();
}

} // namespace

Canvas::Canvas() = default;

// Copies the settings only. The applied stamp and scale and the enable serial keep their defaults,
// so the copy does its own fitting and gets its own serial in OnEnable.
Canvas::Canvas(const Canvas& other)
    : ComponentT<Canvas>(other), sortingOrder(other.sortingOrder), overrideSorting(other.overrideSorting),
      scaleMode(other.scaleMode), referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight), constantScaleFactor(other.constantScaleFactor) {}

void Canvas::OnEnable() {
    UiSystem::Install();
    CanvasRegistry& r = Registry();
    m_EnableSerial = ++r.serial;
    r.canvases.emplace_back(this);
    // Refresh compares this with the screen's change stamp, so a canvas enabled again is refitted
    // as long as that stamp is not zero.
    m_AppliedStamp = 0;
}

void Canvas::OnDisable() {
    auto& list = Registry().canvases;
    // Also drops entries whose canvas no longer exists.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Canvas>& c) { return !c.IsValid() || c.Get() == this; }),
               list.end());
}

// Does not ask whether the ancestor's canvas is enabled: a disabled one still makes this canvas
// nested.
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
            // The walk goes on after a match, so the last canvas found, the topmost, wins.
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
    // The search starts at the parent so that it cannot find this canvas again. The recursion
    // climbs until it meets a sorting root: a plain canvas nested in a root of order 5 gives 5.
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
        // The stamp catches screen changes and the scale catches changed settings; otherwise the
        // rectangle is left as it is.
        if (m_AppliedStamp != Screen::GetChangeStamp() || m_AppliedScale != scale) {
            m_AppliedStamp = Screen::GetChangeStamp();
            m_AppliedScale = scale;
            rect->SetLocalRotation(Math::Identity());
            rect->SetLocalScale({scale, scale, 1});
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetPivot({0.5f, 0.5f});
            // Dividing by the scale cancels the local scale set above: 2160 pixels at scale 2 make
            // 1080 units, which cover the full width again. The centred pivot is then placed at
            // half the screen size in pixels.
            rect->SetSizeDelta({w / scale, h / scale});
            rect->SetAnchoredPosition({w * 0.5f, h * 0.5f});
        }
    }
    // Runs for nested canvases too, and on frames where nothing was refitted.
    rect->ApplyLayout();
}

void Canvas::GetActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (const Ref<Canvas>& c : Registry().canvases) {
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled()) {
            out.push_back(canvas);
        }
    }
}

void Canvas::GetCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    GetActiveCanvases(out);
    out.erase(std::remove_if(out.begin(), out.end(), [](const Canvas* c) { return !c->IsSortingRoot(); }),
              out.end());
    // Insertion sort: stable, and it works in place (the list is short and mostly in order).
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        for (; j > 0 && DrawsAfter(*out[j - 1], *c); --j) {
            out[j] = out[j - 1];
        }
        out[j] = c;
    }
}

} // namespace Engine
