#include "bot/AutoPlayer.h"

#include "bot/BotForms.h"

#include "data/rows/DRWorld.h"
#include "engine/core/Log.h"
#include "game/buildings/BuildInteractiveScript.h"
#include "game/buildings/BuildScript.h"
#include "game/controller/GameBaseController.h"
#include "map/MapData.h"
#include "map/records/BuildData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::Bot {

namespace {

using Engine::Math::GroundDistanceSqr;

// The bot rethinks its plan this often (seconds of game time), as a person glances around.
constexpr double DECISION_INTERVAL = 0.25;
// Drops farther than this (units) are left for later ...
constexpr float COLLECT_RANGE = 7.0f;
// ... but treasures and power-ups are fetched from this far.
constexpr float ITEM_RANGE = 25.0f;
constexpr int32_t ITEM_FIRST_TREASURE = 10;
// Nothing bought for this long (seconds) is a stall worth telling.
constexpr double STALL_TIME = 300.0;
// Building types the bot looks for.
constexpr int32_t TRADE = 0, BOAT_EXIT = 3, BOAT_ENTER = 4, STORAGE = 5, UPGRADE = 6, GENERATOR = 7;
// While saving for a building, only what costs under a tenth of what it still needs is bought.
constexpr int32_t SAVING_SHARE = 10;

// Buildings that pay back: the bot saves for them before platforms.
bool IsEarner(int32_t type) {
    return type == TRADE || type == STORAGE || type == UPGRADE || type == GENERATOR;
}
// A storage or generator is worth a walk from this much sand.
constexpr int32_t EMPTY_AT_LEAST = 20;
// Sand worth carrying to the trade post.
constexpr int32_t TRADE_AT_LEAST = 40;
// Seconds between two trips to the trade post.
constexpr double TRADE_GAP = 30.0;
// Seconds between visits to the upgrade shop.
constexpr double UPGRADE_VISIT_GAP = 45.0;
// Seconds between two taps on a form, so each tap is seen before the next.
constexpr double FORM_TAP_GAP = 0.5;
// Seconds a found treasure is looked at before its form is closed.
constexpr double TREASURE_ADMIRE = 1.5;
// Seconds for a swiped list to come to rest.
constexpr double FORM_SCROLL_WAIT = 1.5;
// Seconds in a new world before sailing on again (the soak's loop).
constexpr double MIN_STAY_AFTER_VOYAGE = 60.0;
// A plan that gets nowhere for this long (seconds) is given up.
constexpr double NO_PROGRESS_TIME = 4.0;
// The next stroke starts within a frame or two of the last one's end (seconds).
constexpr double STROKE_GAP = 0.15;
// The middle of an action zone counts within this (units; the zone itself is 0.5).
constexpr float ZONE_RADIUS = 0.3f;
// A spot to pay from counts within this (units; it lies 0.2 inside the paying area).
constexpr float PAY_RADIUS = 0.15f;
// How close to a drop the digger walks, as a share of its pickup radius.
constexpr float COLLECT_SHARE = 0.5f;
// Where the digger stands to dig, as a share of its reach.
constexpr float DIG_STAND_SHARE = 0.6f;
// Within this share of its reach from the hole the digger stops walking to dig.
constexpr float DIG_ARRIVE_SHARE = 0.75f;
// A glowing hole's squared distance counts this much: it wins against holes three times nearer.
constexpr float GLOW_PULL = 0.1f;
// Where the digger stands beside a chest (its box reaches 0.6 out; it opens within 1.41).
constexpr float CHEST_STAND = 0.95f;
// Shut chests farther than this (units) wait until the digger comes nearer.
constexpr float CHEST_RANGE = 30.0f;

const char* GoalName(int goal) {
    static constexpr const char* NAMES[] = {"none",  "dig",     "collect", "pay",  "trade",
                                            "empty", "upgrade", "board",   "chest"};
    return goal >= 0 && goal < static_cast<int>(std::size(NAMES)) ? NAMES[goal] : "?";
}

} // namespace

bool AutoPlayer::OpenEconomy(const std::string& path, std::string* error) {
    return m_Economy.Open(path, error);
}

void AutoPlayer::Update(double time, float /*delta*/) {
    m_Soak.Tick(time);
    Observe(time);
    if (HandleForms(time)) {
        // A form is up: the finger is busy with its buttons.
    } else if (!m_View.running) {
        m_Finger.Release();
        m_Path.Clear();
        m_Plan = Plan{};
    } else {
        if (time >= m_NextDecision) {
            // On a fixed grid of game time, whatever the frame rate: with time + interval, frames
            // of 1/30 s would stretch every interval to the next whole frame.
            m_NextDecision = (std::floor(time / DECISION_INTERVAL) + 1.0) * DECISION_INTERVAL;
            Decide(time);
        }
        Act(time);
    }
    m_Finger.Feed();
}

bool AutoPlayer::HandleForms(double time) {
    if (m_Finger.IsBusy() || time < m_FormWait) {
        return m_FormOpen;
    }
    Engine::Vector2 yes, no;
    std::optional<Engine::Vector2> close = BotForms::TreasureCloseButton();
    if (!close) {
        close = BotForms::WinCloseButton();
    }
    if (close) {
        // A treasure found or the run's story: admire it, then back to work.
        if (!m_FormOpen) {
            m_FormOpen = true;
            m_FormWait = time + TREASURE_ADMIRE;
            return true;
        }
        Engine::Log::Debug("Bot {:.2f}: closes the treasure or win form", time);
        m_Finger.Release();
        m_Finger.Tap(*close);
        m_FormWait = time + FORM_TAP_GAP;
    } else if (const std::optional<Engine::Vector2> ok = BotForms::AwayOkButton()) {
        Engine::Log::Debug("Bot {:.2f}: closes the form of what was gathered while away", time);
        m_Finger.Release();
        m_Finger.Tap(*ok);
        m_FormWait = time + FORM_TAP_GAP;
        m_FormOpen = true;
    } else if (BotForms::ReadAlert(yes, no)) {
        m_Finger.Release();
        const bool sail = m_Plan.goal == Goal::Board;
        Engine::Log::Debug("Bot {:.2f}: answers the travel question {}", time, sail ? "yes" : "no");
        m_Finger.Tap(sail ? yes : no);
        m_FormWait = time + FORM_TAP_GAP;
        if (!sail) {
            // Walked into a pier's zone on the way elsewhere: keep clear of it for a while.
            Block(Goal::None, NearestZoneIndex(), time, 30.0);
        }
        m_FormOpen = true;
    } else {
        m_FormOpen = BotForms::ReadUpgradeRows(m_Rows);
        if (m_FormOpen) {
            HandleUpgradeForm(time);
        }
    }
    return m_FormOpen;
}

// At the upgrade shop: the upgrade that gives most for its gold, one tap at a time, then close.
void AutoPlayer::HandleUpgradeForm(double time) {
    m_Finger.Release();
    int32_t cheapest = 0;
    const BotForms::UpgradeRow* best = nullptr;
    float bestWorth = 0;
    for (const BotForms::UpgradeRow& row : m_Rows) {
        if (row.max) {
            continue;
        }
        cheapest = cheapest == 0 ? row.price : std::min(cheapest, row.price);
        if (row.gray || row.price > SpendableGold() || row.price <= 0) {
            continue;
        }
        // What a level adds, as a share of what it is now, for each gold it costs.
        const float gain = row.now > 0 ? (row.next - row.now) / row.now : 1.0f;
        const float worth = std::max(gain, 0.01f) / static_cast<float>(row.price);
        if (!best || worth > bestWorth) {
            best = &row;
            bestWorth = worth;
        }
    }
    m_VisitSawRows = m_VisitSawRows || !m_Rows.empty();
    m_VisitSawUpgrade = m_VisitSawUpgrade || cheapest > 0;
    // The cheapest row seen on this visit, wherever the list was scrolled.
    m_UpgradePrice =
        m_Scrolls == 0 ? cheapest : (cheapest == 0 ? m_UpgradePrice : std::min(m_UpgradePrice, cheapest));
    m_FormWait = time + FORM_TAP_GAP;
    if (best && m_Plan.goal == Goal::Upgrade) {
        Engine::Log::Debug("Bot {:.2f}: buys upgrade {} for {} gold ({} -> {})", time, best->type,
                           best->price, best->now, best->next);
        m_Finger.Tap(best->tapAt);
        m_Plan.lastProgress = time;
        return;
    }
    if (m_Plan.goal == Goal::Upgrade && m_Scrolls < 2) {
        // The rest of the list: swipe up to see the rows below, then down again to the top.
        if (const auto window = BotForms::UpgradeListWindow()) {
            const float x = (window->first.x + window->second.x) * 0.5f;
            const float low = window->first.y + (window->second.y - window->first.y) * 0.15f;
            const float high = window->first.y + (window->second.y - window->first.y) * 0.85f;
            if (m_Scrolls == 0) {
                m_Finger.Drag({x, low}, {x, high});
            } else {
                m_Finger.Drag({x, high}, {x, low});
            }
            ++m_Scrolls;
            m_FormWait = time + FORM_SCROLL_WAIT;
            return;
        }
    }
    m_Scrolls = 0;
    if (const std::optional<Engine::Vector2> close = BotForms::UpgradeCloseButton()) {
        Engine::Log::Debug("Bot {:.2f}: closes the upgrade form (cheapest upgrade {} gold)", time, cheapest);
        m_Finger.Tap(*close);
    }
    // A whole visit, list scrolled through, with every upgrade at its top level: no more visits.
    if (m_Plan.goal == Goal::Upgrade && m_VisitSawRows && !m_VisitSawUpgrade) {
        m_UpgradesDone = true;
    }
    m_VisitSawRows = m_VisitSawUpgrade = false;
    if (m_Plan.goal == Goal::Upgrade) {
        BlockPlan(time, UPGRADE_VISIT_GAP);
        m_Plan = Plan{};
        m_Path.Clear();
    }
}

void AutoPlayer::Observe(double time) {
    const int32_t goldBefore = m_View.gold;
    const int32_t worldBefore = m_View.world;
    // The digger and the counters every frame; the whole screen when a decision is due.
    if (time >= m_NextDecision) {
        m_View.Read(*m_Context);
    } else {
        m_View.ReadQuick(*m_Context);
    }
    if (m_LastSand >= 0 && m_View.world == worldBefore) {
        AttributeSand(goldBefore);
    }
    m_LastSand = m_View.sand;
    if (m_View.world != m_LastWorld) {
        if (m_LastWorld != 0) {
            ++m_Summary.voyages;
        }
        m_LastWorld = m_View.world;
        m_ArrivedAt = time;
        if (m_View.world == 2 && !m_Summary.reachedWorld2) {
            m_Summary.reachedWorld2 = time;
        }
        if (m_Reached.insert(m_View.world).second && m_View.world > 1) {
            Engine::Log::Info("Bot: reached world {} at {:.0f} s", m_View.world, time);
        }
    }
    if (m_View.running && m_View.platformsTotal > 0 && m_View.WorldComplete() &&
        m_Completed.insert(m_View.world).second) {
        m_Summary.worldsCompleted.push_back(m_View.world);
        Engine::Log::Info("Bot: world {} bought out at {:.0f} s", m_View.world, time);
        if (!m_Summary.finished && m_Completed.count(1) && m_Completed.count(2)) {
            m_Summary.finished = time;
        }
    }
    const int32_t purchases = m_View.platformsOpen + m_View.buildingsOpen + m_View.upgradesBought;
    if (m_View.running && purchases != m_LastPurchases) {
        if (m_LastPurchases >= 0 && purchases > m_LastPurchases && m_View.world == worldBefore) {
            m_Summary.purchases += purchases - m_LastPurchases;
        }
        m_LastPurchases = purchases;
        m_LastPurchaseTime = time;
    }
    CountChests();
    WatchStall(time);
    m_Economy.Sample(time, m_View, m_Summary.flows);
}

void AutoPlayer::AttributeSand(int32_t goldBefore) {
    const int32_t change = m_View.sand - m_LastSand;
    if (change == 0) {
        return;
    }
    const BotView::Zone* zone = ZoneAt(m_View.playerPos);
    if (change > 0) {
        (zone && zone->sand >= 0 ? m_Summary.flows.buildings : m_Summary.flows.dug) += change;
    } else if (zone && zone->sand < 0 && m_View.gold > goldBefore) {
        m_Summary.flows.traded -= change;
    }
}

int32_t AutoPlayer::NearestZoneIndex() const {
    const BotView::Zone* best = nullptr;
    for (const BotView::Zone& zone : m_View.zones) {
        if (!best ||
            GroundDistanceSqr(zone.pos, m_View.playerPos) < GroundDistanceSqr(best->pos, m_View.playerPos)) {
            best = &zone;
        }
    }
    return best ? best->index : 0;
}

const BotView::Zone* AutoPlayer::ZoneAt(const Engine::Vector3& pos) const {
    for (const BotView::Zone& zone : m_View.zones) {
        if (GroundDistanceSqr(zone.pos, pos) < Quarn::BuildInteractiveScript::ACTION_ZONE_RADIUS_SQR) {
            return &zone;
        }
    }
    return nullptr;
}

void AutoPlayer::WatchStall(double time) {
    if (!m_View.running || time - m_LastPurchaseTime < STALL_TIME ||
        (m_StallReported >= 0 && time - m_StallReported < STALL_TIME)) {
        return;
    }
    m_StallReported = time;
    const BotView::Offer* cheapest = nullptr;
    for (const BotView::Offer& offer : m_View.offers) {
        if (!offer.locked && (!cheapest || offer.Left() < cheapest->Left())) {
            cheapest = &offer;
        }
    }
    if (cheapest) {
        Engine::Log::Info(
            "Bot: nothing bought for 5 minutes (at {:.0f} s); waiting for {} {} ({} {} left, has {})", time,
            cheapest->building ? "building" : "platform", cheapest->index, cheapest->Left(),
            cheapest->priceItem == 1 ? "gold" : "sand", Have(cheapest->priceItem));
    } else {
        Engine::Log::Info("Bot: nothing bought for 5 minutes (at {:.0f} s); nothing is on offer in world {}",
                          time, m_View.world);
    }
}

int32_t AutoPlayer::Have(int32_t itemId) const {
    return itemId == 1 ? m_View.gold : itemId == 2 ? m_View.sand : 0;
}

bool AutoPlayer::Blocked(Goal goal, int32_t key, double time) const {
    auto it = m_Blocked.find({static_cast<int>(goal), key});
    return it != m_Blocked.end() && it->second > time;
}

void AutoPlayer::Block(Goal goal, int32_t key, double time, double seconds) {
    m_Blocked[{static_cast<int>(goal), key}] = time + seconds;
}

void AutoPlayer::BlockPlan(double time, double seconds) {
    // Zones are left alone by their building, whatever the bot wanted there.
    const bool zone = m_Plan.goal == Goal::Trade || m_Plan.goal == Goal::Empty ||
                      m_Plan.goal == Goal::Upgrade || m_Plan.goal == Goal::Board;
    Block(zone ? Goal::None : m_Plan.goal, m_Plan.key, time, seconds);
}

void AutoPlayer::Choose(const Plan& plan, double time, const char* why) {
    const bool same = plan.goal == m_Plan.goal && plan.key == m_Plan.key &&
                      GroundDistanceSqr(plan.stand, m_Plan.stand) < 0.01f;
    if (same) {
        return;
    }
    m_Plan = plan;
    m_Plan.since = time;
    m_Plan.lastProgress = time;
    m_Path.Clear();
    Engine::Log::Debug("Bot {:.2f}: {} at ({:.1f}, {:.1f}) — {}", time, GoalName(static_cast<int>(plan.goal)),
                       plan.stand.x, plan.stand.z, why);
}

void AutoPlayer::Decide(double time) {
    m_LastDecision = time;
    // A dig under way is finished before anything else but a purchase.
    if (ChooseItem(time) || ChooseChest(time) || ChooseBoard(time) || ChoosePay(time) || ChooseZone(time)) {
        return;
    }
    if (m_Plan.goal == Goal::Dig && m_Plan.arrived && m_View.digging) {
        return;
    }
    if (ChooseCollect(time) || ChooseDig(time)) {
        return;
    }
    if (m_Plan.goal == Goal::None) {
        return;
    }
    Engine::Log::Debug("Bot {:.2f}: nothing to do", time);
    m_Plan = Plan{};
    m_Path.Clear();
}

// World 1 is left as soon as its exit pier is built; a later world once it is bought out: back to
// world 1 while that is unfinished, else on to the next world. With worlds 1 and 2 bought out
// the digger stays a minute in each world it sails through.
bool AutoPlayer::WantsToSail(double time) const {
    const bool here = m_Completed.count(m_View.world) > 0;
    const bool home = m_Completed.count(1) > 0 && m_Completed.count(2) > 0;
    if (here && home) {
        return time - m_ArrivedAt >= MIN_STAY_AFTER_VOYAGE;
    }
    return m_View.world == 1 ? m_Completed.count(2) == 0 : here;
}

bool AutoPlayer::ChooseBoard(double time) {
    if (!WantsToSail(time)) {
        return false;
    }
    if (m_Plan.goal == Goal::Board) {
        return true;
    }
    // Home by the arrival pier while world 1 is unfinished, else on by the exit pier; the other
    // pier only in a world without the one wanted. A wanted pier left alone for a while (the way
    // there was blocked) is waited for: sailing on instead would leave world 1 unfinished for a
    // whole world more.
    const bool home = m_View.world != 1 && m_Completed.count(1) == 0;
    const int32_t wanted = home ? BOAT_ENTER : BOAT_EXIT;
    const BotView::Zone* zone = NearestZone(wanted, time);
    if (!zone && !HasZone(wanted)) {
        zone = NearestZone(home ? BOAT_EXIT : BOAT_ENTER, time);
    }
    if (!zone) {
        return false;
    }
    Plan plan;
    plan.goal = Goal::Board;
    plan.key = zone->index;
    plan.target = zone->pos;
    plan.stand = zone->pos;
    Choose(plan, time, "time to sail on");
    return true;
}

bool AutoPlayer::HasZone(int32_t type) const {
    return std::any_of(m_View.zones.begin(), m_View.zones.end(),
                       [type](const BotView::Zone& zone) { return zone.type == type; });
}

const BotView::Zone* AutoPlayer::NearestZone(int32_t type, double time) const {
    const BotView::Zone* best = nullptr;
    for (const BotView::Zone& zone : m_View.zones) {
        if (zone.type != type || Blocked(Goal::None, zone.index, time)) {
            continue;
        }
        if (!best ||
            GroundDistanceSqr(zone.pos, m_View.playerPos) < GroundDistanceSqr(best->pos, m_View.playerPos)) {
            best = &zone;
        }
    }
    return best;
}

const BotView::Offer* AutoPlayer::Target() const {
    // Gold counts at the trade post's rate, as its sign shows.
    const Quarn::GameBaseController* controller = Controller();
    const Game::DRWorld* world = controller ? controller->GetWorldConfig() : nullptr;
    const float rate =
        world && world->TradeValue().size() >= 2 && world->TradeValue()[1] > 0
            ? static_cast<float>(world->TradeValue()[0]) / static_cast<float>(world->TradeValue()[1])
            : 10.0f;
    const BotView::Offer* best = nullptr;
    const BotView::Offer* priority = nullptr;
    float bestWorth = 0;
    for (const BotView::Offer& offer : m_View.offers) {
        if (offer.locked) {
            continue;
        }
        // The way to the next world comes first while that world still has things to buy, even
        // while a failed try leaves it alone for a while: the savings wait for it. Then what
        // earns: trade post, upgrade shop, storage and generator, in the order they are found.
        if (offer.building && offer.type == BOAT_EXIT && m_View.world == 1 && !m_Completed.count(2)) {
            return &offer;
        }
        if (Blocked(Goal::Pay, offer.index, m_LastDecision)) {
            continue;
        }
        if (offer.building && IsEarner(offer.type) && (!priority || !IsEarner(priority->type))) {
            priority = &offer;
        }
        const float worth = static_cast<float>(offer.Left()) * (offer.priceItem == 1 ? rate : 1.0f);
        if (!best || worth < bestWorth) {
            best = &offer;
            bestWorth = worth;
        }
    }
    return priority ? priority : best;
}

int32_t AutoPlayer::GoldWanted() const {
    const BotView::Offer* target = Target();
    return target && target->priceItem == 1 ? target->Left() : 0;
}

int32_t AutoPlayer::SpendableGold() const {
    return std::max(0, m_View.gold - GoldWanted());
}

bool AutoPlayer::ChoosePay(double time) {
    if (m_Plan.goal == Goal::Pay) {
        for (const BotView::Offer& offer : m_View.offers) {
            if (offer.index == m_Plan.key && offer.building == m_Plan.building) {
                if (offer.paid != m_Plan.lastAmount) {
                    m_Plan.lastAmount = offer.paid;
                    m_Plan.lastProgress = time;
                }
                if (Have(offer.priceItem) == 0 || time - m_Plan.lastProgress > NO_PROGRESS_TIME + 6.0) {
                    Block(Goal::Pay, offer.index, time, 20.0);
                    break;
                }
                return true;
            }
        }
    }
    // The cheapest first; one the digger can't reach is left alone for a while.
    const BotView::Offer* best = nullptr;
    std::optional<Engine::Vector3> stand;
    while (true) {
        best = nullptr;
        // Saving for the way to the next world: sand goes to the trade post, not to platforms.
        const BotView::Offer* target = Saving() ? Target() : nullptr;
        for (const BotView::Offer& offer : m_View.offers) {
            if (offer.locked || Have(offer.priceItem) < offer.Left() ||
                Blocked(Goal::Pay, offer.index, time) ||
                (target && &offer != target && offer.Left() * SAVING_SHARE > target->Left())) {
                continue;
            }
            if (!best || offer.Left() < best->Left()) {
                best = &offer;
            }
        }
        if (!best) {
            return false;
        }
        stand = m_Stands.For(*best, m_View.playerPos);
        if (stand) {
            break;
        }
        Engine::Log::Debug("Bot {:.2f}: can't reach {} {}", time, best->building ? "building" : "platform",
                           best->index);
        Block(Goal::Pay, best->index, time, 60.0);
    }
    Plan plan;
    plan.goal = Goal::Pay;
    plan.key = best->index;
    plan.target = best->standPos;
    plan.building = best->building;
    plan.stand = *stand;
    plan.lastAmount = best->paid;
    Choose(plan, time, best->building ? "a building it can afford" : "a platform it can afford");
    return true;
}

// Trade when gold is what is short, empty what storages and generators hold, and visit the
// upgrade shop when there is gold to spend.
bool AutoPlayer::ChooseZone(double time) {
    if (m_Plan.goal == Goal::Trade || m_Plan.goal == Goal::Empty || m_Plan.goal == Goal::Upgrade) {
        if (KeepZone(time)) {
            return true;
        }
        Block(Goal::None, m_Plan.key, time, m_Plan.goal == Goal::Trade ? TRADE_GAP : UPGRADE_VISIT_GAP);
        m_Plan = Plan{};
        m_Path.Clear();
    }
    Plan plan;
    const char* why = nullptr;
    const int32_t goldWanted = GoldWanted();
    for (const BotView::Zone& zone : m_View.zones) {
        if (Blocked(Goal::None, zone.index, time)) {
            continue;
        }
        if (zone.sand >= 0 && zone.sand >= std::max(EMPTY_AT_LEAST, zone.capacity / 2)) {
            plan.goal = Goal::Empty;
            why = "a storage or generator is filling up";
        } else if (zone.type == TRADE && goldWanted > m_View.gold && m_View.sand >= TRADE_AT_LEAST &&
                   (!SandOfferAffordable() || Saving())) {
            plan.goal = Goal::Trade;
            why = "gold is what is short";
        } else if (zone.type == UPGRADE && !m_UpgradesDone &&
                   SpendableGold() >= std::max(m_UpgradePrice, 1)) {
            plan.goal = Goal::Upgrade;
            why = "gold to spend on upgrades";
        } else {
            continue;
        }
        plan.key = zone.index;
        plan.target = zone.pos;
        plan.stand = zone.pos;
        break;
    }
    if (plan.goal == Goal::None) {
        return false;
    }
    Choose(plan, time, why);
    return true;
}

bool AutoPlayer::KeepZone(double time) {
    if (!m_Plan.arrived) {
        return time - m_Plan.since < 60.0;
    }
    const double stayed = time - m_Plan.lastProgress;
    switch (m_Plan.goal) {
    case Goal::Trade:
        // Trading shows as gold coming in; a post that gives nothing is left alone.
        if (m_View.gold != m_Plan.lastAmount) {
            m_Plan.lastAmount = m_View.gold;
            m_Plan.lastProgress = time;
        }
        return m_View.sand > 0 && m_View.gold < GoldWanted() && stayed < NO_PROGRESS_TIME * 2;
    case Goal::Empty:
        for (const BotView::Zone& zone : m_View.zones) {
            if (zone.index == m_Plan.key) {
                // A storage or generator hands over all it holds as the digger steps into its
                // zone, then fills again while the digger stands there: only sand that leaves it
                // is progress (counting the filling kept the bot waiting until the zone was full).
                if (zone.sand < m_Plan.lastAmount) {
                    m_Plan.lastProgress = time;
                }
                m_Plan.lastAmount = zone.sand;
                return zone.sand > 0 && stayed < NO_PROGRESS_TIME;
            }
        }
        return false;
    case Goal::Upgrade:
        return stayed < 8.0;
    default:
        return false;
    }
}

bool AutoPlayer::Saving() const {
    const BotView::Offer* target = Target();
    return target && target->building && (target->type == BOAT_EXIT || IsEarner(target->type));
}

bool AutoPlayer::SandOfferAffordable() const {
    for (const BotView::Offer& offer : m_View.offers) {
        if (offer.priceItem == 2 && !offer.locked && m_View.sand >= offer.Left()) {
            return true;
        }
    }
    return false;
}

// A treasure or power-up on the ground comes before anything else: it vanishes if left.
bool AutoPlayer::ChooseItem(double time) {
    for (const BotView::Drop& drop : m_View.drops) {
        if (drop.onGround && !drop.flying && drop.itemId >= ITEM_FIRST_TREASURE &&
            GroundDistanceSqr(drop.pos, m_View.playerPos) < ITEM_RANGE * ITEM_RANGE) {
            return ChooseCollect(time);
        }
    }
    return false;
}

// A shut chest on open ground is worth the walk: it holds more than minutes of digging.
bool AutoPlayer::ChooseChest(double time) {
    const BotView::Chest* current = nullptr;
    const BotView::Chest* best = nullptr;
    for (const BotView::Chest& chest : m_View.chests) {
        if (!chest.shown || Blocked(Goal::Chest, chest.uid, time)) {
            continue;
        }
        if (m_Plan.goal == Goal::Chest && chest.uid == m_Plan.key) {
            current = &chest;
        }
        const float d = GroundDistanceSqr(chest.pos, m_View.playerPos);
        if (d < CHEST_RANGE * CHEST_RANGE && (!best || d < GroundDistanceSqr(best->pos, m_View.playerPos))) {
            best = &chest;
        }
    }
    if (current && time - m_Plan.since < 30.0) {
        return true;
    }
    if (current) {
        Block(Goal::Chest, current->uid, time, 60.0);
        best = nullptr;
    }
    if (!best) {
        return false;
    }
    const std::optional<Engine::Vector3> stand = m_Stands.Near(best->pos, CHEST_STAND, m_View.playerPos);
    if (!stand) {
        Block(Goal::Chest, best->uid, time, 60.0);
        return false;
    }
    Plan plan;
    plan.goal = Goal::Chest;
    plan.key = best->uid;
    plan.target = best->pos;
    plan.stand = *stand;
    Choose(plan, time, "a shut chest");
    return true;
}

void AutoPlayer::ActChest(double time) {
    if (WalkTo(time, m_Plan.stand, 0.2f)) {
        // Beside it: the lid swings open on its own. Should it not, leave it for a while.
        Block(Goal::Chest, m_Plan.key, time, 10.0);
        m_Plan = Plan{};
    }
}

// A chest seen shut that is now open was opened by the digger.
void AutoPlayer::CountChests() {
    for (const BotView::Chest& chest : m_View.chests) {
        const std::pair<int32_t, int32_t> key{m_View.world, chest.uid};
        if (chest.shown) {
            m_ShutChests.insert(key);
        } else if (m_ShutChests.erase(key) > 0) {
            ++m_Summary.chestsOpened;
            Engine::Log::Info("Bot: opened chest {} of world {}", chest.uid, m_View.world);
        }
    }
}

bool AutoPlayer::ChooseCollect(double time) {
    const BotView::Drop* best = nullptr;
    float bestDistance = 0;
    for (const BotView::Drop& drop : m_View.drops) {
        if (!drop.onGround || drop.flying) {
            continue;
        }
        // Treasures and power-ups are worth a longer walk than a few grains, and they don't wait.
        const float range = drop.itemId >= ITEM_FIRST_TREASURE ? ITEM_RANGE : COLLECT_RANGE;
        const float d = GroundDistanceSqr(drop.pos, m_View.playerPos);
        if (d < range * range && (!best || d < bestDistance)) {
            bestDistance = d;
            best = &drop;
        }
    }
    if (!best) {
        return false;
    }
    if (m_Plan.goal == Goal::Collect && GroundDistanceSqr(m_Plan.target, best->pos) < 0.25f) {
        return true;
    }
    if (Blocked(Goal::Collect,
                static_cast<int32_t>(std::floor(best->pos.x * 4) * 10000 + std::floor(best->pos.z * 4)),
                time)) {
        return false;
    }
    Plan plan;
    plan.goal = Goal::Collect;
    plan.target = best->pos;
    plan.stand = best->pos;
    plan.key = static_cast<int32_t>(std::floor(best->pos.x * 4) * 10000 + std::floor(best->pos.z * 4));
    Choose(plan, time, "drops on the ground");
    return true;
}

bool AutoPlayer::ChooseDig(double time) {
    if (m_Plan.goal == Goal::Dig) {
        const BotView::Hole& hole = m_View.holes[static_cast<size_t>(m_Plan.key)];
        if (hole.diggable && time - m_Plan.lastProgress < NO_PROGRESS_TIME * 3) {
            return true;
        }
        if (hole.diggable) {
            Block(Goal::Dig, m_Plan.key, time, 30.0);
        }
    }
    int32_t best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < m_View.holes.size(); ++i) {
        const BotView::Hole& hole = m_View.holes[i];
        if (!hole.diggable || Blocked(Goal::Dig, static_cast<int32_t>(i), time)) {
            continue;
        }
        // A glowing hole holds a treasure: worth a walk of a few holes' distance.
        const float d = GroundDistanceSqr(hole.pos, m_View.playerPos) * (hole.glowing ? GLOW_PULL : 1.0f);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = d;
        }
    }
    if (best < 0) {
        return false;
    }
    const Engine::Vector3 holePos = m_View.holes[static_cast<size_t>(best)].pos;
    const std::optional<Engine::Vector3> stand =
        m_Stands.Near(holePos, m_View.digReach * DIG_STAND_SHARE, m_View.playerPos);
    if (!stand) {
        Block(Goal::Dig, best, time, 60.0);
        return false;
    }
    Plan plan;
    plan.goal = Goal::Dig;
    plan.key = best;
    plan.target = holePos;
    plan.stand = *stand;
    Choose(plan, time, "the nearest hole");
    return true;
}

void AutoPlayer::Act(double time) {
    switch (m_Plan.goal) {
    case Goal::None:
        m_Finger.Release();
        break;
    case Goal::Dig:
        ActDig(time);
        break;
    case Goal::Collect:
        if (WalkTo(time, m_Plan.stand, std::max(0.3f, m_View.pickupReach * COLLECT_SHARE))) {
            // Close enough: the drop is drawn in, or it was never reachable.
            Block(Goal::Collect, m_Plan.key, time, 10.0);
            m_Plan = Plan{};
        }
        break;
    case Goal::Chest:
        ActChest(time);
        break;
    case Goal::Pay:
    case Goal::Trade:
    case Goal::Empty:
    case Goal::Upgrade:
    case Goal::Board:
        ActStay(time);
        break;
    }
}

void AutoPlayer::ActDig(double time) {
    if (!m_Plan.arrived) {
        // Near enough to the hole is there, wherever the stand point is: a digger that has to hit
        // a small circle at full speed can circle it a while, and a stroke begun on the way then
        // falls on nothing.
        const float near = m_View.digReach * DIG_ARRIVE_SHARE;
        m_Plan.arrived = GroundDistanceSqr(m_View.playerPos, m_Plan.target) <= near * near ||
                         WalkTo(time, m_Plan.stand, 0.25f);
        if (m_Plan.arrived) {
            m_Finger.Release();
        }
        return;
    }
    if (m_View.digging) {
        m_Plan.lastProgress = time;
        m_Finger.Release();
        return;
    }
    if (time - m_Plan.lastProgress < STROKE_GAP) {
        // Between two strokes: a nudge of the stick here would walk the digger off its spot.
        m_Finger.Release();
        return;
    }
    // Standing by the hole: turn to face it, then let go so the digger digs on the spot.
    const Engine::Vector2 toHole{m_Plan.target.x - m_View.playerPos.x, m_Plan.target.z - m_View.playerPos.z};
    const float len = glm::length(toHole);
    const Engine::Vector2 forward{m_View.playerForward.x, m_View.playerForward.z};
    if (len < 1e-3f || glm::dot(forward, toHole / len) > 0.97f) {
        m_Finger.Release();
        if (time - m_Plan.lastProgress > 1.5) {
            // Faced it and nothing happened: out of reach; step closer on the next plan.
            Block(Goal::Dig, m_Plan.key, time, 5.0);
            m_Plan = Plan{};
        }
        return;
    }
    m_Finger.Steer(toHole);
}

void AutoPlayer::ActStay(double time) {
    if (!m_Plan.arrived) {
        m_Plan.arrived = WalkTo(time, m_Plan.stand, m_Plan.goal == Goal::Pay ? PAY_RADIUS : ZONE_RADIUS);
        if (m_Plan.arrived) {
            m_Plan.lastProgress = time;
        }
        return;
    }
    m_Finger.Release();
}

bool AutoPlayer::WalkTo(double time, const Engine::Vector3& stand, float radius) {
    if (!m_Path.IsPlanned() || GroundDistanceSqr(m_Path.Goal(), stand) > 0.01f) {
        if (!PlanWalk(stand, radius)) {
            Engine::Log::Debug("Bot {:.2f}: no way to ({:.1f}, {:.1f}) from ({:.2f}, {:.2f})", time, stand.x,
                               stand.z, m_View.playerPos.x, m_View.playerPos.z);
            BlockPlan(time, 30.0);
            m_Plan = Plan{};
            m_Finger.Release();
            return false;
        }
    }
    Engine::Vector2 direction;
    switch (m_Path.Advance(m_View.playerPos, time, direction)) {
    case BotPath::Step::Arrived:
        m_Finger.Release();
        return true;
    case BotPath::Step::Stuck:
        Engine::Log::Debug("Bot {:.2f}: stuck at ({:.2f}, {:.2f}) on the way to ({:.1f}, {:.1f})", time,
                           m_View.playerPos.x, m_View.playerPos.z, stand.x, stand.z);
        BlockPlan(time, 20.0);
        m_Plan = Plan{};
        m_Path.Clear();
        m_Finger.Release();
        return false;
    case BotPath::Step::Walking:
        m_Finger.Steer(direction);
        return false;
    }
    return false;
}

bool AutoPlayer::PlanWalk(const Engine::Vector3& stand, float radius) {
    Quarn::GameBaseController* controller = Controller();
    return controller && m_Path.Plan(controller->GetMapData(), m_View.playerPos, stand, radius);
}

} // namespace Game::Bot
