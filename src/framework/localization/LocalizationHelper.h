#pragma once

#include <string>

namespace Framework {

class LocalizationComponent;

// Turns a dictionary text into raw strings of the localisation manager's current language.
class LocalizationHelper {
public:
    virtual ~LocalizationHelper() = default;
    // Adds every string of the current language; false when the text can't be used.
    virtual bool ParseData(LocalizationComponent& localization, const std::string& dictionaryString,
                           const void* userData) = 0;
};

} // namespace Framework
