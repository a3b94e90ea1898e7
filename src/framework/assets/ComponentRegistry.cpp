#include "framework/assets/ComponentRegistry.h"

namespace Framework {

const ComponentRegistry::FieldInfo*
ComponentRegistry::TypeInfo::FindField(const std::string& fieldName) const {
    // Later declarations win, so a derived type can redeclare an inherited field.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        if (it->name == fieldName) {
            return &*it;
        }
    }
    return nullptr;
}

ComponentRegistry::TypeInfo& ComponentRegistry::Add(const std::string& name, std::type_index type,
                                                    bool isTransform) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->isTransform = isTransform;
    TypeInfo& ref = *info;
    m_Types[name] = std::move(info);
    // A name registered again may have dropped another type's entry: the index starts afresh.
    m_ByType.clear();
    for (const auto& [typeName, registered] : m_Types) {
        m_ByType.emplace(registered->type, registered.get());
    }
    return ref;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = m_Types.find(name);
    return it == m_Types.end() ? nullptr : it->second.get();
}

const ComponentRegistry::TypeInfo* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = m_ByType.find(type);
    return it == m_ByType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::GetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : m_Types) {
        names.push_back(name);
    }
    return names;
}

const ComponentRegistry::AssetLoader* ComponentRegistry::FindAssetLoader(std::type_index type) const {
    auto it = m_AssetLoaders.find(type);
    return it == m_AssetLoaders.end() ? nullptr : &it->second;
}

std::shared_ptr<void> ComponentRegistry::FindBuiltinAsset(std::type_index type,
                                                          const std::string& name) const {
    auto it = m_Builtins.find(type);
    return it == m_Builtins.end() ? nullptr : it->second(name);
}

} // namespace Framework
