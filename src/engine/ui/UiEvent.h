#pragma once

#include <functional>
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
        m_Entries.push_back({++m_NextId, std::move(callback)});
        return m_NextId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_Entries, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_Entries.clear(); }
    size_t GetListenerCount() const { return m_Entries.size(); }
    // Calls every callback in the order they were added.
    void Invoke(Args... args) const {
        const std::vector<Entry> entries = m_Entries;
        for (const Entry& e : entries) {
            if (e.callback) {
                e.callback(args...);
            }
        }
    }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> m_Entries;
    int m_NextId = 0;
};

} // namespace Engine
