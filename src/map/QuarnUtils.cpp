#include "map/QuarnUtils.h"

#include "data/settings/GameSetting.h"

#include <cmath>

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

Engine::Vector3 QuarnUtils::BoatDriveDirection(float yawDegrees, int32_t direction) {
    const float yaw = std::fmod(std::fmod(yawDegrees + 720.0f, 360.0f) + 360.0f, 360.0f);
    const int32_t q = Engine::Math::RoundToInt(yaw / 90.0f);
    // Euclidean remainder, so a negative offset still names a quarter turn.
    const int32_t k = (((q + direction) % 4) + 4) % 4;
    switch (k) {
    case 0:
        return {0.0f, 0.0f, 1.0f};
    case 1:
        return {1.0f, 0.0f, 0.0f};
    case 2:
        return {0.0f, 0.0f, -1.0f};
    default:
        return {-1.0f, 0.0f, 0.0f};
    }
}

} // namespace Quarn
