#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class AnimationEventReceiver;

// Plays an AnimatorController on the nodes below its object: float parameters drive state
// transitions, blends and speeds; poses move named child nodes; animation events call the
// named handlers of the object's AnimationEventReceiver components. Advances every Update on
// scaled time.
class Animator final : public ComponentT<Animator> {
public:
    // Id of a parameter name (stable across runs).
    static int StringToHash(std::string_view name);

    // Makes the room SendEvent lists its receivers in (a copy comes without it).
    void Awake() override { m_Receivers.reserve(RECEIVER_ROOM); }
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return m_Controller; }

    void SetFloat(int id, float value) { m_Floats[id] = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    // 0 for unknown parameters.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    // Multiplies every layer's playback.
    float speed = 1;
    // Above 0: while the object stands farther than this outside every view, and its shadow
    // could fall in none, its time, transitions and events go on but its nodes are not posed
    // (the pose of the moment is set once it comes near a view again).
    float cullRadius = 0;

    // Name of the state a layer is in (empty when out of range).
    std::string GetCurrentStateName(size_t layer) const;
    // Seconds the current state of a layer has played (after speed).
    float GetStateTime(size_t layer) const;

    void Update() override;
    // Advances by `delta` seconds (tests, and Update); `pose`: the nodes take the pose reached.
    void Advance(float delta, bool pose = true);

private:
    struct LayerRun {
        int state = -1;
        float time = 0; // clip seconds played in this state
        bool fresh = true;
    };
    struct Pose {
        Vector3 position{0, 0, 0};
        Vector3 euler{0, 0, 0};
        bool hasPosition = false, hasEuler = false;
    };
    // What the clips give one node this frame, summed over the clips of a state.
    struct Sample {
        Vector3 values[2] = {{0, 0, 0}, {0, 0, 0}}; // local position, Euler angles
        bool has[2] = {false, false};
    };
    // Nodes the clips move get a slot each, once; a frame then works on plain arrays.
    struct Slot {
        std::string name;
        Ref<Transform> node;
        uint64_t searched = 0; // the hierarchy stamp of the last search that found nothing
        // The last angles set and their rotation: a pose that holds costs no trigonometry.
        bool hasRotation = false;
        Vector3 euler{0, 0, 0};
        Quaternion rotation = Math::Identity();
    };

    // True unless a cull radius is set and the object is out of sight (see cullRadius).
    bool InSight() const;
    void EnterState(LayerRun& run, int state);
    void CheckTransitions(const AnimatorLayer& layer, LayerRun& run);
    float StateSpeed(const AnimatorState& state) const;
    // Clip that carries events and sets the cycle length: the state's clip or heaviest blend child.
    const AnimationClip* MainClip(const AnimatorState& state) const;
    void SampleState(const AnimatorState& state, float time);
    void AddClip(const AnimationClip& clip, float time, float weight);
    const std::vector<int>& SlotsOf(const AnimationClip& clip);
    int SlotOf(const std::string& node);
    void FireEvents(const AnimationClip& clip, float from, float to);
    void SendEvent(const std::string& name);
    void ApplyPose();
    Transform* FindNode(const std::string& name);

    std::shared_ptr<const AnimatorController> m_Controller;
    std::unordered_map<int, float> m_Floats;
    std::vector<LayerRun> m_Layers;
    std::unordered_map<std::string, Ref<Transform>> m_Nodes;
    std::unordered_map<std::string, int> m_SlotIndex;
    // Per clip, the slot of each of its curves: a frame looks no node name up.
    std::unordered_map<const AnimationClip*, std::vector<int>> m_ClipSlots;
    static constexpr size_t RECEIVER_ROOM = 8;        // receivers SendEvent lists without growing
    std::vector<AnimationEventReceiver*> m_Receivers; // SendEvent's list, kept for its room
    std::vector<Slot> m_Slots;
    std::vector<Sample> m_Samples; // per slot: the layer being sampled
    std::vector<Pose> m_Pose;      // per slot: the layers blended
    std::set<std::string> m_WarnedEvents;
};

} // namespace Engine
