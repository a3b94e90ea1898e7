#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Kernel {

// Names of C++ types at run time. C++ has no reflection of base classes, so a type lists
// the simple names of its bases itself when it wants IsSubclassOfTypeName to see them.
struct TypeUtils {
    // The readable name of a type, with namespaces and template arguments kept.
    static std::string GetFullName(const std::type_info& type);
    // The simple name: without namespaces ("Kernel::Timer" gives "Timer").
    static std::string GetSimpleName(const std::type_info& type);
    // The simple name of T.
    template <class T> static std::string GetTypeName() { return GetSimpleName(typeid(T)); }
    // True when `type` itself or one of `baseNames` (the type's bases, nearest first, as the
    // caller knows them) has the simple name `typeName`.
    static bool IsSubclassOfTypeName(const std::type_info& type, std::string_view typeName,
                                     const std::vector<std::string>& baseNames = {});
};

} // namespace Kernel
