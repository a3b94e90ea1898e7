#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Framework {

// The root of what an entity is shown with: the game derives its own data from it, and the
// entity manager carries it without knowing the game's types.
class EntityShowData {
public:
    virtual ~EntityShowData() = default;
};

// What an entity is shown or hidden with, shared with the entity manager (which keeps it until
// the entity's OnShow has run: a template load takes frames); empty for nothing.
class EntityPayload {
public:
    EntityPayload() = default;
    template <class T>
    requires std::is_base_of_v<EntityShowData, std::remove_const_t<T>> EntityPayload(std::shared_ptr<T> data)
        : m_Data(std::move(data)) {}

    bool HasValue() const { return m_Data != nullptr; }

    // The data as a T (or a type derived from T); null when empty. Data of another type is the
    // caller's fault: it is logged as an error naming both types and read as null, never
    // reinterpreted.
    template <class T> const T* As() const {
        static_assert(std::is_base_of_v<EntityShowData, T>);
        if (!m_Data) {
            return nullptr;
        }
        if (const auto* typed = dynamic_cast<const T*>(m_Data.get())) {
            return typed;
        }
        ReportWrongType(typeid(T));
        return nullptr;
    }

private:
    void ReportWrongType(const std::type_info& wanted) const;

    std::shared_ptr<const EntityShowData> m_Data;
};

} // namespace Framework
