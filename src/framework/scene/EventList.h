#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Framework {

// Handlers of one framework event, each under the id its Subscribe returned.
// Raising calls the handlers subscribed when it started, in subscription order; a handler
// removed meanwhile is skipped.
template <class Args> class EventList {
public:
    int Subscribe(std::function<void(const Args&)> handler) {
        m_Handlers.emplace_back(++m_LastId, std::move(handler));
        return m_LastId;
    }
    bool Unsubscribe(int id) {
        for (auto it = m_Handlers.begin(); it != m_Handlers.end(); ++it) {
            if (it->first == id) {
                m_Handlers.erase(it);
                return true;
            }
        }
        return false;
    }
    void Raise(const Args& args) const {
        const auto snapshot = m_Handlers;
        for (const auto& [id, handler] : snapshot) {
            if (IsSubscribed(id)) {
                handler(args);
            }
        }
    }
    size_t Count() const { return m_Handlers.size(); }

private:
    bool IsSubscribed(int id) const {
        for (const auto& entry : m_Handlers) {
            if (entry.first == id) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::pair<int, std::function<void(const Args&)>>> m_Handlers;
    int m_LastId = 0;
};

} // namespace Framework
