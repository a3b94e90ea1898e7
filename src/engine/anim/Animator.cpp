#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, 32 bits.
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Without the cast, a char that is signed would be sign-extended for bytes above 127 and
        // give another hash than on platforms where char is unsigned.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    m_Layers.clear();
    m_Nodes.clear();
    m_SlotIndex.clear();
    m_ClipSlots.clear();
    m_Slots.clear();
    m_Samples.clear();
    m_Pose.clear();
    if (!m_Controller) {
        return;
    }
    for (const AnimatorParameter& p : m_Controller->parameters) {
        m_Floats.try_emplace(StringToHash(p.name), p.defaultValue);
    }
    // Every clip's nodes get their slots now rather than when the clip first plays, which may
    // be long into a run: a frame then finds them without allocating.
    for (const AnimationClip& clip : m_Controller->clips) {
        SlotsOf(clip);
    }
    for (const AnimatorLayer& layer : m_Controller->layers) {
        LayerRun run;
        const auto it = std::find_if(layer.states.begin(), layer.states.end(),
                                     [&](const AnimatorState& s) { return s.name == layer.defaultState; });
        EnterState(run, layer.states.empty()
                            ? -1
                            : static_cast<int>(it == layer.states.end() ? 0 : it - layer.states.begin()));
        m_Layers.push_back(run);
    }
}

float Animator::GetFloat(int id) const {
    auto it = m_Floats.find(id);
    return it == m_Floats.end() ? 0.0f : it->second;
}

std::string Animator::GetCurrentStateName(size_t layer) const {
    if (!m_Controller || layer >= m_Layers.size() || m_Layers[layer].state < 0) {
        return {};
    }
    return m_Controller->layers[layer].states[static_cast<size_t>(m_Layers[layer].state)].name;
}

// Seconds since the state was entered, scaled by the speeds and not wrapped at the clip's length.
float Animator::GetStateTime(size_t layer) const {
    return layer < m_Layers.size() ? m_Layers[layer].time : 0.0f;
}

void Animator::Update() {
    Advance(Time::GetDeltaTime(), InSight());
}

bool Animator::InSight() const {
    if (cullRadius <= 0) {
        return true;
    }
    const Renderer* renderer = Renderer::GetActive();
    return !renderer || renderer->MayBeInSight(GetTransform()->GetPosition(), cullRadius);
}

void Animator::EnterState(LayerRun& run, int state) {
    run.state = state;
    run.time = 0;
    run.fresh = true;
}

void Animator::CheckTransitions(const AnimatorLayer& layer, LayerRun& run) {
    static const std::string NONE;
    for (const AnimatorTransition& t : layer.transitions) {
        const std::string& current =
            run.state >= 0 ? layer.states[static_cast<size_t>(run.state)].name : NONE;
        // An empty `from` matches any state. A transition to the current state is skipped, since
        // it would restart that state each frame while its conditions hold.
        if ((!t.from.empty() && t.from != current) || t.to == current) {
            continue;
        }
        // A transition without conditions passes at once. Both comparisons are strict, so a value
        // equal to the threshold passes neither.
        const bool pass =
            std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
                const float v = GetFloat(StringToHash(c.parameter));
                return c.mode == ConditionMode::Greater ? v > c.threshold : v < c.threshold;
            });
        if (!pass) {
            continue;
        }
        const auto it = std::find_if(layer.states.begin(), layer.states.end(),
                                     [&](const AnimatorState& s) { return s.name == t.to; });
        // The first transition that passes and whose target exists wins, so list order is
        // priority, and a layer takes at most one per call.
        if (it != layer.states.end()) {
            EnterState(run, static_cast<int>(it - layer.states.begin()));
            return;
        }
    }
}

float Animator::StateSpeed(const AnimatorState& state) const {
    // A speed parameter that has no value reads as 0 and holds the state still.
    const float p = state.speedParameter.empty() ? 1.0f : GetFloat(StringToHash(state.speedParameter));
    return state.speed * p;
}

const AnimationClip* Animator::MainClip(const AnimatorState& state) const {
    if (!state.clip.empty()) {
        return m_Controller->FindClip(state.clip);
    }
    if (state.blend.empty()) {
        return nullptr;
    }
    const float v = GetFloat(StringToHash(state.blendParameter));
    const BlendChild* best = &state.blend.front();
    for (const BlendChild& c : state.blend) {
        // Only a strictly nearer child replaces the best one, so a tie keeps the earlier:
        // thresholds 0 and 1 with v = 0.5 pick the first.
        if (std::abs(c.threshold - v) < std::abs(best->threshold - v)) {
            best = &c;
        }
    }
    return m_Controller->FindClip(best->clip);
}

namespace {

float ClipTime(const AnimationClip& clip, float time) {
    if (clip.length <= 0) {
        return 0;
    }
    // At 5 s, a clip of 2 s is sampled at 1 s if it loops and at its end, 2 s, if not.
    return clip.loop ? std::fmod(time, clip.length) : std::min(time, clip.length);
}

} // namespace

int Animator::SlotOf(const std::string& node) {
    if (const auto it = m_SlotIndex.find(node); it != m_SlotIndex.end()) {
        return it->second;
    }
    const int slot = static_cast<int>(m_Slots.size());
    m_SlotIndex.emplace(node, slot);
    // The new slot's number is the old size of m_Slots, so the three arrays must each gain exactly
    // one element here.
    m_Slots.push_back(Slot{node, nullptr, 0});
    m_Samples.emplace_back();
    m_Pose.emplace_back();
    return slot;
}

const std::vector<int>& Animator::SlotsOf(const AnimationClip& clip) {
    std::vector<int>& slots = m_ClipSlots[&clip];
    if (slots.size() != clip.curves.size()) {
        slots.clear();
        for (const AnimationCurve& curve : clip.curves) {
            slots.push_back(SlotOf(curve.node));
        }
    }
    return slots;
}

void Animator::AddClip(const AnimationClip& clip, float time, float weight) {
    const float t = ClipTime(clip, time);
    const std::vector<int>& slots = SlotsOf(clip);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimationCurve& c = clip.curves[i];
        const int slot = c.property == AnimationProperty::LocalPosition ? 0 : 1;
        Sample& s = m_Samples[static_cast<size_t>(slots[i])];
        s.values[slot] += c.Evaluate(t) * weight;
        s.has[slot] = true;
    }
}

void Animator::SampleState(const AnimatorState& state, float time) {
    // AddClip() adds to what is there, so the sums of the layer sampled before must be cleared
    // first.
    std::fill(m_Samples.begin(), m_Samples.end(), Sample{});
    if (!state.clip.empty()) {
        if (const AnimationClip* clip = m_Controller->FindClip(state.clip)) {
            AddClip(*clip, time, 1);
        }
        return;
    }
    if (state.blend.empty()) {
        return;
    }
    // 1D blend: the two children around the parameter, by distance (the lowest below it
    // alone, or the highest above it alone, when the parameter lies outside them all).
    const float v = GetFloat(StringToHash(state.blendParameter));
    const BlendChild* below = nullptr; // the highest threshold under v
    const BlendChild* above = nullptr; // the lowest threshold at or over v
    const BlendChild* lowest = &state.blend.front();
    const BlendChild* highest = &state.blend.front();
    for (const BlendChild& c : state.blend) {
        if (c.threshold < v && (!below || c.threshold > below->threshold)) {
            below = &c;
        }
        if (c.threshold >= v && (!above || c.threshold < above->threshold)) {
            above = &c;
        }
        lowest = c.threshold < lowest->threshold ? &c : lowest;
        highest = c.threshold > highest->threshold ? &c : highest;
    }
    // The state's time counts in seconds of this clip. At 0.5 s in a main clip of 1 s the phase is
    // 0.5, so a child of 2 s is sampled at 1 s.
    const AnimationClip* main = MainClip(state);
    // Clips play in step: the same fraction of their own lengths.
    const float phase = main && main->length > 0 ? time / main->length : 0;
    auto add = [&](const BlendChild& c, float w) {
        if (const AnimationClip* clip = m_Controller->FindClip(c.clip); clip && w > 0) {
            AddClip(*clip, phase * clip->length, w);
        }
    };
    if (!below) {
        add(*lowest, 1);
    } else if (!above) {
        add(*highest, 1);
    } else {
        // Thresholds 0 and 2 with v = 0.5 give w = 0.25, so the lower clip counts 0.75 and the
        // upper 0.25. With v exactly on the upper threshold w is 1, and the lower clip is left out
        // by the w > 0 test.
        const float w = above->threshold > below->threshold
                            ? (v - below->threshold) / (above->threshold - below->threshold)
                            : 1.0f;
        add(*below, 1 - w);
        add(*above, w);
    }
}

void Animator::Advance(float delta, bool pose) {
    if (!m_Controller) {
        return;
    }
    if (pose) {
        std::fill(m_Pose.begin(), m_Pose.end(), Pose{});
    }
    for (size_t i = 0; i < m_Layers.size() && i < m_Controller->layers.size(); ++i) {
        const AnimatorLayer& layer = m_Controller->layers[i];
        LayerRun& run = m_Layers[i];
        CheckTransitions(layer, run);
        if (run.state < 0) {
            continue;
        }
        const AnimatorState& state = layer.states[static_cast<size_t>(run.state)];
        const float before = run.time;
        run.time += delta * speed * StateSpeed(state);
        const int stateBefore = run.state;
        if (const AnimationClip* clip = MainClip(state)) {
            // A fresh state also fires the events at its very start.
            FireEvents(*clip, run.fresh ? -1e-6f : before, run.time);
        }
        run.fresh = false;
        if (run.state != stateBefore || !pose) {
            continue; // an event handler changed the layer, or nobody sees the pose
        }
        SampleState(state, run.time);
        // Sampling may have met new nodes.
        m_Pose.resize(m_Samples.size());
        const float w = i == 0 ? 1.0f : std::clamp(layer.weight, 0.0f, 1.0f);
        for (size_t n = 0; n < m_Samples.size(); ++n) {
            const Sample& p = m_Samples[n];
            Pose& dst = m_Pose[n];
            if (p.has[0]) {
                dst.position = dst.hasPosition ? glm::mix(dst.position, p.values[0], w) : p.values[0];
                dst.hasPosition = true;
            }
            if (p.has[1]) {
                dst.euler = dst.hasEuler ? glm::mix(dst.euler, p.values[1], w) : p.values[1];
                dst.hasEuler = true;
            }
        }
    }
    if (pose) {
        ApplyPose();
    }
}

// Fires the events in the window after `from` up to and including `to`, so one that falls on a
// frame's end is not repeated by the next frame. A looping clip repeats its events each cycle:
// with length 1 and an event at 0.25, the window 0.9 to 1.3 covers cycles 0 and 1 and fires once,
// at 1.25. Time that stands still or runs backwards fires nothing.
void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    if (clip.events.empty() || to <= from || clip.length <= 0) {
        return;
    }
    const float len = clip.length;
    const int firstCycle = static_cast<int>(std::floor(from / len));
    const int lastCycle = clip.loop ? static_cast<int>(std::floor(to / len)) : 0;
    // A handler may destroy this animator; the reference then tests false and the loop stops
    // before touching members again.
    const Ref<Animator> self(this);
    for (int cycle = std::max(0, firstCycle); cycle <= lastCycle; ++cycle) {
        for (const AnimationEvent& e : clip.events) {
            const float at = e.time + static_cast<float>(cycle) * len;
            if (at > from && at <= to) {
                SendEvent(e.function);
                if (!self) {
                    return;
                }
            }
        }
    }
}

void Animator::SendEvent(const std::string& name) {
    bool handled = false;
    // The receivers are listed first (a handler may add or remove components), on a list kept
    // for its room; a handler sending an event of its own lists after them and takes its back.
    const size_t first = m_Receivers.size();
    for (const auto& c : GetGameObject()->GetAllComponents()) {
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get()); r && c->IsEnabled()) {
            m_Receivers.push_back(r);
        }
    }
    const size_t end = m_Receivers.size();
    for (size_t i = first; i < end; ++i) {
        handled = m_Receivers[i]->InvokeAnimationEvent(name) || handled;
    }
    m_Receivers.resize(first);
    if (!handled && m_WarnedEvents.insert(name).second) {
        Log::Warning("Animation event '{}' on '{}' has no receiver", name, GetGameObject()->GetName());
    }
}

Transform* Animator::FindNode(const std::string& name) {
    auto it = m_Nodes.find(name);
    // An entry that is empty, because the node was not found or is gone, does not count as a hit
    // and leads to a new search.
    if (it != m_Nodes.end() && it->second) {
        return it->second.Get();
    }
    // Depth first, children in order.
    std::vector<Transform*> stack{GetTransform()};
    Transform* found = nullptr;
    while (!stack.empty() && !found) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t != GetTransform() && t->GetGameObject()->GetName() == name) {
            found = t;
            break;
        }
        // Pushed in reverse, so the first child is popped first. Of several nodes with the same
        // name, the first in this order is taken.
        for (size_t i = t->GetChildCount(); i-- > 0;) {
            stack.push_back(t->GetChild(i));
        }
    }
    m_Nodes[name] = found;
    return found;
}

void Animator::ApplyPose() {
    for (size_t n = 0; n < m_Slots.size(); ++n) {
        const Pose& p = m_Pose[n];
        if (!p.hasPosition && !p.hasEuler) {
            continue;
        }
        Slot& slot = m_Slots[n];
        Transform* t = slot.node.Get();
        // A node that is not there is looked for again only after the hierarchy changed.
        if (!t && slot.searched != HierarchyStamp::Get()) {
            t = FindNode(slot.name);
            slot.node = t;
            slot.searched = t ? 0 : HierarchyStamp::Get();
        }
        if (!t) {
            continue;
        }
        if (p.hasPosition) {
            t->SetLocalPosition(p.position);
        }
        if (p.hasEuler) {
            if (!slot.hasRotation || !Math::SameBits(slot.euler, p.euler)) {
                slot.euler = p.euler;
                slot.rotation = Math::EulerToQuaternion(p.euler);
                slot.hasRotation = true;
            }
            t->SetLocalRotation(slot.rotation);
        }
    }
}

} // namespace Engine
