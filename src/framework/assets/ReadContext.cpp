#include "framework/assets/ReadContext.h"

#include <algorithm>

namespace Framework {

void ReadContext::Defer(std::function<void(const PathLookup&)> fix) {
    m_Deferred.push_back(Deferred{m_Path, std::move(fix)});
}

void ReadContext::ResolveDeferred(const PathLookup& lookup) {
    // Each fix runs under the path it was queued at, so a late failure names the right field. A
    // fix mustn't call Defer, which could reallocate the list being walked.
    const std::string saved = m_Path;
    for (Deferred& d : m_Deferred) {
        m_Path = d.path;
        d.fix(lookup);
    }
    m_Path = saved;
    m_Deferred.clear();
}

void ReadContext::AddDependency(const std::string& assetName) {
    if (std::find(m_Dependencies.begin(), m_Dependencies.end(), assetName) == m_Dependencies.end()) {
        m_Dependencies.push_back(assetName);
    }
}

std::shared_ptr<void> ReadContext::FindAsset(std::type_index type, const std::string& name) const {
    // The type is part of the key, so one name can hold assets of different types.
    auto it = m_Assets.find(std::string(type.name()) + '|' + name);
    return it == m_Assets.end() ? nullptr : it->second;
}

void ReadContext::KeepAsset(std::type_index type, const std::string& name, std::shared_ptr<void> asset) {
    m_Assets[std::string(type.name()) + '|' + name] = std::move(asset);
}

void ReadContext::AppendEscaped(const std::string& segment) {
    if (segment.find_first_of("~/") == std::string::npos) {
        m_Path += segment; // nearly every member name and index
        return;
    }
    m_Path += Escape(segment);
}

std::string ReadContext::Escape(const std::string& segment) {
    std::string out;
    // Going character by character keeps an added '~' from being escaped again: "~/" becomes
    // "~0~1".
    for (char c : segment) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace Framework
