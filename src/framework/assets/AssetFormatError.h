#pragma once

#include <stdexcept>
#include <string>

namespace Framework {

// A fault in an authored asset (template, scene, form, material): where in the JSON it is
// (a JSON pointer such as /children/2/components/0/fields/speed) and what is wrong.
class AssetFormatError : public std::runtime_error {
public:
    AssetFormatError(std::string jsonPath, const std::string& message)
        : std::runtime_error(message), m_JsonPath(std::move(jsonPath)) {}

    // The JSON pointer of the faulty value ("" for the document itself).
    const std::string& GetJsonPath() const { return m_JsonPath; }

private:
    std::string m_JsonPath;
};

} // namespace Framework
