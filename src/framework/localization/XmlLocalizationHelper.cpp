/*
 * Parses a dictionary text as XML and adds the entries of the manager's current language through
 * AddRawString. The text is parsed whole first, so malformed XML adds nothing.
 */
#include "framework/localization/XmlLocalizationHelper.h"

#include "engine/core/Log.h"
#include "framework/localization/LocalizationComponent.h"

#include <cstring>
#include <pugixml.hpp>

namespace Framework {

bool XmlLocalizationHelper::ParseData(LocalizationComponent& localization,
                                      const std::string& dictionaryString, const void* /*userData*/) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(dictionaryString.data(), dictionaryString.size());
    if (!parsed) {
        Engine::Log::Warning("Can not parse dictionary data with exception '{}'.",
                             fmt::format("{} at offset {}", parsed.description(), parsed.offset));
        return false;
    }
    const std::string current(LanguageName(localization.GetLanguage()));
    // A missing root gives pugixml's null node, which has no children, so such a text adds nothing
    // and still returns true.
    const pugi::xml_node root = document.child("Dictionaries");
    for (const pugi::xml_node& dictionary : root.children()) {
        // A missing Language attribute reads as an empty text, which matches no language name, so
        // that dictionary is skipped.
        if (std::strcmp(dictionary.name(), "Dictionary") != 0 ||
            current != dictionary.attribute("Language").as_string()) {
            continue;
        }
        for (const pugi::xml_node& entry : dictionary.children("String")) {
            const std::string key = entry.attribute("Key").as_string();
            const std::string value = entry.attribute("Value").as_string();
            // An entry without a Key attribute reads as an empty key and is refused here, as is a
            // key that an earlier parse already stored.
            if (!localization.AddRawString(key, value)) {
                Engine::Log::Warning(
                    "Can not add raw string with key '{}' which may be invalid or duplicate.", key);
                return false;
            }
        }
    }
    return true;
}

} // namespace Framework
