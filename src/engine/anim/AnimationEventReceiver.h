#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Mixed into a component that answers animation events by name:
//   class Digger : public Engine::ComponentT<Digger>, public Engine::AnimationEventReceiver {
//       Digger() { RegisterAnimationEvent("DigSmoke", &Digger::DigSmoke); }
//   };
// Handlers are bound to the receiver they are called on, so copies (Instantiate) stay correct.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    // Calls every handler registered under `name`; false when there is none.
    bool InvokeAnimationEvent(std::string_view name) {
        bool any = false;
        for (const auto& [key, handler] : m_Handlers) {
            if (key == name) {
                handler(*this);
                any = true;
            }
        }
        return any;
    }

protected:
    template <class T> void RegisterAnimationEvent(std::string name, void (T::*method)()) {
        m_Handlers.emplace_back(
            std::move(name), [method](AnimationEventReceiver& self) { (static_cast<T&>(self).*method)(); });
    }

private:
    std::vector<std::pair<std::string, std::function<void(AnimationEventReceiver&)>>> m_Handlers;
};

} // namespace Engine
