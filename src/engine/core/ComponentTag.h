#pragma once

#include <type_traits>

namespace Engine {

class Component;

// The component's type tag (Component::TypeTag), for code that sees only its declaration.
const void* TypeTagOf(const Component& component);

// A final component type tagged as itself (through ComponentT): a component is one exactly when
// its type tag matches, so looking it up needs no dynamic_cast.
template <class T>
concept ExactlyTagged = std::is_final_v<T> && requires {
    typename T::TaggedType;
} && std::is_same_v<typename T::TaggedType, T>;

} // namespace Engine
