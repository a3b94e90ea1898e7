#pragma once

#include "framework/GameEntry.h"
#include "framework/localization/LocalizationComponent.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <string>
#include <utility>

namespace Game {

// The texts the player reads, by dictionary key. Each has the English text beside it in the
// code, shown when the dictionary lacks the key (a damaged or missing dictionary, and tests
// that load none), so a screen never shows a bare key.
class Texts {
public:
    static bool Has(const char* key) {
        const Framework::LocalizationComponent* l = Framework::GameEntry::Localization;
        return l && l->HasRawString(key);
    }
    static std::string Get(const char* key, const char* english) {
        return Has(key) ? Framework::GameEntry::Localization->GetString(key) : std::string(english);
    }
    // With {0}-style arguments filled in, in the dictionary's text or the English one.
    template <class... A> static std::string Format(const char* key, const char* english, A&&... args) {
        if (Has(key)) {
            return Framework::GameEntry::Localization->GetString(key, std::forward<A>(args)...);
        }
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(std::forward<A>(args)), ...);
        return fmt::vformat(english, store);
    }
};

} // namespace Game
