#include "framework/entity/EntityPayload.h"

#include "engine/core/Log.h"

namespace Framework {

void EntityPayload::ReportWrongType(const std::type_info& wanted) const {
    const EntityShowData& held = *m_Data;
    Engine::Log::Error("Entity data of type '{}' was read as '{}'.", typeid(held).name(), wanted.name());
}

} // namespace Framework
