/*
 * Turns run-time type information into readable names and compares them as text. The simple name
 * is cut from the full one, and the subclass test tries it before the base names its caller
 * supplies.
 */
#include "kernel/utils/TypeUtils.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Kernel {

std::string TypeUtils::GetFullName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with free.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string TypeUtils::GetSimpleName(const std::type_info& type) {
    const std::string full = GetFullName(type);
    // The last "::" outside template arguments starts the simple name.
    size_t cut = 0;
    int depth = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') {
            ++depth;
        } else if (full[i] == '>') {
            --depth;
        } else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            // For "Kernel::Box<A::B>" the cut lands at 8 and gives "Box<A::B>"; the inner "::" is
            // at depth 1 and is passed over.
            cut = i + 2;
        }
    }
    return full.substr(cut);
}

bool TypeUtils::IsSubclassOfTypeName(const std::type_info& type, std::string_view typeName,
                                     const std::vector<std::string>& baseNames) {
    if (GetSimpleName(type) == typeName) {
        return true;
    }
    for (const std::string& base : baseNames) {
        if (base == typeName) {
            return true;
        }
    }
    return false;
}

} // namespace Kernel
