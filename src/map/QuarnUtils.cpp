#include "map/QuarnUtils.h"

#include "data/settings/GameSetting.h"

namespace Quarn {

namespace {

// Half a pitch less a little, so an object right on a border counts to the lower platform.
constexpr float BUILD_INDEX_SHIFT = 2.45f;

} // namespace

PlatformIndex QuarnUtils::GetPlatformIndex(const Engine::Vector3& pos) {
    constexpr float size = static_cast<float>(Game::GameSetting::PLATFORM_SIZE);
    PlatformIndex r;
    r.X = Engine::Math::RoundToInt(pos.x / size);
    r.Z = Engine::Math::RoundToInt(pos.z / size);
    r.Index = MakeIndex(r.X, r.Z);
    return r;
}

PlatformIndex QuarnUtils::GetBuildIndex(const Engine::Vector3& pos) {
    constexpr float size = static_cast<float>(Game::GameSetting::PLATFORM_SIZE);
    PlatformIndex r;
    r.X = Engine::Math::FloorToInt((pos.x + BUILD_INDEX_SHIFT) / size);
    r.Z = Engine::Math::FloorToInt((pos.z + BUILD_INDEX_SHIFT) / size);
    r.Index = MakeIndex(r.X, r.Z);
    return r;
}

} // namespace Quarn
