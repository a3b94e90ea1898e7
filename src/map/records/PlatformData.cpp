/*
 * Fills a platform's record and takes its lattice cell by the platform rule, unlike objects
 * standing on platforms.
 */
#include "map/records/PlatformData.h"

namespace Quarn {

PlatformData::PlatformData(const ScriptablePlatform& record, const Engine::Vector3& rotation,
                           const Engine::Vector3& scale, const Game::DRPlatform* config)
    : Config(config), Pos(record.Pos), Rotation(rotation), Scale(scale) {
    SetPosition(record.Pos, false);
}

} // namespace Quarn
