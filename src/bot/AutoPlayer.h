#pragma once

#include "bot/BotFinger.h"
#include "bot/BotForms.h"
#include "bot/BotPath.h"
#include "bot/BotSoakReport.h"
#include "bot/BotStandPoints.h"
#include "bot/BotView.h"
#include "bot/EconomyLog.h"
#include "game/GameContext.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace Game::Bot {

// A bot that plays as a person would, with only what a person has: the joystick, taps on the
// buttons it sees, and what the screen shows. Its plan: dig the nearest hole and collect what
// falls; pay for the cheapest thing it can afford by standing on it; trade sand when gold is what
// is short; empty storages and generators; buy the upgrade that is cheapest for what it gives;
// sail on once a world is bought out. For balancing, soaks and the fun of watching.
class AutoPlayer {
public:
    // What the bot has done so far, for the state dump.
    struct Summary {
        std::vector<int32_t> worldsCompleted; // worlds with every platform and building open
        std::optional<double> reachedWorld2;  // game time of the first arrival in world 2
        std::optional<double> finished;       // game time when both worlds were complete
        int32_t purchases = 0;                // platforms, buildings and upgrade levels bought
        int32_t voyages = 0;                  // boat rides taken
        int32_t chestsOpened = 0;             // chests the digger walked up to and opened
        SandFlows flows;
    };

    // A bot for the game of `context`, which outlives it (its controller may come later).
    explicit AutoPlayer(const Quarn::GameContext& context) : m_Context(&context), m_Stands(context) {}

    // Writes the economy CSV to `path`; false with a message when it can't.
    bool OpenEconomy(const std::string& path, std::string* error);
    // One frame, before the game's own: looks, decides when due, and moves the finger.
    // `time` is game time since the first world ran.
    void Update(double time, float delta);
    // Both worlds are bought out.
    bool IsFinished() const { return m_Summary.finished.has_value(); }
    const Summary& GetSummary() const { return m_Summary; }

private:
    enum class Goal { None, Dig, Collect, Pay, Trade, Empty, Upgrade, Board, Chest };
    struct Plan {
        Goal goal = Goal::None;
        Engine::Vector3 target{0, 0, 0}; // the hole, drop, offer or zone
        Engine::Vector3 stand{0, 0, 0};  // where to stand for it
        int32_t key = 0;                 // which offer or zone
        double since = 0;                // when it was chosen
        double lastProgress = 0;         // when it last got anywhere
        int32_t lastAmount = 0;          // amount watched for progress
        bool building = false;           // the key is a building's index, not a platform's
        bool arrived = false;
        bool facing = false;
    };

    Quarn::GameBaseController* Controller() const { return m_Context->Controller; }
    void Observe(double time);
    // Deals with an open form; true while one is up.
    bool HandleForms(double time);
    void HandleUpgradeForm(double time);
    void Decide(double time);
    void Act(double time);
    void Choose(const Plan& plan, double time, const char* why);
    bool ChooseBoard(double time);
    bool WantsToSail(double time) const;
    bool ChoosePay(double time);
    bool ChooseZone(double time);
    bool ChooseItem(double time);
    bool ChooseChest(double time);
    void ActChest(double time);
    void CountChests();
    bool ChooseCollect(double time);
    bool ChooseDig(double time);
    void ActDig(double time);
    void ActStay(double time);
    bool WalkTo(double time, const Engine::Vector3& stand, float radius);
    bool PlanWalk(const Engine::Vector3& stand, float radius);
    int32_t Have(int32_t itemId) const;
    bool Blocked(Goal goal, int32_t key, double time) const;
    void Block(Goal goal, int32_t key, double time, double seconds);
    // Leaves the current plan's target alone for `seconds`.
    void BlockPlan(double time, double seconds);
    void AttributeSand(int32_t goldBefore);
    void WatchStall(double time);
    const BotView::Zone* ZoneAt(const Engine::Vector3& pos) const;
    // The building whose zone is nearest the digger (0 when there is none).
    int32_t NearestZoneIndex() const;
    // True when the world has a zone of `type`, whether or not it is left alone now.
    bool HasZone(int32_t type) const;
    const BotView::Zone* NearestZone(int32_t type, double time) const;
    bool KeepZone(double time);
    bool SandOfferAffordable() const;
    // Saving up for the exit pier.
    bool Saving() const;
    // What the bot saves for: the cheapest thing on offer, gold counted at the trade rate.
    const BotView::Offer* Target() const;
    // Gold the target still needs (0 when it is priced in sand).
    int32_t GoldWanted() const;
    // Gold free for upgrades.
    int32_t SpendableGold() const;

    const Quarn::GameContext* m_Context; // the game played, owned by its context
    BotStandPoints m_Stands;
    BotSoakReport m_Soak;
    std::vector<BotForms::UpgradeRow> m_Rows;
    bool m_FormOpen = false;
    int m_Scrolls = 0;     // swipes of the upgrade list on this visit
    double m_FormWait = 0; // no tap on a form before this game time
    BotView m_View;
    BotFinger m_Finger;
    BotPath m_Path;
    EconomyLog m_Economy;
    Plan m_Plan;
    Summary m_Summary;
    double m_NextDecision = 0;
    double m_LastDecision = 0;
    int32_t m_LastSand = -1;
    int32_t m_LastPurchases = -1;
    double m_LastPurchaseTime = 0;
    double m_StallReported = -1;
    std::map<std::pair<int, int32_t>, double> m_Blocked; // (goal, key) → until
    std::set<int32_t> m_Completed;
    std::set<std::pair<int32_t, int32_t>> m_ShutChests; // (world, uid) of chests seen shut
    int32_t m_LastWorld = 0;
    double m_ArrivedAt = 0;         // game time of the last arrival in a world
    std::set<int32_t> m_Reached;    // worlds set foot in
    int32_t m_UpgradePrice = 0;     // the cheapest upgrade the shop's form showed (0: not seen yet)
    bool m_VisitSawRows = false;    // this visit to the shop has read its list
    bool m_VisitSawUpgrade = false; // ... and found an upgrade below its top level
    bool m_UpgradesDone = false;    // a whole visit found every upgrade at its top level
};

} // namespace Game::Bot
