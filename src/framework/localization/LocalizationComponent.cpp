#include "framework/localization/LocalizationComponent.h"

#include "framework/localization/XmlLocalizationHelper.h"

namespace Framework {

LocalizationComponent::LocalizationComponent()
    : m_SystemLanguage(Framework::GetSystemLanguage()), m_Helper(std::make_unique<XmlLocalizationHelper>()) {
    // The current language starts as the device's; a later SetSystemLanguage does not move it.
    m_Language = m_SystemLanguage;
}

LocalizationComponent::~LocalizationComponent() = default;

std::unique_ptr<Engine::Component> LocalizationComponent::Clone() const {
    // The new manager brings its own default XML helper; one set through SetHelper is not carried
    // over.
    auto copy = std::make_unique<LocalizationComponent>();
    copy->m_Language = m_Language;
    copy->m_SystemLanguage = m_SystemLanguage;
    copy->m_EditorLanguage = m_EditorLanguage;
    return copy;
}

bool LocalizationComponent::ParseData(const std::string& dictionaryString, const void* userData) {
    m_Dictionary = dictionaryString;
    return m_Helper && m_Helper->ParseData(*this, dictionaryString, userData);
}

bool LocalizationComponent::ChangeLanguage(Language language) {
    m_Language = language;
    m_Strings.clear();
    const bool ok = m_Dictionary.empty() || (m_Helper && m_Helper->ParseData(*this, m_Dictionary, nullptr));
    // A copy: a listener may add or remove listeners.
    const auto listeners = m_Listeners;
    for (const auto& [id, listener] : listeners) {
        listener();
    }
    return ok;
}

int LocalizationComponent::AddLanguageListener(std::function<void()> listener) {
    m_Listeners.emplace(m_NextListener, std::move(listener));
    return m_NextListener++;
}

void LocalizationComponent::RemoveLanguageListener(int id) {
    m_Listeners.erase(id);
}

bool LocalizationComponent::AddRawString(const std::string& key, const std::string& value) {
    if (key.empty() || m_Strings.count(key) != 0) {
        return false;
    }
    m_Strings.emplace(key, value);
    return true;
}

std::string LocalizationComponent::GetRawString(const std::string& key) const {
    auto it = m_Strings.find(key);
    // A key stored with an empty value gives the same result as a missing key; HasRawString tells
    // them apart.
    return it == m_Strings.end() ? std::string() : it->second;
}

} // namespace Framework
