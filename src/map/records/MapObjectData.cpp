/*
 * Turns a position into the three index fields, which are a snapshot: a record that moves needs
 * SetPosition again.
 */
#include "map/records/MapObjectData.h"

#include "map/QuarnUtils.h"

namespace Quarn {

void MapObjectData::SetPosition(const Engine::Vector3& pos, bool isBuild) {
    const PlatformIndex i = isBuild ? QuarnUtils::GetBuildIndex(pos) : QuarnUtils::GetPlatformIndex(pos);
    XIndex = i.X;
    ZIndex = i.Z;
    Index = i.Index;
}

} // namespace Quarn
