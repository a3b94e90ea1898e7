#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace Engine {

class RectTransform;

// How a root canvas turns screen pixels into UI units.
enum class CanvasScaleMode {
    ConstantPixelSize,   // scale factor set by hand
    ScaleWithScreenSize, // scale factor from a reference resolution
    // The screen's shorter side against the reference's: the UI keeps its size when the screen
    // turns, so a landscape screen shows more of the world beside it instead of a giant UI.
    ScaleWithShorterSide
};

// A screen-space overlay canvas: the root of a UI tree drawn over the 3D scene. The root
// canvas covers the screen; its rectangle is the screen size in UI units (pixels divided by
// the scale factor). A nested canvas draws with its parent unless it overrides sorting.
// The canvas's object must be made with a RectTransform.
class Canvas final : public ComponentT<Canvas> {
public:
    Canvas();
    Canvas(const Canvas& other);

    bool WantsFrameCalls() const override { return false; }
    bool ShapesUiWalk() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

    // Draw order among canvases: higher draws later (on top).
    int sortingOrder = 0;
    // A nested canvas with this set is drawn on its own, at its own sorting order.
    bool overrideSorting = false;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // Design resolution of the UI in pixels (portrait phone).
    Vector2 referenceResolution{1080, 2280};
    // 0 matches the width to the reference, 1 the height, in between a logarithmic blend.
    float matchWidthOrHeight = 0;
    // Used by ConstantPixelSize.
    float constantScaleFactor = 1;

    // True when no ancestor carries a canvas.
    bool IsRootCanvas() const;
    // The topmost canvas of this tree (itself for a root).
    Canvas* GetRootCanvas() const;
    // The sorting order this canvas draws at (a nested canvas without override: its parent's).
    int GetEffectiveSortingOrder() const;
    // Draws separately from its parent (root, or nested with override sorting).
    bool IsSortingRoot() const { return IsRootCanvas() || overrideSorting; }
    // UI units to pixels of the root canvas.
    float GetScaleFactor() const;
    // Computes the scale factor for a screen size from the settings.
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
    RectTransform* GetRectTransform() const;

    // A root canvas fits itself to the screen when the screen or its settings changed, and
    // lays out its tree. Called by the UI pass every frame.
    void Refresh();
    // Order in which canvases were enabled, for ties in sorting order.
    uint64_t GetEnableSerial() const { return m_EnableSerial; }

    // Every enabled canvas in an active object, in enable order, into `out` (cleared first;
    // a list that has grown to size is filled without allocating).
    static void GetActiveCanvases(std::vector<Canvas*>& out);
    // Sorting roots in draw order (sorting order, then enable order), into `out` as above.
    static void GetCanvasesInDrawOrder(std::vector<Canvas*>& out);

private:
    int m_AppliedStamp = 0;
    float m_AppliedScale = 0;
    uint64_t m_EnableSerial = 0;
};

} // namespace Engine
