#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// A list of callbacks a widget calls (a button's click, a scroll view's value change).
// Listeners may add or remove listeners while it is being invoked; changes apply next time.
template <class... Args> class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    // Adds a callback; the returned id removes it again.
    int AddListener(Callback callback) {
        m_Entries.push_back(std::make_shared<const Entry>(Entry{++m_NextId, std::move(callback)}));
        return m_NextId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_Entries, [id](const EntryPtr& e) { return e->id == id; });
    }
    void RemoveAllListeners() { m_Entries.clear(); }
    size_t GetListenerCount() const { return m_Entries.size(); }
    // Calls every callback in the order they were added.
    void Invoke(Args... args) const {
        // The callbacks as they are now, held: a listener may add or remove listeners, or take
        // this list away with its owner. On the stack for the usual few, so a call allocates nothing.
        constexpr size_t ON_STACK = 8;
        std::array<EntryPtr, ON_STACK> few;
        std::vector<EntryPtr> many;
        const size_t count = m_Entries.size();
        EntryPtr* held = few.data();
        if (count > ON_STACK) {
            many.assign(m_Entries.begin(), m_Entries.end());
            held = many.data();
        } else {
            std::copy(m_Entries.begin(), m_Entries.end(), few.begin());
        }
        for (size_t i = 0; i < count; ++i) {
            if (held[i]->callback) {
                held[i]->callback(args...);
            }
        }
    }

private:
    // Shared by copies of the list (a cloned widget): an entry never changes once added.
    struct Entry {
        int id;
        Callback callback;
    };
    using EntryPtr = std::shared_ptr<const Entry>;
    std::vector<EntryPtr> m_Entries;
    int m_NextId = 0;
};

} // namespace Engine
