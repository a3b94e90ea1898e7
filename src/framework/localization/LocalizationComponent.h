#pragma once

#include "engine/core/Component.h"
#include "framework/localization/Language.h"
#include "framework/localization/LocalizationHelper.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace Framework {

// The localisation manager: the current interface language, the device's language, and the
// raw strings of the current language by key.
class LocalizationComponent : public Engine::Component {
public:
    LocalizationComponent();
    ~LocalizationComponent() override;

    // A fresh manager with the same languages and no strings.
    std::unique_ptr<Engine::Component> Clone() const override;
    bool WantsFrameCalls() const override { return false; }

    Language GetLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    // The device's language (read from the environment; tests and the command line may set it).
    Language GetSystemLanguage() const { return m_SystemLanguage; }
    void SetSystemLanguage(Language language) { m_SystemLanguage = language; }
    // The language forced while working on content; Unspecified when none.
    Language GetEditorLanguage() const { return m_EditorLanguage; }
    void SetEditorLanguage(Language language) { m_EditorLanguage = language; }

    // The helper that reads dictionary texts (XML by default).
    void SetHelper(std::unique_ptr<LocalizationHelper> helper) { m_Helper = std::move(helper); }
    // Hands a dictionary text to the helper; false when it could not be used. The text is kept,
    // so a change of language can read its strings from it again.
    bool ParseData(const std::string& dictionaryString, const void* userData = nullptr);
    // Makes `language` the interface language now: the strings of the kept dictionary text are
    // read again for it and every listener hears of the change. False when the text could not
    // be used (the strings read before the failure stay).
    bool ChangeLanguage(Language language);
    // Called after every change of language; the id removes it again.
    int AddLanguageListener(std::function<void()> listener);
    void RemoveLanguageListener(int id);

    // Adds a string; false (and nothing changes) for an empty or already present key.
    bool AddRawString(const std::string& key, const std::string& value);
    bool HasRawString(const std::string& key) const { return m_Strings.count(key) != 0; }
    // The raw string, or empty when missing.
    std::string GetRawString(const std::string& key) const;
    bool RemoveRawString(const std::string& key) { return m_Strings.erase(key) != 0; }
    void RemoveAllRawStrings() { m_Strings.clear(); }
    size_t GetDictionaryCount() const { return m_Strings.size(); }

    // The string with {0}-style arguments filled in; "<NoKey>key" when the key is missing.
    template <class... A> std::string GetString(const std::string& key, A&&... args) const {
        auto it = m_Strings.find(key);
        if (it == m_Strings.end()) {
            return "<NoKey>" + key;
        }
        if constexpr (sizeof...(A) == 0) {
            return it->second;
        } else {
            fmt::dynamic_format_arg_store<fmt::format_context> store;
            (store.push_back(std::forward<A>(args)), ...);
            try {
                return fmt::vformat(it->second, store);
            } catch (const std::runtime_error&) {
                return it->second;
            }
        }
    }

private:
    Language m_Language = Language::Unspecified;
    Language m_SystemLanguage = Language::Unspecified;
    Language m_EditorLanguage = Language::Unspecified;
    std::unique_ptr<LocalizationHelper> m_Helper;
    std::map<std::string, std::string> m_Strings;
    std::string m_Dictionary;
    std::map<int, std::function<void()>> m_Listeners;
    int m_NextListener = 1;
};

} // namespace Framework
