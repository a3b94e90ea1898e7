#include "game/buildings/AwayEarnings.h"

#include "data/lookups/UpgradeType.h"
#include "data/lookups/UpgradeValue.h"
#include "data/rows/DRBuild.h"
#include "data/tables/DataTableComponentExtension.h"
#include "data/user/UserData.h"
#include "data/worlds/WorldRange.h"
#include "game/GameContext.h"
#include "game/buildings/SandAutoGeneratorScript.h"
#include "game/buildings/StorageScript.h"
#include "game/controller/GameBaseController.h"
#include "map/QuarnUtils.h"
#include "map/layout/ScriptableWorld.h"
#include "map/records/BuildData.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Quarn {

namespace {

double UpgradeOr(int32_t type, double fallback) {
    const std::optional<float> value = Game::UpgradeValue::Current(type);
    return value ? static_cast<double>(*value) : fallback;
}

double StorageRateNow() {
    const std::optional<float> count = Game::UpgradeValue::Current(Game::UpgradeType::NPC_COUNT);
    return AwayEarnings::StorageRate(
        count ? Game::UpgradeValue::NpcCount(*count) : 0,
        UpgradeOr(Game::UpgradeType::NPC_MOVE_SPEED, AwayEarnings::WORKER_BASE_SPEED));
}

int32_t StorageCapacityNow() {
    const std::optional<float> value = Game::UpgradeValue::Current(Game::UpgradeType::NPC_HOUSE_CAPACITY);
    return value ? Game::UpgradeValue::HouseCapacity(*value) : 0;
}

int32_t GeneratorCapacityNow() {
    const std::optional<float> value = Game::UpgradeValue::Current(Game::UpgradeType::AUTO_GENERATE_CAPACITY);
    return value ? Game::UpgradeValue::GeneratorCapacity(*value) : 0;
}

} // namespace

int64_t AwayEarnings::SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t AwayEarnings::CountedSeconds(int64_t leftAt, int64_t now) {
    if (leftAt <= 0 || now <= leftAt) {
        return 0;
    }
    return std::min(now - leftAt, MAX_AWAY_SECONDS);
}

int32_t AwayEarnings::Gathered(double rate, int64_t seconds, int32_t held, int32_t capacity) {
    if (!(rate > 0) || seconds <= 0 || held >= capacity) {
        return 0;
    }
    const double room = static_cast<double>(capacity) - std::max(0, held);
    return static_cast<int32_t>(std::floor(std::min(room, rate * static_cast<double>(seconds))));
}

double AwayEarnings::StorageRate(int32_t workers, double speed) {
    return std::max(0, workers) * WORKER_SAND_PER_SECOND * std::max(0.0, speed) / WORKER_BASE_SPEED;
}

AwayEarnings::AwayEarnings(Clock clockSource) : clock(std::move(clockSource)) {}

AwayReport AwayEarnings::Collect(GameBaseController& controller) {
    Game::UserData& user = controller.Context().User();
    const int64_t now = clock();
    AwayReport report;
    report.seconds = CountedSeconds(user.LeaveTime.Value(), now);
    if (report.seconds > 0) {
        const int32_t here = user.World.Value();
        const int32_t last =
            std::clamp(user.UnLockWorld.Value(), Game::WorldRange::FIRST_WORLD, Game::WorldRange::MAX_WORLD);
        for (int32_t world = Game::WorldRange::FIRST_WORLD; world <= std::max(last, here); ++world) {
            const AwayReport part = world == here ? CollectLive(report.seconds, controller)
                                                  : CollectWorld(world, report.seconds, controller);
            report.sand += part.sand;
            report.buildings += part.buildings;
        }
    }
    // The gains and the new leave time reach the files together, the user's first: a kill
    // between the two writes loses the gains rather than counting them again.
    Stamp(user, now);
    user.FlushAll();
    return report;
}

AwayReport AwayEarnings::CollectLive(int64_t seconds, GameBaseController& controller) {
    AwayReport report;
    const double workerSpeed = UpgradeOr(Game::UpgradeType::NPC_MOVE_SPEED, WORKER_BASE_SPEED);
    for (const auto& script : controller.GetBuildScripts()) {
        auto* sand = dynamic_cast<SandBuildScript*>(script.get());
        if (!sand || !sand->IsOpened()) {
            continue;
        }
        double rate = 0;
        if (const auto* storage = dynamic_cast<const StorageScript*>(sand)) {
            rate = StorageRate(storage->GetTotalNpcCount(), workerSpeed);
        } else if (const auto* generator = dynamic_cast<const SandAutoGeneratorScript*>(sand)) {
            rate = GeneratorRate(generator->GetAddSpeed());
        }
        const int32_t gained = Gathered(rate, seconds, static_cast<int32_t>(std::floor(sand->GetSandValue())),
                                        sand->GetSandMaxValue());
        if (gained > 0) {
            sand->AddSand(static_cast<float>(gained));
            report.sand += gained;
            ++report.buildings;
        }
    }
    return report;
}

AwayReport AwayEarnings::CollectWorld(int32_t world, int64_t seconds, GameBaseController& controller) {
    AwayReport report;
    const ScriptableWorld* layout = controller.Context().Layout(world);
    const Framework::DataTableComponent* tables = controller.GetDataTables();
    if (!layout || !tables) {
        return report;
    }
    Game::WorldData& saved = controller.Context().User().GetWorldData(world);
    // The rates and capacities hang on the upgrades alone, not on the building.
    const double storageRate = StorageRateNow();
    const double generatorRate = GeneratorRate(UpgradeOr(Game::UpgradeType::AUTO_GENERATE_SPEED, 0.0));
    const int32_t storageCapacity = StorageCapacityNow();
    const int32_t generatorCapacity = GeneratorCapacityNow();
    for (const ScriptableBuild& build : layout->Builds) {
        const bool storage = build.Type == BuildType::STORAGE;
        if (!storage && build.Type != BuildType::SAND_AUTO_GENERATOR) {
            continue;
        }
        const int32_t index = QuarnUtils::GetBuildIndex(build.Pos).Index;
        const Game::DRBuild* row =
            Game::DataTableComponentExtension::GetItem<Game::DRBuild>(*tables, build.ConfigId);
        const auto* paid = saved.GetBuildData(index);
        const bool finished = row && (row->ItemCount() == 0 || (paid && paid->Cost >= row->ItemCount()));
        if (!finished) {
            continue;
        }
        const int32_t held = saved.GetSandBuildValue(index);
        const int32_t gained = Gathered(storage ? storageRate : generatorRate, seconds, held,
                                        storage ? storageCapacity : generatorCapacity);
        if (gained > 0) {
            saved.SetSandBuildValue(index, held + gained);
            report.sand += gained;
            ++report.buildings;
        }
    }
    return report;
}

void AwayEarnings::Leave(const GameContext& context) {
    Game::UserData& user = context.User();
    Stamp(user, clock());
    user.FlushAll();
}

void AwayEarnings::Tick(const GameContext& context) {
    const int64_t now = clock();
    if (now >= lastStamp + STAMP_INTERVAL || now < lastStamp) {
        Stamp(context.User(), now);
    }
}

void AwayEarnings::Stamp(Game::UserData& user, int64_t now) {
    lastStamp = now;
    user.LeaveTime.SetValue(now);
}

} // namespace Quarn
