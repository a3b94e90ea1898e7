#pragma once

#include "kernel/save/SaveList.h"
#include "kernel/storage/LocalStorage.h"

#include <cstdint>

namespace Game {

// The saved state of one numbered world: what was paid into buildings and platforms, the sand
// of sand buildings, the opened treasures and the holes that gave their first reward.
// File "world<N>". Loaded when constructed.
class WorldData final : public Kernel::LocalStorage {
public:
    // Paid into a building so far.
    struct SaveBuildData {
        int Index = 0; // the building's index in the world layout
        int Cost = 0;  // amount paid so far
        template <class F> void VisitFields(F&& visit) {
            visit("Index", Index);
            visit("Cost", Cost);
        }
        bool operator==(const SaveBuildData&) const = default;
    };
    // Paid into a locked platform so far.
    struct SavePlatformData {
        int Index = 0; // the platform's index in the world layout
        int Cost = 0;  // amount paid so far
        template <class F> void VisitFields(F&& visit) {
            visit("Index", Index);
            visit("Cost", Cost);
        }
        bool operator==(const SavePlatformData&) const = default;
    };
    // Sand held by a sand building.
    struct SaveSandBuild {
        int Index = 0; // the building's index
        int Value = 0; // whole units of sand
        template <class F> void VisitFields(F&& visit) {
            visit("Index", Index);
            visit("Value", Value);
        }
        bool operator==(const SaveSandBuild&) const = default;
    };

    // The data of world `worldId`, read from its file now.
    explicit WorldData(int32_t worldId);

    // Sets what was paid into building `index`.
    void SetBuildCost(int index, int cost);
    // Sets what was paid into platform `index`.
    void SetPlatformCost(int index, int cost);
    // Sets the sand held by sand building `index`.
    void SetSandBuildValue(int index, int value);
    // The record of building `index`, or null.
    const SaveBuildData* GetBuildData(int index) const;
    // The record of platform `index`, or null.
    const SavePlatformData* GetPlatformData(int index) const;
    // The sand held by building `index`; 0 when never set.
    int GetSandBuildValue(int index) const;
    // True when treasure `id` was opened.
    bool GetTreasureOpened(int id) const { return openTreasure.IndexOf(id) >= 0; }
    // Records treasure `id` as opened.
    void SetTreasureOpened(int id) { openTreasure.Add(id); }
    // True when the hole with `key` gave its first reward.
    bool GetHoleFirstDropped(int key) const { return holeFirstDropped.IndexOf(key) >= 0; }
    // Records that the hole with `key` gave its first reward.
    void SetHoleFirstDropped(int key) { holeFirstDropped.Add(key); }

    // The world's number.
    int32_t WorldId() const { return m_WorldId; }

    Kernel::SaveList<SaveBuildData> buildList;       // amount paid per building
    Kernel::SaveList<SavePlatformData> platformList; // amount paid per locked platform
    Kernel::SaveList<SaveSandBuild> sandBuild;       // sand held per sand building
    Kernel::SaveList<int32_t> openTreasure;          // opened treasures
    Kernel::SaveList<int32_t> holeFirstDropped;      // holes whose first reward was given

protected:
    Registration SaveVariables() override;

private:
    int32_t m_WorldId;
};

} // namespace Game
