#include "bot/BotPath.h"

#include "map/MapData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Game::Bot {

namespace {

// A corner counts as reached this close (units).
constexpr float CORNER_RADIUS = 0.35f;
// Progress is checked this often (seconds) ...
constexpr double CHECK_INTERVAL = 1.0;
// ... and less than this (units) since the last check is slow.
constexpr float SLOW_DISTANCE = 0.2f;
// This many slow checks in a row: stuck.
constexpr int STUCK_CHECKS = 3;
// The last this many units to the goal are walked straight at it: the digger turns a little late
// and can't turn tightly at walking speed, and after a turn closer in it misses a stand point and
// circles it.
constexpr float APPROACH = 1.0f;
// A digger this close to its goal and walking away from it can't turn onto it (units).
constexpr float TURN_ROOM = 0.6f;
// A straight walk is checked for open ground at points this far apart (units), on its line and
// this far to either side.
constexpr float LINE_STEP = 0.1f;
constexpr float LINE_ROOM = 0.2f;

float GroundDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    return glm::length(Engine::Vector2{a.x - b.x, a.z - b.z});
}

// The map's route is a list of walk cells, each named by its low corner. Where a cell is the last
// ground before water that corner lies on the very edge: a digger walking along such a row (or a
// straight stretch of the route along it) slipped off it and slid, pressed against the edge, at a
// crawl. So the route aims at the middle of each cell; its first and last cells are the walk's own
// ends.
bool FindMapPath(Quarn::MapData& map, const Engine::Vector3& from, const Engine::Vector3& to,
                 std::vector<Engine::Vector3>& points) {
    if (!map.FindPath(from, to, points)) {
        return false;
    }
    const float half = 0.5f / static_cast<float>(Quarn::MapData::PRECISION);
    for (Engine::Vector3& point : points) {
        point.x += half;
        point.z += half;
    }
    if (!points.empty()) {
        points.front() = from;
        points.back() = to;
    }
    return true;
}

// True when a straight walk from `from` to `to` stays on open ground, with room to spare on both
// sides for a digger that comes out of its last turn a little wide.
bool OverGround(Quarn::MapData& map, const Engine::Vector3& from, const Engine::Vector3& to) {
    const float length = GroundDistance(from, to);
    if (length <= 0.0f) {
        return true;
    }
    const Engine::Vector2 side{(from.z - to.z) / length * LINE_ROOM, (to.x - from.x) / length * LINE_ROOM};
    const int steps = static_cast<int>(std::ceil(length / LINE_STEP));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float x = from.x + (to.x - from.x) * t;
        const float z = from.z + (to.z - from.z) * t;
        for (const float k : {0.0f, -1.0f, 1.0f}) {
            Engine::Vector3 point{x + side.x * k, 0.0f, z + side.y * k};
            if (!map.WalkAble(point)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool BotPath::FindPath(Quarn::MapData& map, const Engine::Vector3& from, const Engine::Vector3& to,
                       std::vector<Engine::Vector3>& points) {
    if (FindMapPath(map, from, to, points)) {
        return true;
    }
    // Standing in a blocked cell (a chest that grew in under the digger, or the edge of the ground):
    // start from the nearest open ground around, which one straight step reaches.
    for (float step : {0.25f, 0.5f, 0.75f, 1.0f}) {
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.785398f;
            Engine::Vector3 start{from.x + std::cos(angle) * step, from.y, from.z + std::sin(angle) * step};
            if (map.WalkAble(start) && FindMapPath(map, start, to, points)) {
                return true;
            }
        }
    }
    return false;
}

bool BotPath::Plan(Quarn::MapData& map, const Engine::Vector3& from, const Engine::Vector3& to,
                   float arriveRadius) {
    m_Points.clear();
    m_Next = 0;
    m_Goal = to;
    m_ArriveRadius = arriveRadius;
    m_CheckTime = -1;
    m_SlowChecks = 0;
    m_Moved = false;
    m_Leaving = false;
    m_Planned = FindPath(map, from, to, m_Points);
    if (!m_Planned && GroundDistance(from, to) < 1.5f) {
        // Too close for the grid to tell (same cell, or the goal on a cell's edge): walk straight.
        m_Points.assign(1, to);
        m_Planned = true;
    }
    if (m_Planned && (m_Points.empty() || GroundDistance(m_Points.back(), to) > 0.05f)) {
        m_Points.push_back(to);
    }
    if (m_Planned) {
        // No corner within APPROACH of the goal where the way straight at it is open ground.
        size_t last = m_Points.size() - 1;
        while (last > 1 && GroundDistance(m_Points[last - 1], to) < APPROACH &&
               OverGround(map, m_Points[last - 2], to)) {
            --last;
        }
        m_Points.erase(m_Points.begin() + static_cast<std::ptrdiff_t>(last), m_Points.end() - 1);
    }
    return m_Planned;
}

BotPath::Step BotPath::Advance(const Engine::Vector3& pos, double time, Engine::Vector2& direction) {
    direction = {0, 0};
    if (!m_Planned) {
        return Step::Stuck;
    }
    if (GroundDistance(pos, m_Goal) <= m_ArriveRadius) {
        return Step::Arrived;
    }
    while (m_Next + 1 < m_Points.size() && GroundDistance(pos, m_Points[m_Next]) <= CORNER_RADIUS) {
        ++m_Next;
    }
    const Engine::Vector3& corner = m_Points[std::min(m_Next, m_Points.size() - 1)];
    direction = {corner.x - pos.x, corner.z - pos.z};
    const Engine::Vector2 motion{pos.x - m_LastPos.x, pos.z - m_LastPos.z};
    const bool moving = m_Moved && glm::dot(motion, motion) > 1e-8f;
    m_LastPos = pos;
    m_Moved = true;
    if (m_Next + 1 >= m_Points.size() && moving) {
        // Passing the goal too close to turn onto it, the digger would circle it: it walks on
        // straight and comes round again from further out.
        const float distance = GroundDistance(pos, m_Goal);
        if (distance < TURN_ROOM && glm::dot(motion, direction) < 0.0f) {
            m_Leaving = true;
        } else if (distance >= TURN_ROOM) {
            m_Leaving = false;
        }
        if (m_Leaving) {
            direction = motion;
        }
    }
    if (m_CheckTime < 0) {
        m_CheckTime = time;
        m_CheckPos = pos;
    } else if (time - m_CheckTime >= CHECK_INTERVAL) {
        m_SlowChecks = GroundDistance(pos, m_CheckPos) < SLOW_DISTANCE ? m_SlowChecks + 1 : 0;
        m_CheckTime = time;
        m_CheckPos = pos;
        if (m_SlowChecks >= STUCK_CHECKS) {
            return Step::Stuck;
        }
    }
    return Step::Walking;
}

} // namespace Game::Bot
