#include "bot/BotPath.h"

#include "game/controller/GameBaseController.h"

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

float GroundDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    return glm::length(Engine::Vector2{a.x - b.x, a.z - b.z});
}

} // namespace

bool BotPath::Plan(Quarn::GameBaseController& controller, const Engine::Vector3& from,
                   const Engine::Vector3& to, float arriveRadius) {
    m_Points.clear();
    m_Next = 0;
    m_Goal = to;
    m_ArriveRadius = arriveRadius;
    m_CheckTime = -1;
    m_SlowChecks = 0;
    m_Planned = controller.FindPath(from, to, m_Points);
    if (!m_Planned && GroundDistance(from, to) < 1.5f) {
        // Too close for the grid to tell (same cell, or the goal on a cell's edge): walk straight.
        m_Points.assign(1, to);
        m_Planned = true;
    }
    if (m_Planned && (m_Points.empty() || GroundDistance(m_Points.back(), to) > 0.05f)) {
        m_Points.push_back(to);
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
