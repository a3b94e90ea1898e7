#pragma once

#include "data/user/WorldData.h"
#include "kernel/save/SaveDictionary.h"
#include "kernel/save/SaveList.h"
#include "kernel/save/SaveVariable.h"
#include "kernel/save/SaveVariableInt.h"
#include "kernel/storage/LocalStorage.h"
#include "kernel/storage/SaveWriter.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Game {

// The player's saved progress: level, experience, gold, sand, upgrade levels, treasures and
// the current world (file "user"), and the cache of per-world data. Its writer writes the user's
// and every cached world's file off the game's thread.
class UserData final : public Kernel::LocalStorage {
public:
    // So much of one item of a hole's first reward credited so far. Kept in the user's file with
    // the items themselves, so that no kill can part the two.
    struct FirstRewardPart {
        int World = 0;  // the world of the hole
        int Hole = 0;   // the hole's key (as the world save records it)
        int ItemId = 0; // the item
        int Count = 0;  // how many of it were credited
        template <class F> void VisitFields(F&& visit) {
            visit("World", World);
            visit("Hole", Hole);
            visit("ItemId", ItemId);
            visit("Count", Count);
        }
        bool operator==(const FirstRewardPart&) const = default;
    };

    // The one user data, created with the defaults on first use; the boot runs Init() on it.
    static UserData& Instance();
    // Drops the instance and its world data (tests, and a new game); unsaved changes are lost.
    static void ResetInstance();

    // Level from experience, through the experience table.
    void ReCalcLevel();
    // Adds experience and recomputes the level.
    void AddExp(int32_t value);
    // The level of an upgrade type; 1 when never upgraded.
    int32_t GetUpgradeLevel(int32_t type) const;
    // Gold (1) and sand (2) are counted (and what comes in adds to the run's totals), a
    // treasure (10..99) is kept once; other ids do nothing.
    void AddItem(int32_t id, int32_t count);
    // AddItem for `count` of `itemId` out of the first reward of hole `hole` in world `world`,
    // remembering how much of that reward was credited.
    void CreditFirstReward(int32_t world, int32_t hole, int32_t itemId, int32_t count);
    // How many of `itemId` from the first reward of that hole were credited (a reward thrown
    // again after a kill throws only the rest).
    int32_t FirstRewardCredited(int32_t world, int32_t hole, int32_t itemId) const;
    // Remembers that world `worldId` is bought out; true when this is news.
    bool MarkBoughtOut(int32_t worldId);
    // Every authored world is bought out and the win form has not been shown yet.
    bool FinishDue() const;
    // A first-time hint whose action has been done: it never shows again.
    bool IsHintDone(int32_t hint) const { return HintsDone.IndexOf(hint) >= 0; }
    void SetHintDone(int32_t hint);
    // Takes gold or sand; no floor at 0, so callers check HasEnoughItem first.
    void RemoveItem(int32_t id, int32_t count);
    // Gold or sand held; 0 for other ids.
    int32_t GetItemCount(int32_t id) const;
    // True when at least `count` gold or sand is held; false for other ids.
    bool HasEnoughItem(int32_t id, int32_t count) const;
    // The cached data of world `worldId`, read from its file on first request.
    WorldData& GetWorldData(int32_t worldId);
    // GetWorldData, and `UnLockWorld` rises to `worldId` when that is the highest world reached;
    // called when a world is loaded.
    WorldData& EnterWorld(int32_t worldId);
    // True while the user's save or any world's save fails to be written.
    bool IsAnyWriteFailing() const;
    // True when this run kept the user's save or a world's save aside as unreadable or damaged.
    bool IsAnyKeptAside() const;
    // Writes the user data and every cached world data that has changes (background, quit),
    // and waits until they are on the disk.
    void FlushAll();
    // Hands every changed file to the writer now, without waiting: whatever changes after this
    // reaches the disk after it. For a change that must not be saved before another.
    void SaveNow();
    // Once a frame: hands the changed saves to the writer, at most once a second, and takes
    // back the results of its writes. The user's file and every world's are written only so.
    void Update(float delta);
    // The writer of this user's files.
    Kernel::SaveWriter& Writer() { return *m_Writer; }

    Kernel::SaveVariableInt Level{1};                      // player level, recomputed from Exp
    Kernel::SaveVariableInt Exp{0};                        // total experience
    Kernel::SaveVariableInt Gold{0};                       // gold held
    Kernel::SaveVariableInt Sand{0};                       // sand held
    Kernel::SaveDictionary<int32_t, int32_t> UpgradeLevel; // level per upgrade type
    Kernel::SaveList<int32_t> Treasures;                   // collected treasures, each once
    Kernel::SaveVariableInt World{1};                      // the world the player is in
    Kernel::SaveVariableInt UnLockWorld{1};                // the highest world reached
    Kernel::SaveVariable<int64_t> LeaveTime{0};            // wall clock seconds when last seen; 0 never
    // The run's story, told by the win form.
    Kernel::SaveVariableInt PlaySeconds{0};                 // seconds of play
    Kernel::SaveVariableInt SandDug{0};                     // sand that came in: dug, emptied from buildings
    Kernel::SaveVariableInt GoldEarned{0};                  // gold that came in: dug, traded, found
    Kernel::SaveVariableInt ChestsFound{0};                 // chests opened
    Kernel::SaveVariableInt WorkersHired{0};                // workers that came to work for a storage
    Kernel::SaveList<int32_t> WorldsBoughtOut;              // worlds with every platform and building open
    Kernel::SaveVariableInt FinishShown{0};                 // 1 once the win form has opened by itself
    Kernel::SaveList<int32_t> HintsDone;                    // first-time hints whose action was done
    Kernel::SaveList<FirstRewardPart> FirstRewardsCredited; // what of each first reward was credited

    UserData();
    // Writes what was handed over already; unsaved changes are lost.
    ~UserData() override;

protected:
    Registration SaveVariables() override;
    void OnInit() override;
    // Negative amounts, a level beyond the experience table, upgrade levels below 1 and
    // treasures that are no treasure or come twice are put right.
    std::vector<std::string> RepairValues() override;

private:
    // True when `state` holds for the user's storage or any cached world's.
    bool IsAny(bool (Kernel::LocalStorage::*state)() const) const;
    std::unique_ptr<Kernel::SaveWriter> m_Writer;
    std::map<int32_t, std::unique_ptr<WorldData>> worldDatas;
};

} // namespace Game
