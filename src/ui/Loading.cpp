/*
 * Runs one shared black mask through fade-in, full cover and fade-out. Init has to come first, and
 * needs the UI group to exist, because without an image the show and hide calls do nothing. Two
 * flags link the calls: Show marks a fade-in as running, a Hide during it only leaves a request,
 * and the end of the fade-in acts on that request.
 */
#include "ui/Loading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameEntry.h"
#include "framework/ui/UIComponent.h"

namespace Game {

void Loading::Init() {
    AddBackgroundMask();
    if (Engine::GameObject* object = mask.Get()) {
        object->SetActive(false);
    }
}

void Loading::AddBackgroundMask() {
    Framework::UIComponent* ui = Framework::GameEntry::UI;
    Framework::UIGroup* group = ui ? ui->GetUIGroup(GROUP_NAME) : nullptr;
    Engine::GameObject* helper = group ? group->GetGameObject() : nullptr;
    if (!helper) {
        Engine::Log::Error("UI group '{}' is not exist.", GROUP_NAME);
        return;
    }
    Engine::GameObject* object =
        Engine::GameObject::CreateWith<Engine::RectTransform>(MASK_NAME, helper->GetTransform());
    auto* img = object->AddComponent<Engine::Image>();
    // Starts transparent, so that the first Show has something to fade from.
    img->SetColor({0, 0, 0, 0});
    object->GetTransform()->SetAsFirstSibling();
    auto* rect = static_cast<Engine::RectTransform*>(object->GetTransform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalScale({1, 1, 1});
    mask = object;
    image = img;
}

void Loading::Show() {
    Engine::Image* img = image.Get();
    if (!img) {
        return;
    }
    mask.Get()->SetActive(true);
    // A fade-out still running would hide the mask in the middle of the load.
    Engine::Tweens::Kill(img, false);
    isTweenShow = true;
    Engine::Tweens::Fade(img, 1, SHOW_TIME)->OnComplete([] {
        isTweenShow = false;
        if (willHide) {
            HideNow();
        }
    });
}

void Loading::ShowImmediately() {
    Engine::Image* img = image.Get();
    if (!img) {
        return;
    }
    mask.Get()->SetActive(true);
    Engine::Tweens::Kill(img, false);
    Engine::Vector4 color = img->GetColor();
    color.a = 1;
    img->SetColor(color);
    // The fade-in that would have cleared this flag has just been killed. Left true, it would make
    // every later Hide wait for an end that never comes.
    isTweenShow = false;
}

// A Hide 0.2 s after Show waits until 0.5 s, and the mask is gone at about 0.8 s.
void Loading::Hide() {
    if (isTweenShow) {
        willHide = true;
        return;
    }
    HideNow();
}

void Loading::HideNow() {
    // Cleared here, or the next Show would hide the mask as soon as its fade-in ended.
    willHide = false;
    Engine::Image* img = image.Get();
    if (!img) {
        return;
    }
    Engine::Tweens::Kill(img, false);
    Engine::Tweens::Fade(img, 0, HIDE_TIME)->OnComplete([] {
        if (Engine::GameObject* object = mask.Get()) {
            object->SetActive(false);
        }
    });
}

} // namespace Game
