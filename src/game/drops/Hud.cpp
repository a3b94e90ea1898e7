#include "game/drops/Hud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameEntry.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIGroupHelper.h"
#include "game/drops/HudText.h"
#include "kernel/pool/ScenePoolManager.h"

namespace Quarn {

void Hud::Init() {
    if (Framework::UIComponent* ui = Framework::GameEntry::UI) {
        if (Framework::UIGroup* group = ui->GetUIGroup(GROUP_NAME)) {
            if (Framework::UIGroupHelper* helper = group->GetHelper()) {
                root = helper->GetTransform();
                return;
            }
        }
    }
    for (Engine::Scene* scene : Engine::SceneManager::GetAllScenes()) {
        if (Engine::GameObject* found = scene->FindRoot("Hud")) {
            root = found->GetTransform();
            return;
        }
    }
    Engine::GameObject* made = Engine::GameObject::CreateWith<Engine::RectTransform>("Hud");
    Engine::GameObject::DontDestroyOnLoad(made);
    root = made->GetTransform();
}

HudText* Hud::Spawn(Kernel::ScenePoolManager& pools) {
    Engine::GameObject* obj = pools.Alloc(POOL_NAME);
    if (!obj) {
        obj = Engine::GameObject::CreateWith<Engine::RectTransform>(POOL_NAME);
    }
    if (Engine::Transform* parent = root.Get()) {
        obj->GetTransform()->SetParent(parent, false);
    }
    HudText* text = obj->GetOrAddComponent<HudText>();
    obj->SetActive(false);
    return text;
}

void Hud::Return(HudText* text) {
    if (!text) {
        return;
    }
    Engine::GameObject* obj = text->GetGameObject();
    // Hiding comes first: it stops the running pop-up, whose last step would otherwise deactivate
    // the object after another owner had taken it from the pool.
    text->Hide();
    // An object already on its way out must not enter the pool, or a later Spawn could hand out a
    // dying one.
    if (obj->IsDestroyRequested()) {
        return;
    }
    if (Kernel::ScenePoolManager::HasInstance() && Kernel::ScenePoolManager::Instance()->GetPool(POOL_NAME)) {
        Kernel::ScenePoolManager::Instance()->Dealloc(POOL_NAME, obj);
    } else {
        Engine::GameObject::Destroy(obj); // a bare one, made when the pool was missing
    }
}

Engine::Transform* Hud::GetRoot() {
    return root.Get();
}

} // namespace Quarn
