#pragma once

#include <cstdint>
#include <functional>

namespace Game {
class UserData;
}

namespace Quarn {

class GameBaseController;
class GameContext;

// What the storages and sand generators gathered while the game was closed.
struct AwayReport {
    int64_t seconds = 0;   // time away that was counted, at most MAX_AWAY_SECONDS
    int32_t sand = 0;      // sand added to the buildings, all worlds together
    int32_t buildings = 0; // buildings that gathered something
};

// Earnings while away: every finished storage and sand generator of every world reached gets
// what it would have gathered in the time since the game was last seen running, at its rate,
// up to its capacity and to MAX_AWAY_SECONDS of it. The time the game was last seen is the
// user data's LeaveTime, stamped on leaving and every STAMP_INTERVAL seconds of play, so a game
// killed without warning loses at most that much of its time away.
class AwayEarnings {
public:
    // Seconds since 1970 by the wall clock; tests hand in one they set.
    using Clock = std::function<int64_t()>;

    // Time away counts up to 8 hours.
    static constexpr int64_t MAX_AWAY_SECONDS = 8 * 60 * 60;
    // Seconds of play between two stamps of the leave time.
    static constexpr int64_t STAMP_INTERVAL = 30;
    // A worker at the lowest speed brings this much sand a second to its storage on average.
    static constexpr double WORKER_SAND_PER_SECOND = 0.3;
    static constexpr double WORKER_BASE_SPEED = 1.5;

    // The system's wall clock.
    static int64_t SystemClock();
    // The part of the time from `leftAt` to `now` that counts: none when the game was never
    // left (0) or the clock went backwards, at most MAX_AWAY_SECONDS.
    static int64_t CountedSeconds(int64_t leftAt, int64_t now);
    // What a building holding `held` of `capacity` gathers at `rate` a second in `seconds`.
    static int32_t Gathered(double rate, int64_t seconds, int32_t held, int32_t capacity);
    // Sand a second of a storage with `workers` workers at `speed`, and of a generator at `speed`.
    static double StorageRate(int32_t workers, double speed);
    static double GeneratorRate(double speed) { return speed; }

    explicit AwayEarnings(Clock clock = SystemClock);

    // Credits the time since the saved leave time to the buildings of every world reached (the
    // loaded world's through its live scripts), stamps the leave time and writes every save at
    // once, so a kill after this call counts nothing twice. The save is the controller's.
    AwayReport Collect(GameBaseController& controller);
    // Stamps the leave time in the context's save (the game is going away, or is still alive)
    // and writes the saves.
    void Leave(const GameContext& context);
    // Stamps the leave time once STAMP_INTERVAL seconds have passed since the last stamp.
    void Tick(const GameContext& context);

    int64_t Now() const { return clock(); }

private:
    AwayReport CollectWorld(int32_t world, int64_t seconds, GameBaseController& controller);
    AwayReport CollectLive(int64_t seconds, GameBaseController& controller);
    void Stamp(Game::UserData& user, int64_t now);

    Clock clock;
    int64_t lastStamp = 0;
};

} // namespace Quarn
