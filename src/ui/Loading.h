#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Game {

// The black mask of the "Loading" UI group that hides boot and world changes. Show() fades it
// in over 0.5 s; a Hide() asked for meanwhile waits for the fade-in to finish, then fades it
// out over 0.3 s and hides it.
class Loading {
public:
    // Seconds of the fade in and the fade out.
    static constexpr float SHOW_TIME = 0.5f;
    static constexpr float HIDE_TIME = 0.3f;
    // The name of the UI group and of the mask object.
    static constexpr const char* GROUP_NAME = "Loading";
    static constexpr const char* MASK_NAME = "BackgroundMask";

    // Makes the mask and hides it.
    static void Init();
    // Makes the transparent mask as the first child of the "Loading" group.
    static void AddBackgroundMask();
    // Shows the mask and fades it in.
    static void Show();
    // Shows the mask fully opaque at once.
    static void ShowImmediately();
    // Fades the mask out and hides it, after a running fade-in has finished.
    static void Hide();

    // The mask object and its image (null before Init).
    static Engine::GameObject* GetMask() { return mask.Get(); }
    static Engine::Image* GetImage() { return image.Get(); }
    // A fade-in is running / a hide waits for it.
    static bool IsTweenShow() { return isTweenShow; }
    static bool WillHide() { return willHide; }

private:
    static void HideNow();

    static inline Engine::Ref<Engine::GameObject> mask;
    static inline Engine::Ref<Engine::Image> image;
    static inline bool isTweenShow = false;
    static inline bool willHide = false;
};

} // namespace Game
