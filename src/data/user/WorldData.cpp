/*
 * Loads one world's saved lists and finds or updates their records by index. The setters share
 * SetRecord() and the getters share FindRecord(), both linear searches that stop at the first
 * match. A record is appended on the first set for its index, so a null result means that nothing
 * was stored for it.
 */
#include "data/user/WorldData.h"

#include <string>

namespace Game {

namespace {

// Sets `field` of the first record with `index`, or appends a new record.
template <class T, class Field>
void SetRecord(Kernel::SaveList<T>& list, Kernel::LocalStorage& storage, int index, Field field, int value) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list[static_cast<size_t>(i)].Index == index) {
            // This writes straight into the stored record, so the storage has to be told of the
            // change.
            list.At(static_cast<size_t>(i)).*field = value;
            storage.MarkDirty();
            return;
        }
    }
    T record;
    record.Index = index;
    record.*field = value;
    list.Add(record);
}

// The pointer leads into the list itself, so use it before the list changes again.
template <class T> const T* FindRecord(const Kernel::SaveList<T>& list, int index) {
    for (const T& record : list.Items()) {
        if (record.Index == index) {
            return &record;
        }
    }
    return nullptr;
}

} // namespace

WorldData::WorldData(int32_t worldId)
    : Kernel::LocalStorage("world" + std::to_string(worldId)), m_WorldId(worldId) {
    // The lists are already constructed when the body runs, so they can be loaded here. The class
    // is final, so a call to SaveVariables() from Init() reaches the one below.
    Init();
}

Kernel::LocalStorage::Registration WorldData::SaveVariables() {
    return {{"buildList", &buildList},
            {"platformList", &platformList},
            {"sandBuild", &sandBuild},
            {"openTreasure", &openTreasure},
            {"holeFirstDropped", &holeFirstDropped}};
}

void WorldData::SetBuildCost(int index, int cost) {
    SetRecord(buildList, *this, index, &SaveBuildData::Cost, cost);
}

void WorldData::SetPlatformCost(int index, int cost) {
    SetRecord(platformList, *this, index, &SavePlatformData::Cost, cost);
}

void WorldData::SetSandBuildValue(int index, int value) {
    SetRecord(sandBuild, *this, index, &SaveSandBuild::Value, value);
}

const WorldData::SaveBuildData* WorldData::GetBuildData(int index) const {
    return FindRecord(buildList, index);
}

const WorldData::SavePlatformData* WorldData::GetPlatformData(int index) const {
    return FindRecord(platformList, index);
}

int WorldData::GetSandBuildValue(int index) const {
    const SaveSandBuild* record = FindRecord(sandBuild, index);
    return record ? record->Value : 0;
}

} // namespace Game
