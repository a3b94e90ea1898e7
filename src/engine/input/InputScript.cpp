#include "engine/input/InputScript.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {

namespace {

// A small gap after the stick's press so the move lands in the next frame.
constexpr double STICK_MOVE_DELAY = 1e-4;

// Returns false so a caller can report and leave in one statement; the index counts from 0.
bool Fail(std::string* error, size_t index, const std::string& what) {
    if (error) {
        *error = "input script entry " + std::to_string(index) + ": " + what;
    }
    return false;
}

} // namespace

bool InputScript::Parse(const std::string& jsonText, std::string* error) {
    // Entries are added one by one, so a failure part-way leaves the earlier ones in m_Events; use
    // them only when this returns true.
    m_Events.clear();
    m_ExpandedReady = false;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        // Numbers beyond a double (1e999) throw out_of_range rather than parse_error.
        if (error) {
            *error = std::string("input script is not valid JSON: ") + e.what();
        }
        return false;
    }
    if (!doc.is_array()) {
        if (error) {
            *error = "input script must be a JSON array of events";
        }
        return false;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& e = doc[i];
        // The order matters: reading a missing key of a const JSON object with [] is undefined, so
        // contains is asked first.
        if (!e.is_object() || !e.contains("t") || !e["t"].is_number()) {
            return Fail(error, i, "needs a number \"t\"");
        }
        Event ev;
        ev.time = e["t"].get<double>();
        if (ev.time < 0) {
            return Fail(error, i, "\"t\" can't be negative");
        }
        // With several of these keys in one entry, "stick" wins over "keys" and "keys" over
        // "pointer".
        if (e.contains("stick")) {
            const auto& s = e["stick"];
            if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number()) {
                return Fail(error, i, "\"stick\" must be [x, y]");
            }
            if (!e.contains("hold") || !e["hold"].is_number() || e["hold"].get<double>() < 0) {
                return Fail(error, i, "a stick entry needs a non-negative number \"hold\"");
            }
            // The kind stays Down; the flag is what marks the entry for Expand.
            ev.stick = true;
            ev.stickDirection = {s[0].get<float>(), s[1].get<float>()};
            ev.hold = e["hold"].get<double>();
        } else if (e.contains("keys")) {
            const auto& k = e["keys"];
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
                return Fail(error, i, "\"keys\" must be [x, y]");
            }
            if (!e.contains("hold") || !e["hold"].is_number() || e["hold"].get<double>() < 0) {
                return Fail(error, i, "a keys entry needs a non-negative number \"hold\"");
            }
            ev.kind = Kind::Keys;
            // An axis of [-3, 0.5] is stored as (-1, 0.5), which keeps the range that
            // Input::GetKeyAxis promises.
            ev.keyAxis = {std::clamp(k[0].get<float>(), -1.0f, 1.0f),
                          std::clamp(k[1].get<float>(), -1.0f, 1.0f)};
            ev.hold = e["hold"].get<double>();
        } else if (e.contains("pointer")) {
            // A value that isn't a string matches none of the names and ends in the error below
            // instead of a type exception.
            const std::string kind = e["pointer"].is_string() ? e["pointer"].get<std::string>() : "";
            if (kind == "down") {
                ev.kind = Kind::Down;
            } else if (kind == "move") {
                ev.kind = Kind::Move;
            } else if (kind == "up") {
                ev.kind = Kind::Up;
            } else {
                return Fail(error, i, "\"pointer\" must be \"down\", \"move\" or \"up\"");
            }
            if (!e.contains("x") || !e.contains("y") || !e["x"].is_number() || !e["y"].is_number()) {
                return Fail(error, i, "a pointer entry needs numbers \"x\" and \"y\"");
            }
            ev.position = {e["x"].get<float>(), e["y"].get<float>()};
        } else {
            return Fail(error, i, "needs \"pointer\", \"stick\" or \"keys\"");
        }
        m_Events.push_back(ev);
    }
    return true;
}

bool InputScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) {
            *error = "can't open input script '" + path + "'";
        }
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

void InputScript::Expand() {
    m_Expanded.clear();
    // A stick's entry becomes three (down, move, up) when it is due: room for all of them now.
    m_Expanded.reserve(3 * m_Events.size());
    const float height = static_cast<float>(Screen::GetHeight());
    for (size_t i = 0; i < m_Events.size(); ++i) {
        const Event& e = m_Events[i];
        if (e.kind == Kind::Keys) {
            // Keys pressed, then released after the hold.
            m_Expanded.push_back({e.time, Kind::Keys, e.keyAxis, -1});
            m_Expanded.push_back({e.time + e.hold, Kind::Keys, {0, 0}, -1});
            continue;
        }
        // A stick stays one entry until it is due: where the stick is gets asked then.
        m_Expanded.push_back({e.time,
                              e.stick ? Kind::Down : e.kind,
                              {e.position.x, height - e.position.y},
                              e.stick ? static_cast<int>(i) : -1});
    }
    std::stable_sort(m_Expanded.begin(), m_Expanded.end(),
                     [](const Pending& a, const Pending& b) { return a.time < b.time; });
    m_ExpandedReady = true;
}

InputScript::StickGeometry InputScript::ResolveStick() const {
    if (m_Stick) {
        return m_Stick();
    }
    // On a 540x1140 screen this gives the centre (270, 228) and a radius of 81.
    StickGeometry g;
    g.centre = {Screen::GetWidth() * 0.5f, Screen::GetHeight() * 0.2f};
    g.radius = Screen::GetWidth() * 0.15f;
    return g;
}

void InputScript::ExpandStick(size_t at) {
    // The index must be read before the slot is overwritten below. The reference points into
    // m_Events, so the inserts into m_Expanded don't disturb it.
    const Event& e = m_Events[static_cast<size_t>(m_Expanded[at].stickEvent)];
    const StickGeometry g = ResolveStick();
    Vector2 dir = e.stickDirection;
    const float len = glm::length(dir);
    // Only the direction counts: [3, 4] becomes (0.6, 0.8) and reaches the full radius. A zero
    // direction isn't divided and leaves the finger at the centre.
    if (len > 1e-6f) {
        dir /= len;
    }
    const Vector2 target = g.centre + dir * g.radius;
    // The press takes over the placeholder's slot, so m_Next still points at it, and -1 keeps it
    // from being expanded again.
    m_Expanded[at] = {e.time, Kind::Down, g.centre, -1};
    const Pending later[] = {{e.time + STICK_MOVE_DELAY, Kind::Move, target, -1},
                             {e.time + std::max(e.hold, 2 * STICK_MOVE_DELAY), Kind::Up, target, -1}};
    for (const Pending& p : later) {
        // The entries after `at` are sorted, and the new one goes behind those of equal time. The
        // place is searched anew for each insert because inserting invalidates iterators.
        auto it = std::upper_bound(m_Expanded.begin() + static_cast<std::ptrdiff_t>(at) + 1, m_Expanded.end(),
                                   p, [](const Pending& a, const Pending& b) { return a.time < b.time; });
        m_Expanded.insert(it, p);
    }
}

void InputScript::Feed(double elapsed) {
    if (!m_Started) {
        return;
    }
    if (!m_ExpandedReady) {
        Expand();
    }
    while (m_Next < m_Expanded.size() && m_Expanded[m_Next].time <= elapsed) {
        if (m_Expanded[m_Next].stickEvent >= 0) {
            ExpandStick(m_Next);
        }
        // Advancing before the switch keeps an event from being fed twice when a case returns.
        const Pending p = m_Expanded[m_Next++];
        switch (p.kind) {
        case Kind::Down:
            Input::FeedPointerDown(p.screenPosition);
            // Input holds one flag each for down and up until the next latch, so two presses in
            // one frame would merge. Whatever else is due waits for the next call.
            return;
        case Kind::Move:
            Input::FeedPointerMove(p.screenPosition);
            // Moves don't end the batch; of several due at once, Input keeps the last position.
            break;
        case Kind::Up:
            Input::FeedPointerUp(p.screenPosition);
            return;
        case Kind::Keys:
            Input::FeedKeyAxis(p.screenPosition);
            break;
        }
    }
}

} // namespace Engine
