#include "data/user/UserData.h"

#include "data/lookups/ExpDataExtension.h"
#include "data/lookups/ItemId.h"
#include "data/worlds/WorldRange.h"
#include "kernel/utils/IntExtension.h"

#include <algorithm>
#include <fmt/format.h>

namespace Game {

namespace {

std::unique_ptr<UserData>& Slot() {
    static std::unique_ptr<UserData> instance;
    return instance;
}

} // namespace

UserData& UserData::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<UserData>();
    }
    return *slot;
}

void UserData::ResetInstance() {
    // References taken earlier from Instance() or GetWorldData() dangle after this; the next
    // Instance() call builds a new object.
    Slot().reset();
}

UserData::UserData() : Kernel::LocalStorage("user"), m_Writer(std::make_unique<Kernel::SaveWriter>()) {}

UserData::~UserData() {
    worldDatas.clear();
    m_Writer->Detach(this);
    m_Writer.reset();
}

void UserData::OnInit() {
    ReCalcLevel();
    // After the file was read: the writer keeps the path it was read from. The user's file goes
    // first at every hand-over, before the worlds' (the earnings while away rely on it).
    m_Writer->Attach(this, true);
}

Kernel::LocalStorage::Registration UserData::SaveVariables() {
    return {{"Level", &Level},
            {"Exp", &Exp},
            {"Gold", &Gold},
            {"Sand", &Sand},
            {"UpgradeLevel", &UpgradeLevel},
            {"Treasures", &Treasures},
            {"World", &World},
            {"UnLockWorld", &UnLockWorld},
            {"PlaySeconds", &PlaySeconds},
            {"SandDug", &SandDug},
            {"GoldEarned", &GoldEarned},
            {"ChestsFound", &ChestsFound},
            {"WorkersHired", &WorkersHired},
            {"WorldsBoughtOut", &WorldsBoughtOut},
            {"FinishShown", &FinishShown},
            {"HintsDone", &HintsDone},
            {"LeaveTime", &LeaveTime},
            {"FirstRewardsCredited", &FirstRewardsCredited}};
}

std::vector<std::string> UserData::RepairValues() {
    std::vector<std::string> repaired;
    const auto atLeast = [&](const char* name, Kernel::SaveVariableInt& variable, int32_t low) {
        if (variable.Value() < low) {
            repaired.push_back(fmt::format("{} {}", name, variable.Value()));
            variable.SetValue(low);
        }
    };
    atLeast("Gold", Gold, 0);
    atLeast("Sand", Sand, 0);
    atLeast("Exp", Exp, 0);
    atLeast("World", World, 1);
    atLeast("UnLockWorld", UnLockWorld, 1);
    // The level follows the experience; one the table can't reach is damage, not an old table.
    if (const int32_t maxLevel = ExpDataExtension::GetMaxLevel();
        Level.Value() < 1 || (maxLevel > 0 && Level.Value() > maxLevel)) {
        repaired.push_back(fmt::format("Level {}", Level.Value()));
    }
    const std::vector<std::pair<int32_t, int32_t>> upgrades = UpgradeLevel.Entries();
    for (const auto& [type, level] : upgrades) {
        if (level < 1) {
            repaired.push_back(fmt::format("UpgradeLevel {} of type {}", level, type));
            UpgradeLevel.Set(type, 1);
        }
    }
    std::vector<int32_t> treasures;
    for (int32_t id : Treasures.Items()) {
        if (ItemId::IsTreasure(id) && std::find(treasures.begin(), treasures.end(), id) == treasures.end()) {
            treasures.push_back(id);
        }
    }
    if (treasures.size() != Treasures.Items().size()) {
        repaired.push_back(
            fmt::format("{} treasures, {} of them usable", Treasures.Count(), treasures.size()));
        Treasures.Replace(std::move(treasures));
    }
    return repaired;
}

void UserData::ReCalcLevel() {
    Level.SetValue(ExpDataExtension::GetLevel(Exp.Value()));
}

void UserData::AddExp(int32_t value) {
    // The sum stops at the int32_t limit instead of wrapping to a negative total. The level is
    // derived from the stored total, so it is recomputed second.
    Exp.SetValue(Kernel::IntExtension::SaturatingAdd(Exp.Value(), value));
    ReCalcLevel();
}

int32_t UserData::GetUpgradeLevel(int32_t type) const {
    return UpgradeLevel.ContainsKey(type) ? UpgradeLevel.Get(type) : 1;
}

void UserData::AddItem(int32_t id, int32_t count) {
    if (id == ItemId::SAND) {
        Sand.SetValue(Kernel::IntExtension::SaturatingAdd(Sand.Value(), count));
        if (count > 0) {
            SandDug.SetValue(Kernel::IntExtension::SaturatingAdd(SandDug.Value(), count));
        }
    } else if (id == ItemId::GOLD) {
        Gold.SetValue(Kernel::IntExtension::SaturatingAdd(Gold.Value(), count));
        if (count > 0) {
            GoldEarned.SetValue(Kernel::IntExtension::SaturatingAdd(GoldEarned.Value(), count));
        }
    } else if (ItemId::IsTreasure(id)) {
        if (Treasures.IndexOf(id) < 0) {
            Treasures.Add(id);
        }
    }
}

void UserData::CreditFirstReward(int32_t world, int32_t hole, int32_t itemId, int32_t count) {
    AddItem(itemId, count);
    for (size_t i = 0; i < static_cast<size_t>(FirstRewardsCredited.Count()); ++i) {
        const FirstRewardPart& part = FirstRewardsCredited[i];
        if (part.World == world && part.Hole == hole && part.ItemId == itemId) {
            FirstRewardsCredited.At(i).Count = Kernel::IntExtension::SaturatingAdd(part.Count, count);
            MarkDirty();
            return;
        }
    }
    FirstRewardsCredited.Add({world, hole, itemId, count});
}

int32_t UserData::FirstRewardCredited(int32_t world, int32_t hole, int32_t itemId) const {
    for (const FirstRewardPart& part : FirstRewardsCredited.Items()) {
        if (part.World == world && part.Hole == hole && part.ItemId == itemId) {
            return part.Count;
        }
    }
    return 0;
}

bool UserData::MarkBoughtOut(int32_t worldId) {
    if (WorldsBoughtOut.IndexOf(worldId) >= 0) {
        return false;
    }
    WorldsBoughtOut.Add(worldId);
    return true;
}

bool UserData::FinishDue() const {
    if (FinishShown.Value() != 0) {
        return false;
    }
    for (int32_t world = WorldRange::FIRST_WORLD; world <= WorldRange::AUTHORED_WORLDS; ++world) {
        if (WorldsBoughtOut.IndexOf(world) < 0) {
            return false;
        }
    }
    return true;
}

void UserData::SetHintDone(int32_t hint) {
    if (!IsHintDone(hint)) {
        HintsDone.Add(hint);
    }
}

// With 3 gold, taking 5 leaves -2. Treasures are not taken away here.
void UserData::RemoveItem(int32_t id, int32_t count) {
    if (id == ItemId::SAND) {
        Sand.SetValue(Kernel::IntExtension::SaturatingSub(Sand.Value(), count));
    } else if (id == ItemId::GOLD) {
        Gold.SetValue(Kernel::IntExtension::SaturatingSub(Gold.Value(), count));
    }
}

int32_t UserData::GetItemCount(int32_t id) const {
    if (id == ItemId::SAND) {
        return Sand.Value();
    }
    if (id == ItemId::GOLD) {
        return Gold.Value();
    }
    return 0;
}

bool UserData::HasEnoughItem(int32_t id, int32_t count) const {
    if (id == ItemId::SAND) {
        return Sand.Value() >= count;
    }
    if (id == ItemId::GOLD) {
        return Gold.Value() >= count;
    }
    return false;
}

WorldData& UserData::GetWorldData(int32_t worldId) {
    auto& slot = worldDatas[worldId];
    if (!slot) {
        slot = std::make_unique<WorldData>(worldId);
        m_Writer->Attach(slot.get());
    }
    return *slot;
}

WorldData& UserData::EnterWorld(int32_t worldId) {
    if (worldId > UnLockWorld.Value()) {
        UnLockWorld.SetValue(worldId);
    }
    return GetWorldData(worldId);
}

bool UserData::IsAny(bool (Kernel::LocalStorage::*state)() const) const {
    if ((this->*state)()) {
        return true;
    }
    for (const auto& [id, world] : worldDatas) {
        if (((*world).*state)()) {
            return true;
        }
    }
    return false;
}

bool UserData::IsAnyWriteFailing() const {
    return IsAny(&Kernel::LocalStorage::IsWriteFailing);
}

bool UserData::IsAnyKeptAside() const {
    return IsAny(&Kernel::LocalStorage::WasKeptAside);
}

void UserData::Update(float delta) {
    m_Writer->Update(delta);
}

void UserData::FlushAll() {
    m_Writer->FlushAll();
}

void UserData::SaveNow() {
    m_Writer->HandOverNow();
}

} // namespace Game
