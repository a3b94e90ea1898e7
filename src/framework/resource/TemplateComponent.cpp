/*
 * Builds object trees from template assets and gives every requester of one name the same root.
 * LoadTemplate files each requester in m_Waiting, and only the first one starts a load in
 * m_Resource. That load ends in OnBytes or OnFailure, which takes the whole list out and answers
 * each waiter. Built roots are held in m_Templates until OnDestroy, and Setup must have been
 * called before the first load.
 */
#include "framework/resource/TemplateComponent.h"

#include "engine/core/GameObject.h"
#include "framework/assets/ObjectTreeReader.h"
#include "framework/resource/ResourceComponent.h"

namespace Framework {

TemplateComponent::~TemplateComponent() = default;

void TemplateComponent::LoadTemplate(const std::string& assetName, int priority,
                                     LoadTemplateCallbacks callbacks, const void* userData) {
    if (!m_Resource || !m_Registry) {
        if (callbacks.failure) {
            callbacks.failure(assetName, "Template manager is not set up.", userData);
        }
        return;
    }
    // A template already built still goes through the resource manager, so that its answer also
    // comes in a later frame; the bytes are then not passed on.
    const bool cached = GetLoadedTemplate(assetName) != nullptr;
    auto& waiters = m_Waiting[assetName];
    waiters.push_back({std::move(callbacks), userData});
    // The priority of a joining request has no effect, as the first one has set it.
    if (waiters.size() > 1) {
        return; // joins the load already on its way
    }
    LoadAssetCallbacks onBytes;
    // The load can outlast this component, so the callbacks hold a Ref and do nothing once it
    // yields null.
    Engine::Ref<TemplateComponent> self(this);
    onBytes.success = [self, cached](const std::string& name, AssetBytes bytes, float duration, const void*) {
        if (TemplateComponent* me = self.Get()) {
            if (cached) {
                me->OnBytes(name, {}, duration);
            } else {
                me->OnBytes(name, *bytes, duration);
            }
        }
    };
    onBytes.failure = [self](const std::string& name, const std::string& error, const void*) {
        if (TemplateComponent* me = self.Get()) {
            me->OnFailure(name, error);
        }
    };
    m_Resource->LoadAsset(assetName, priority, std::move(onBytes));
}

Engine::GameObject* TemplateComponent::GetLoadedTemplate(const std::string& assetName) const {
    auto it = m_Templates.find(assetName);
    return it == m_Templates.end() ? nullptr : it->second.Get();
}

void TemplateComponent::OnBytes(const std::string& assetName, const std::vector<uint8_t>& bytes,
                                float duration) {
    // Taken out before any callback runs, so a callback asking for the same name starts a new load
    // instead of growing the list being walked.
    std::vector<Waiter> waiters = std::move(m_Waiting[assetName]);
    m_Waiting.erase(assetName);
    Engine::GameObject* root = GetLoadedTemplate(assetName);
    if (!root) {
        ObjectTreeResult result = ObjectTreeReader(*m_Registry, m_Resource).ReadTemplate(assetName, bytes);
        // Nothing is stored on failure, so a later request reads and builds the asset again.
        if (!result.Ok()) {
            for (Waiter& w : waiters) {
                if (w.callbacks.failure) {
                    w.callbacks.failure(assetName, result.error, w.userData);
                }
            }
            return;
        }
        root = result.roots.front();
        // Stored before the callbacks run, so GetLoadedTemplate already finds the root inside
        // them.
        m_Templates[assetName] = root;
    }
    for (Waiter& w : waiters) {
        if (w.callbacks.success) {
            w.callbacks.success(assetName, root, duration, w.userData);
        }
    }
}

void TemplateComponent::OnFailure(const std::string& assetName, const std::string& error) {
    std::vector<Waiter> waiters = std::move(m_Waiting[assetName]);
    m_Waiting.erase(assetName);
    for (Waiter& w : waiters) {
        if (w.callbacks.failure) {
            w.callbacks.failure(assetName, error, w.userData);
        }
    }
}

void TemplateComponent::OnDestroy() {
    for (auto& [name, ref] : m_Templates) {
        // A root may be gone already, in which case its Ref yields null and there is nothing to
        // destroy.
        if (Engine::GameObject* root = ref.Get()) {
            Engine::GameObject::Destroy(root);
        }
    }
    m_Templates.clear();
}

} // namespace Framework
