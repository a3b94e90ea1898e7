#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace Quarn {
class MapData;
}

namespace Game::Bot {

// A walk to one point along an A* path of the map, with the checks a person makes without
// thinking: the next corner, the arrival, coming round again after passing the goal too close to
// turn onto it, and noticing when they are stuck.
class BotPath {
public:
    enum class Step { Walking, Arrived, Stuck };

    // A path of the map from `from` to `to`. Where the digger stands on the very edge of the ground the
    // search can't start (it rounds to the next quarter cell), so a step next to it is tried too.
    static bool FindPath(Quarn::MapData& map, const Engine::Vector3& from, const Engine::Vector3& to,
                         std::vector<Engine::Vector3>& points);
    // Plans from `from` to `to`; false when the map knows no way there.
    bool Plan(Quarn::MapData& map, const Engine::Vector3& from, const Engine::Vector3& to,
              float arriveRadius);
    // Where to push the stick now (ground plane, x and z), and whether the walk is over.
    Step Advance(const Engine::Vector3& pos, double time, Engine::Vector2& direction);
    const Engine::Vector3& Goal() const { return m_Goal; }
    bool IsPlanned() const { return m_Planned; }
    void Clear() { m_Planned = false; }

private:
    std::vector<Engine::Vector3> m_Points;
    size_t m_Next = 0;
    Engine::Vector3 m_Goal{0, 0, 0};
    float m_ArriveRadius = 0.3f;
    bool m_Planned = false;
    // progress watch
    double m_CheckTime = -1;
    Engine::Vector3 m_CheckPos{0, 0, 0};
    int m_SlowChecks = 0;
    // circling watch
    Engine::Vector3 m_LastPos{0, 0, 0};
    bool m_Moved = false;   // m_LastPos holds the last position seen
    bool m_Leaving = false; // walking on straight to come round at the goal again
};

} // namespace Game::Bot
