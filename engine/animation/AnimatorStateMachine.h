#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

// Something the state machine asks its owner to deliver once an update has
// finished changing state: owners may re-enter the machine from their handlers.
struct AnimatorNotification {
    enum class Kind { StateEnter, StateExit, Event };

    Kind kind = Kind::StateEnter;
    int32_t layer = 0;
    int32_t state = 0;  // index in the layer
    AnimatorStateInfo info;
    AnimationEvent event;  // Kind::Event
    AnimationClipPtr clip; // Kind::Event
};

// The run-time side of an animator, free of any engine object: parameter
// values, and per layer the current state, its time and the transition under
// way. Play and CrossFade requests wait for the next Update (as an engine does
// between the call and the next evaluation), so callers that need the result at
// once follow them with Update(0).
class AnimatorStateMachine {
public:
    // Play's default time: keep the state's time when it already plays, else 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    enum class ParameterResult { Ok, Missing, WrongType };

    // Binds a controller (or none) and puts everything at its defaults.
    void Bind(std::shared_ptr<const RuntimeAnimatorController> controller);
    const std::shared_ptr<const RuntimeAnimatorController>& controller() const { return controller_; }
    // Back to the default states at time 0 and the parameters' defaults; the
    // default states are entered again at the next update.
    void Reset();

    // Multiplies every time step; 0 freezes the pose (requests still apply).
    float speed = 1.0f;

    ParameterResult SetFloat(int32_t hash, float value);
    ParameterResult SetInteger(int32_t hash, int32_t value);
    ParameterResult SetBool(int32_t hash, bool value);
    ParameterResult SetTrigger(int32_t hash, bool set);
    ParameterResult GetFloat(int32_t hash, float& value) const;
    ParameterResult GetInteger(int32_t hash, int32_t& value) const;
    ParameterResult GetBool(int32_t hash, bool& value) const;  // bools and triggers

    // False when no layer (or not that layer) has the state. layer -1: the
    // first layer that has it.
    bool Play(int32_t stateHash, int32_t layer, float normalizedTime);
    // duration: seconds when fixedDuration, else a fraction of the current
    // state's length. The target starts at normalizedOffset.
    bool CrossFade(int32_t stateHash, float duration, bool fixedDuration, int32_t layer, float normalizedOffset);

    // Advances every layer by dt × speed; what must be delivered goes to `out`.
    void Update(float dt, std::vector<AnimatorNotification>& out);

    int32_t layerCount() const { return static_cast<int32_t>(layers_.size()); }
    // -1 when unknown.
    int32_t FindLayer(const std::string& name) const;
    float GetLayerWeight(int32_t layer) const;
    void SetLayerWeight(int32_t layer, float weight);

    AnimatorStateInfo GetCurrentStateInfo(int32_t layer) const;
    AnimatorStateInfo GetNextStateInfo(int32_t layer) const;
    bool IsInTransition(int32_t layer) const;
    // The clip of the current (next) state with its weight; empty when the
    // state has no clip (or there is no next state).
    std::vector<AnimatorClipInfo> GetCurrentClipInfo(int32_t layer) const;
    std::vector<AnimatorClipInfo> GetNextClipInfo(int32_t layer) const;

    // The bound controller's definition (null when unbound), kept between
    // calls: every state look-up needs it, and down an override chain each
    // answer is a virtual call per link.
    const AnimatorController* definition() const {
        if (definitionGeneration_ != RuntimeAnimatorController::definitionGeneration()) RefreshDefinition();
        return definition_;
    }

private:
    struct Pending {
        enum class Kind { None, Play, CrossFade };
        Kind kind = Kind::None;
        int32_t state = 0;
        float time = 0.0f;
        float duration = 0.0f;
        bool fixedDuration = true;
    };

    struct Layer {
        float weight = 1.0f;
        int32_t current = 0;
        double time = 0.0;        // normalized
        bool fresh = true;        // the next advance includes the starting point
        bool needsEnter = true;   // the current state has not been entered yet
        int32_t next = -1;
        double nextTime = 0.0;
        bool nextFresh = true;
        double elapsed = 0.0;     // seconds into the transition
        double duration = 0.0;
        Pending pending;
        // No transition out of this state had its conditions met at that
        // parameter version: until a value changes, none can fire.
        int32_t quietState = -1;
        uint64_t quietVersion = 0;
    };

    struct Value {
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };

    // Share of the target in the transition under way, 0..1.
    static double BlendOf(const Layer& layer);

    void RefreshDefinition() const;
    // The clip a slot plays, without a share of it.
    const AnimationClip* ClipAt(int32_t slot) const {
        const AnimatorController* def = definition();
        if (!direct_) return ClipPointerOf(slot);
        return slot >= 0 && static_cast<size_t>(slot) < def->clips.size() ? def->clips[static_cast<size_t>(slot)].get()
                                                                           : nullptr;
    }
    const AnimationClip* ClipPointerOf(int32_t slot) const;
    const AnimatorState& StateOf(int32_t layer, int32_t state) const;
    AnimationClipPtr ClipOf(int32_t layer, int32_t state) const;
    AnimatorStateInfo InfoOf(int32_t layer, int32_t state, double time) const;
    // Seconds of clip time a pass of the state covers (1 without a usable clip).
    static double ClipSeconds(const AnimationClip* clip);
    double StateSeconds(int32_t layer, int32_t state) const;
    // The state's speed times its speed parameter.
    double StateSpeed(int32_t layer, int32_t state) const;
    double SpeedMultiplier(int32_t layer, int32_t state) const;
    int32_t ResolveLayer(int32_t stateHash, int32_t layer, int32_t& stateIndex) const;
    ParameterResult Find(int32_t hash, AnimatorControllerParameterType a, AnimatorControllerParameterType b,
                         int32_t& index) const;

    void Enter(int32_t layer, int32_t state, double time, std::vector<AnimatorNotification>& out);
    // The state stops playing on the layer (replaced, or the source of a finished blend).
    void Exit(int32_t layer, int32_t state, double time, std::vector<AnimatorNotification>& out);
    void ApplyPending(int32_t layer, std::vector<AnimatorNotification>& out);
    void StartTransition(int32_t layer, int32_t state, double offset, double seconds,
                         std::vector<AnimatorNotification>& out);
    void Advance(int32_t layer, int32_t state, double& time, bool& fresh, double dt,
                 std::vector<AnimatorNotification>& out);
    // What the current state played in this update: its normalized time
    // before and after, and the seconds of the update since it became current.
    struct Played {
        double prev = 0.0;
        double now = 0.0;
        bool fresh = false;
        double seconds = 0.0;
    };
    void FollowTransitions(int32_t layer, Played played, double step, std::vector<AnimatorNotification>& out);
    void FinishTransition(int32_t layer, std::vector<AnimatorNotification>& out);
    // `crossing`: the normalized time at which the chosen transition's exit
    // time was met within [prev, now], or `now` when it was met before.
    const AnimatorTransition* Choose(int32_t layer, double prev, double now, bool fresh, double& crossing);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeMet(const AnimatorTransition& t, bool loop, double prev, double now, bool fresh,
                     double& crossing) const;

    std::shared_ptr<const RuntimeAnimatorController> controller_;
    mutable const AnimatorController* definition_ = nullptr;
    mutable uint64_t definitionGeneration_ = 0;
    mutable bool direct_ = false;  // the controller is its own definition: clips straight from it
    std::vector<Layer> layers_;
    std::vector<Value> values_;
    // Moves on with every write of a parameter value and every change of definition.
    mutable uint64_t valuesVersion_ = 1;
};

}  // namespace engine
